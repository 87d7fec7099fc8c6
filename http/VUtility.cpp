#include "VUtility.h"

#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QNetworkProxy>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QUrlQuery>
#include <QtConcurrent>
#include <QtQml>

#include "NetworkCookieJar.h"
#include "VDownloadImage.h"
#include "VDriveType.h"
#include "VOpenWith.h"
#include "VSecretStore.h"
#include "VUtils.h"

namespace {

const char kProxyPasswordKey[] = "proxyPassword";

// The order of the scramble alphabet is ours; decoding never needs it.
const char kScrambleAlphabet[] = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";

// QML type "VUtility" of the module "VUtility".
class VUtilityPrivate : public QObject
{
    Q_OBJECT
public:
    enum ProxyType {
        DefaultProxy = 0,
        Socks5Proxy = 1,
        NoProxy = 2,
        HttpProxy = 3,
        HttpCachingProxy = 4,
        FtpCachingProxy = 5
    };
    Q_ENUM(ProxyType)
    using QObject::QObject;
};

QByteArray prependPadding(const QByteArray& text, int count)
{
    if (count <= 0)
        return QByteArrayLiteral("000") + text;
    return QByteArray::number(count).rightJustified(3, '0') + QByteArray(count, '0') + text;
}

QByteArray contractBytes(const QByteArray& bytes)
{
    QByteArray out;
    int i = 0;
    const int n = bytes.size();
    while (i < n) {
        const char c = bytes.at(i);
        if (c >= '0' && c <= '9') {
            out.append(c);
            ++i;
            continue;
        }
        int close = i + 1;
        while (close < n && bytes.at(close) >= '0' && bytes.at(close) <= '9')
            ++close;
        if (close >= n) {
            ++i;
            continue;
        }
        out.append(char(bytes.mid(i + 1, close - i - 1).toInt()));
        i = close + 1;
    }
    return out;
}

QByteArray keyBytes(const QString& key)
{
    return VUtility::expandBytes(key.left(256).toLatin1().toHex()).toLatin1();
}

}  // namespace

VUtility* VUtility::instance()
{
    static VUtility* utility = new VUtility;
    return utility;
}

VUtility::VUtility(QObject* parent) : QObject(parent)
{
    // No desktop composition query exists here; the value stays false.
    m_dwmEnabled = false;
    qmlRegisterType<VUtilityPrivate>("VUtility", 1, 0, "VUtility");
    m_imageDownloader = new VDownloadImage(this);
    m_fileDownloader = new VDownloadImage(this);
    connect(&m_mouseTimer, &QTimer::timeout, this, &VUtility::onTimeout);
    updateScaleFactor();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        trackScreen(QGuiApplication::primaryScreen());
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this,
                &VUtility::onPrimaryScreenChanged);
    }
}

void VUtility::trackScreen(QScreen* screen)
{
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (!screen)
        return;
    connect(screen, &QScreen::logicalDotsPerInchChanged, this,
            &VUtility::onLogicalDotsPerInchChanged);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this,
            &VUtility::onPhysicalDotsPerInchChanged);
    setDpiFactor(screen->logicalDotsPerInch() / 96.0);
    setDevicePixelRatio(screen->devicePixelRatio());
}

void VUtility::initUtility(QSettings* settings, QQmlApplicationEngine* qmlEngine)
{
    if (settings) {
        m_settings = settings;
        loadProxyPassword();
    }
    setQmlEngine(qmlEngine);
    // The software scene graph draws no shader effects: masks and layers would stay blank.
    QString backend = QQuickWindow::sceneGraphBackend();
    if (backend.isEmpty())
        backend = qEnvironmentVariable("QT_QUICK_BACKEND", qEnvironmentVariable("QMLSCENE_DEVICE"));
    const bool softwareBackend = backend == QLatin1String("software");
    const bool disabledBySetting =
        m_settings && m_settings->value(QStringLiteral("OpenGLDisabled"), 0).toInt() == 1;
    if ((disabledBySetting || softwareBackend) && m_openglEnabled) {
        m_openglEnabled = false;
        emit openglEnabledChanged();
    }
}

void VUtility::initUtility(QSettings* settings) { initUtility(settings, nullptr); }
void VUtility::initUtility() { initUtility(nullptr, nullptr); }

void VUtility::setQmlEngine(QQmlApplicationEngine* engine)
{
    m_engine = engine;
    if (!m_engine)
        return;
    m_engine->rootContext()->setContextProperty(QStringLiteral("utility"), this);
}

void VUtility::setQSettings(QSettings* settings)
{
    if (!settings)
        return;
    m_settings = settings;
    loadProxyPassword();
}

