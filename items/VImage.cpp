#include "VImage.h"

#include <QBitmap>
#include <QCache>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>

#include "VHttpAccessManager.h"
#include "VHttpLimits.h"
#include "VItemPath.h"

namespace {
// Decoded pictures before scaling, grey and mask, by the source URL's text.
QCache<QString, QPixmap>& sharedCache()
{
    static QCache<QString, QPixmap> cache(100);
    return cache;
}
}  // namespace

VImage::VImage(QQuickItem* parent) : QQuickPaintedItem(parent), m_source(QString()) {}

VImage::~VImage()
{
    if (m_reply) {
        disconnect(m_manager, nullptr, this, nullptr);
        m_reply->abort();
    }
}

QNetworkAccessManager* VImage::networkManager()
{
    // Made on the first web source: most pictures come from resources or files.
    if (!m_manager) {
        auto* manager = new VHttpAccessManager(this);
        manager->setBodyLimit(VHttpLimits::PictureBody);
        m_manager = manager;
        connect(m_manager, &QNetworkAccessManager::finished, this, &VImage::onDownImageFinished);
    }
    return m_manager;
}

bool VImage::cacheContains(const QString& key)
{
    return sharedCache().contains(key);
}

int VImage::cacheSize()
{
    return sharedCache().size();
}

void VImage::clearCache()
{
    sharedCache().clear();
}

QImage VImage::toGray(const QImage& image)
{
    if (image.isNull() || image.isGrayscale())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int g = (11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) / 32;
            line[x] = qRgba(g, g, g, qAlpha(c));
        }
    }
    return out;
}

void VImage::reLoad()
{
    // A new load replaces a download still under way.
    if (m_reply)
        m_reply->abort();

    const QString key = m_source.toString();
    QString path = m_source.toLocalFile();
    if (path.isEmpty())
        path = key;
    if (path.isEmpty()) {
        m_pixmap.reset();
        return;
    }
    if (QPixmap* cached = sharedCache().object(key)) {
        show(cached->toImage(), false);
        return;
    }
    const QString scheme = m_source.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        setStatus(Loading);
        m_reply = networkManager()->get(QNetworkRequest(m_source));
        return;
    }
    if (path.startsWith(QLatin1String("http"))) {  // not a web address we download
        failed();
        return;
    }
    if (path.startsWith(QLatin1String("qrc")))
        path = path.mid(3);
    QImage image(path);
    if (image.isNull()) {
        failed();
        return;
    }
    show(image, m_cache);
}

void VImage::failed()
{
    emit loadError();
    setStatus(Error);
}

void VImage::onDownImageFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply == m_reply)
        m_reply.clear();
    if (reply->error() != QNetworkReply::NoError) {
        setStatus(Error);
        emit loadError();
        return;
    }
    const QImage image = QImage::fromData(reply->readAll());
    if (image.isNull()) {
        failed();
        return;
    }
    show(image, m_cache);
}

void VImage::show(QImage image, bool useCache)
{
    setDefaultSize(image.size());
    if (useCache)
        sharedCache().insert(m_source.toString(), new QPixmap(QPixmap::fromImage(image)), 1);

    int w = m_sourceSize.width(), h = m_sourceSize.height();
    const QSize natural = m_defaultSize;
    if (w == 0 && h == 0) {
        w = natural.width();
        h = natural.height();
    } else if (w == 0 && natural.height() > 0) {
        w = int(double(h) / natural.height() * natural.width());
    } else if (h == 0 && natural.width() > 0) {
        h = int(double(w) / natural.width() * natural.height());
    }
    const QSize target(w, h);
    if (target != natural && !target.isEmpty())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_grayscale)
        image = toGray(image);
    m_pixmap.reset(new QPixmap(QPixmap::fromImage(image)));

    const QString maskPath = vItemPath(m_maskSource);
    if (!maskPath.isEmpty()) {
        QBitmap mask(maskPath);
        if (!mask.isNull()) {
            const QSize size(qMax(mask.width(), m_pixmap->width()),
                             qMax(mask.height(), m_pixmap->height()));
            QPixmap scaled = m_pixmap->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            scaled.setMask(mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            // Draw through the mask so the cut-out becomes transparent pixels.
            QPixmap cut(size);
            cut.fill(Qt::transparent);
            {
                QPainter p(&cut);
                p.drawPixmap(0, 0, scaled);
            }
            m_pixmap.reset(new QPixmap(
                cut.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        }
    }
    setImplicitWidth(image.width());
    setImplicitHeight(image.height());
    update();
    setStatus(Ready);
    emit loadReady();
}

void VImage::setSource(const QUrl& arg)
{
    if (m_cache && arg == m_source)
        return;
    setStatus(Loading);
    m_source = arg;
    reLoad();
    emit sourceChanged(arg);
}

void VImage::setMaskSource(const QUrl& arg)
{
    if (arg == m_maskSource)
        return;
    m_maskSource = arg;
    if (m_pixmap)
        reLoad();
    emit maskSourceChanged(arg);
}

void VImage::setCache(bool arg)
{
    if (arg == m_cache)
        return;
    m_cache = arg;
    if (!arg && !m_source.toString().isEmpty())
        sharedCache().remove(m_source.toString());
    emit cacheChanged(arg);
}

void VImage::setGrayscale(bool arg)
{
    if (arg == m_grayscale)
        return;
    m_grayscale = arg;
    if (m_pixmap) {
        if (arg) {
            m_pixmap.reset(new QPixmap(QPixmap::fromImage(toGray(m_pixmap->toImage()))));
            update();
        } else {
            reLoad();
        }
    }
    emit grayscaleChanged(arg);
}

void VImage::setStatus(State arg)
{
    if (arg == m_status)
        return;
    m_status = arg;
    emit statusChanged(arg);
}

void VImage::setSourceSize(const QSize& arg)
{
    if (arg == m_sourceSize)
        return;
    m_sourceSize = arg;
    if (m_pixmap)
        reLoad();
    emit sourceSizeChanged(arg);
}

void VImage::setDefaultSize(const QSize& arg)
{
    if (arg == m_defaultSize)
        return;
    m_defaultSize = arg;
    emit defaultSizeChanged(arg);
}

bool VImage::save(const QString& fileName)
{
    if (!m_pixmap)
        return false;
    return m_pixmap->save(fileName);
}

void VImage::paint(QPainter* painter)
{
    if (!m_pixmap || m_pixmap->isNull())
        return;
    if (smooth())
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(boundingRect().toRect(), *m_pixmap);
}
