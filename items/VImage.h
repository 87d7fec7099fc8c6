#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// A raster picture from a resource, a file or the web, scaled, greyed or
// masked, with a process-wide cache of decoded pictures.
class VImage : public QQuickPaintedItem
{
    Q_OBJECT
public:
    enum State
    {
        Null = 0,
        Ready = 1,
        Loading = 2,
        Error = 3
    };
    Q_ENUM(State)

    Q_PROPERTY(QUrl maskSource READ maskSource WRITE setMaskSource NOTIFY maskSourceChanged)
    Q_PROPERTY(bool cache READ cache WRITE setCache NOTIFY cacheChanged)
    Q_PROPERTY(bool grayscale READ grayscale WRITE setGrayscale NOTIFY grayscaleChanged)
    Q_PROPERTY(State status READ status NOTIFY statusChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize WRITE setSourceSize NOTIFY sourceSizeChanged)
    Q_PROPERTY(QSize defaultSize READ defaultSize NOTIFY defaultSizeChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

    explicit VImage(QQuickItem* parent = nullptr);
    ~VImage() override;

    QUrl source() const { return m_source; }
    QUrl maskSource() const { return m_maskSource; }
    bool cache() const { return m_cache; }
    bool grayscale() const { return m_grayscale; }
    State status() const { return m_status; }
    QSize sourceSize() const { return m_sourceSize; }
    QSize defaultSize() const { return m_defaultSize; }
    // The picture as painted; null when none is shown.
    QPixmap pixmap() const { return m_pixmap ? *m_pixmap : QPixmap(); }

    void paint(QPainter* painter) override;

    // (11 R + 16 G + 5 B) / 32 for every pixel, alpha kept.
    static QImage toGray(const QImage& image);
    // The shared cache of decoded pictures (at most 100).
    static bool cacheContains(const QString& key);
    static int cacheSize();
    static void clearCache();

public slots:
    void setSource(const QUrl& arg);
    void setMaskSource(const QUrl& arg);
    void setCache(bool arg);
    void setGrayscale(bool arg);
    void setStatus(State arg);
    void reLoad();
    void setSourceSize(const QSize& arg);
    void setDefaultSize(const QSize& arg);
    bool save(const QString& fileName);

signals:
    void sourceChanged(QUrl arg);
    void maskSourceChanged(QUrl arg);
    void loadError();
    void loadReady();
    void cacheChanged(bool arg);
    void grayscaleChanged(bool arg);
    void statusChanged(State arg);
    void sourceSizeChanged(QSize arg);
    void defaultSizeChanged(QSize arg);

private slots:
    void onDownImageFinished(QNetworkReply* reply);

private:
    QNetworkAccessManager* networkManager();
    void show(QImage image, bool useCache);
    void failed();

    QUrl m_source;
    std::unique_ptr<QPixmap> m_pixmap;
    QUrl m_maskSource;
    bool m_cache = false;
    bool m_grayscale = false;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    State m_status = Null;
    QSize m_sourceSize{0, 0};
    QSize m_defaultSize{0, 0};
};