void VUtility::loadProxyPassword()
{
    const quint64 ticket = ++m_proxyPasswordTicket;
    m_proxyPassword.clear();
    VSecretStore::instance()->read(QString::fromLatin1(kProxyPasswordKey), this,
                                   [this, ticket](VSecretStore::Result result, const QString& secret) {
                                       if (ticket == m_proxyPasswordTicket &&
                                           result == VSecretStore::Result::Ok)
                                           m_proxyPassword = secret;
                                   });
}

QQmlApplicationEngine* VUtility::engine() const { return m_engine.data(); }
QSettings* VUtility::settings() const { return m_settings.data(); }

void VUtility::loadQml(QUrl url)
{
    if (m_engine)
        m_engine->load(url);
}

// --- settings ---

void VUtility::setValue(QString key, QVariant value)
{
    if (!m_settings) {
        qDebug() << "VUtility::setValue" << "mysetting=NULL";
        return;
    }
    if (key == QLatin1String(kProxyPasswordKey)) {
        // Never in the settings file: the keychain holds it, or nothing does.
        m_settings->remove(key);
        m_settings->sync();
        ++m_proxyPasswordTicket;
        m_proxyPassword = value.toString();
        VSecretStore::instance()->write(key, m_proxyPassword, this,
                                        [](VSecretStore::Result result, const QString&) {
                                            if (result == VSecretStore::Result::Failed)
                                                qDebug() << "VUtility::setValue"
                                                         << "no keychain: the proxy password "
                                                            "is kept for this run only";
                                        });
        return;
    }
    m_settings->setValue(key, value);
    m_settings->sync();
}

QVariant VUtility::value(QString key, QVariant defaultValue) const
{
    if (!m_settings) {
        qDebug() << "VUtility::value" << "mysetting=NULL";
        return QVariant(QString());
    }
    if (key == QLatin1String(kProxyPasswordKey)) {
        return m_proxyPassword.isEmpty() ? defaultValue : QVariant(m_proxyPassword);
    }
    return m_settings->value(key, defaultValue);
}

QVariant VUtility::value(QString key) const { return value(key, QVariant()); }

void VUtility::removeValue(QString key)
{
    if (!m_settings) {
        qDebug() << "VUtility::removeValue" << "mysetting=NULL";
        return;
    }
    if (key == QLatin1String(kProxyPasswordKey)) {
        ++m_proxyPasswordTicket;
        m_proxyPassword.clear();
        VSecretStore::instance()->remove(key);
    }
    m_settings->remove(key);
}

QString VUtility::scramblerKey(const QString& settingName, const QString& builtinKey) const
{
    if (!m_settings)
        return builtinKey;
    const QString key = m_settings->value(settingName).toString();
    return key.isEmpty() ? builtinKey : key;
}

// --- tool tips ---

QString VUtility::wrapToolTip(const QString& text, int fontSize, const QString& fontFamily)
{
    QFont font(fontFamily);
    font.setPointSize(fontSize > 0 ? fontSize : 9);
    const QFontMetrics metrics(font);
    QString out;
    int sum = 0;
    bool lineStart = true;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            out.append(c);
            sum = 0;
            lineStart = true;
            continue;
        }
        const int width = metrics.horizontalAdvance(c);
        sum += width;
        if (sum > 350 && !lineStart) {
            out.append(QLatin1Char('\n'));
            sum = width;
        }
        out.append(c);
        lineStart = false;
    }
    return out;
}

void VUtility::showToolTip(QString toolTip, int fontSize, QString fontFamily)
{
    QToolTip::showText(QCursor::pos(), wrapToolTip(toolTip, fontSize, fontFamily));
}

void VUtility::showToolTip(QString toolTip, int fontSize)
{
    showToolTip(toolTip, fontSize, QStringLiteral("微软雅黑"));
}

void VUtility::showToolTip(QString toolTip) { showToolTip(toolTip, 9, QStringLiteral("微软雅黑")); }
void VUtility::showToolTipOnly(QString toolTip) { QToolTip::showText(QCursor::pos(), toolTip); }

void VUtility::showPlainToolTip(QString toolTip)
{
    // The rich text is built here, from the escaped text: nothing is guessed.
    const QString wrapped = wrapToolTip(toolTip, 9, QStringLiteral("微软雅黑"));
    QToolTip::showText(QCursor::pos(), Qt::convertFromPlainText(wrapped, Qt::WhiteSpaceNormal));
}
void VUtility::hideToolTip() { QToolTip::hideText(); }

// --- screen factors ---

bool VUtility::dwmEnabled() const { return m_dwmEnabled; }
bool VUtility::openglEnabled() const { return m_openglEnabled; }
double VUtility::dpiFactor() const { return m_dpiFactor; }
double VUtility::devicePixelRatio() const { return m_devicePixelRatio; }
double VUtility::scaleFactor() const { return m_scaleFactor; }

void VUtility::setDwmEnabled(bool enabled)
{
    if (m_dwmEnabled == enabled)
        return;
    m_dwmEnabled = enabled;
    emit dwmEnabledChanged();
}

void VUtility::setOpenglEnabled(bool enabled)
{
    if (m_openglEnabled == enabled)
        return;
    m_openglEnabled = enabled;
    emit openglEnabledChanged();
}

void VUtility::setDpiFactor(double factor)
{
    if (m_dpiFactor == factor)
        return;
    m_dpiFactor = factor;
    emit dpiFactorChanged(factor);
}

void VUtility::setDevicePixelRatio(double ratio)
{
    if (m_devicePixelRatio == ratio)
        return;
    m_devicePixelRatio = ratio;
    emit devicePixelRatioChanged(ratio);
}

void VUtility::setScaleFactor(double factor)
{
    if (m_scaleFactor == factor)
        return;
    m_scaleFactor = factor;
    emit scaleFactorChanged(factor);
}

void VUtility::updateScaleFactor()
{
    double dpi = 96.0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::primaryScreen())
        dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    setScaleFactor(dpi * 100.0 / 96.0 / 100.0);
}

void VUtility::onPrimaryScreenChanged(QScreen* screen)
{
    trackScreen(screen);
    updateScaleFactor();
}

void VUtility::onLogicalDotsPerInchChanged(double dpi)
{
    setDpiFactor(dpi / 96.0);
    updateScaleFactor();
}

void VUtility::onPhysicalDotsPerInchChanged(double)
{
    if (QGuiApplication::primaryScreen())
        setDevicePixelRatio(QGuiApplication::primaryScreen()->devicePixelRatio());
    updateScaleFactor();
}

// --- positions ---

QPoint VUtility::mouseDesktopPos() const { return QCursor::pos(); }

QPoint VUtility::itemDesktopPos(QQuickItem* item) const
{
    if (!item)
        return QPoint();
    const QPoint scene = item->mapToItem(nullptr, QPointF(0, 0)).toPoint();
    const QPoint own = item->position().toPoint();
    const QPoint window = item->window() ? item->window()->geometry().topLeft() : QPoint();
    return scene - own + window;
}

QPoint VUtility::itemDesktopPos2(QQuickItem* item) const
{
    if (!item)
        return QPoint();
    const QPoint scene = item->mapToItem(nullptr, QPointF(0, 0)).toPoint();
    const QPoint window = item->window() ? item->window()->geometry().topLeft() : QPoint();
    return scene + window;
}

QRect VUtility::itemDesktopRect(QQuickItem* item) const
{
    if (!item)
        return QRect();
    return QRect(itemDesktopPos(item), QSize(int(item->width()), int(item->height())));
}

void VUtility::startTimer4CatchMouse(int msec) { m_mouseTimer.start(msec); }
void VUtility::stopTimer4CatchMouse() { m_mouseTimer.stop(); }
void VUtility::onTimeout() { emit mouseDesktopPosChanged(QCursor::pos()); }

// --- downloads ---

void VUtility::downloadImage(QJSValue callbackFun, QUrl url, QString savePath, QString saveName)
{
    m_imageDownloader->getImage(callbackFun, url, savePath, saveName);
}

void VUtility::downloadImage(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                             QString saveName)
{
    m_imageDownloader->getImage(caller, slotName, url, savePath, saveName);
}

void VUtility::downloadFile(QJSValue callbackFun, QUrl url, QString savePath, QString saveName)
{
    m_fileDownloader->getFile(callbackFun, url, savePath, saveName);
}

void VUtility::downloadFile(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                            QString saveName)
{
    m_fileDownloader->getFile(caller, slotName, url, savePath, saveName);
}

void VUtility::downloadImageAbort() { m_imageDownloader->abortAll(); }
void VUtility::downloadFileAbort() { m_fileDownloader->abortAll(); }

// --- proxy ---

void VUtility::setApplicationProxy(int type, QString location, QString port, QString username,
                                   QString password)
{
    bool ok = false;
    const quint16 number = port.toUShort(&ok);
    QNetworkProxy proxy(QNetworkProxy::ProxyType(type), location, ok ? number : 0, username,
                        password);
    QNetworkProxy::setApplicationProxy(proxy);
}

// --- text scrambler ---

QString VUtility::expandBytes(const QByteArray& bytes)
{
    QString out;
    for (const char ch : bytes) {
        const unsigned char x = static_cast<unsigned char>(ch);
        if (x >= '0' && x <= '9') {
            out.append(QLatin1Char(char(x)));
        } else if (x < 0x80) {
            out.append(QLatin1Char(kScrambleAlphabet[x % 52]));
            out.append(QString::number(x));
            out.append(QLatin1Char(kScrambleAlphabet[(2 * x) % 52]));
        }
    }
    return out;
}

QString VUtility::stringEncrypt(QString content, QString key)
{
    if (content.isEmpty() || key.isEmpty())
        return content;
    const QByteArray a = expandBytes(content.toUtf8().toBase64()).toLatin1();
    const QByteArray k = keyBytes(key);
    const QByteArray padded = prependPadding(a, 2 * k.size() - a.size());
    QString out;
    out.reserve(padded.size());
    for (int i = 0; i < padded.size(); ++i)
        out.append(QChar(ushort(uchar(padded.at(i)) + uchar(k.at(i % k.size())))));
    return out;
}

QString VUtility::stringUncrypt(QString content_hex, QString key)
{
    if (content_hex.isEmpty() || key.isEmpty())
        return content_hex;
    const QByteArray b = content_hex.toLatin1();
    const QByteArray k = keyBytes(key);
    QByteArray raw;
    raw.reserve(b.size());
    for (int i = 0; i < b.size(); ++i) {
        const uchar x = uchar(b.at(i));
        const uchar y = uchar(k.at(i % k.size()));
        if (x >= y)
            raw.append(char(x - y));
    }
    const QByteArray contracted = contractBytes(raw);
    const int count = contracted.left(3).toInt();
    return QString::fromUtf8(QByteArray::fromBase64(contracted.mid(3 + count)));
}

// --- files and paths ---

bool VUtility::removeDirectoryTree(const QString& dirPath, bool deleteHidden, bool deleteSelf)
{
    QDir dir(dirPath);
    if (!dir.exists() || !QFileInfo(dirPath).isReadable())
        return false;
    bool kept = false;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isHidden() && !deleteHidden) {
            kept = true;
            continue;
        }
        bool ok = false;
        if (entry.isSymLink())
            ok = QFile::remove(entry.absoluteFilePath());  // the link, never its target
        else if (entry.isDir())
            ok = removeDirectoryTree(entry.absoluteFilePath(), deleteHidden, true);
        else if (entry.isFile())
            ok = QFile::remove(entry.absoluteFilePath());
        if (!ok)
            return false;
    }
    if (deleteSelf && !kept)
        return QDir().rmdir(dir.absolutePath());
    return true;
}

void VUtility::removePath(QString dirPath, bool deleteHidden, bool deleteSelf)
{
    QtConcurrent::run(&VUtility::removeDirectoryTree, dirPath, deleteHidden, deleteSelf);
}

void VUtility::removePath(QString dirPath, bool deleteHidden) { removePath(dirPath, deleteHidden, true); }
void VUtility::removePath(QString dirPath) { removePath(dirPath, true, true); }
QString VUtility::absolutePath(QString path) { return QFileInfo(path).absolutePath(); }
QString VUtility::toNativeSeparators(QString path) { return QDir::toNativeSeparators(path); }
QString VUtility::fromNativeSeparators(QString path) { return QDir::fromNativeSeparators(path); }

bool VUtility::isImage(QString fileExt) { return VUtils::isImageFile(fileExt); }

bool VUtility::isDriveOfFixed(QString path) { return VDriveType::isFixedDrive(path); }

uint VUtility::openAs(QString path) { return VOpenWith::openWith(path); }

QString VUtility::getUrlRequest(QString website, QString value)
{
    const QUrlQuery query(QUrl(website, QUrl::TolerantMode));
    return query.queryItemValue(value);
}

bool VUtility::openUrl(QString url)
{
    const QUrl target(url, QUrl::StrictMode);
    if (!VUtils::isWebUrl(target)) {
        // The address may carry a token: only the scheme is logged.
        qDebug() << "openUrl: refused, scheme" << target.scheme();
        return false;
    }
    return QDesktopServices::openUrl(target);
}

QString VUtility::getCookie(const QString& cookieName)
{
    for (const QNetworkCookie& cookie : NetworkCookieJar::instance()->getAllCookies()) {
        if (QString::fromUtf8(cookie.name()) == cookieName)
            return QString::fromUtf8(cookie.value());
    }
    return QString();
}

void VUtility::consoleLog(const QString& str)
{
    qDebug() << "VUtility::consoleLog" << "c++:" + str;
}

#include "VUtility.moc"
