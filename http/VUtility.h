#pragma once

#include <QJSValue>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QVariant>

class QQmlApplicationEngine;
class QQuickItem;
class QScreen;
class VDownloadImage;

// The native helper object QML reaches as "utility".
class VUtility : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dwmEnabled READ dwmEnabled WRITE setDwmEnabled NOTIFY dwmEnabledChanged)
    Q_PROPERTY(
        bool openglEnabled READ openglEnabled WRITE setOpenglEnabled NOTIFY openglEnabledChanged)
    Q_PROPERTY(double dpiFactor READ dpiFactor WRITE setDpiFactor NOTIFY dpiFactorChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY
                   devicePixelRatioChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
public:
    static VUtility* instance();

    void initUtility(QSettings* settings, QQmlApplicationEngine* qmlEngine);
    void initUtility(QSettings* settings);
    void initUtility();
    void setQmlEngine(QQmlApplicationEngine* engine);
    void setQSettings(QSettings* settings);
    QQmlApplicationEngine* engine() const;
    QSettings* settings() const;
    // Recomputes scaleFactor from the primary screen, whose DPI changes it follows.
    void updateScaleFactor();

    bool dwmEnabled() const;
    bool openglEnabled() const;
    double devicePixelRatio() const;
    double scaleFactor() const;

    // Keys of the text scrambler: settings whose default is the built-in key.
    QString scramblerKey(const QString& settingName, const QString& builtinKey) const;

    // Folder tree removal, also run by removePath on the thread pool.
    static bool removeDirectoryTree(const QString& dirPath, bool deleteHidden, bool deleteSelf);
    // Lines of at most 350 pixels in the given font.
    static QString wrapToolTip(const QString& text, int fontSize, const QString& fontFamily);
    static QString expandBytes(const QByteArray& bytes);

    Q_INVOKABLE QString getCookie(const QString& cookieName);
    Q_INVOKABLE void consoleLog(const QString& str);

signals:
    void dwmEnabledChanged();
    void openglEnabledChanged();
    void dpiFactorChanged(double dpi);
    void devicePixelRatioChanged(double devicePixelRatio);
    void scaleFactorChanged(double scaleFactor);
    void mouseDesktopPosChanged(QPoint arg);

public slots:
    void loadQml(QUrl url);

    void setValue(QString key, QVariant value);
    QVariant value(QString key, QVariant defaultValue) const;
    QVariant value(QString key) const;
    void removeValue(QString key);

    void showToolTip(QString toolTip, int fontSize, QString fontFamily);
    void showToolTip(QString toolTip, int fontSize);
    void showToolTip(QString toolTip);
    void showToolTipOnly(QString toolTip);
    // Text from a server or a peer: shown as it is, never read as markup.
    void showPlainToolTip(QString toolTip);
    void hideToolTip();

    void setDwmEnabled(bool enabled);
    void setOpenglEnabled(bool enabled);
    void setDpiFactor(double factor);
    void setDevicePixelRatio(double ratio);
    void setScaleFactor(double factor);
    double dpiFactor() const;
    void onPrimaryScreenChanged(QScreen* screen);
    void onLogicalDotsPerInchChanged(double dpi);
    void onPhysicalDotsPerInchChanged(double dpi);

    QPoint mouseDesktopPos() const;
    QPoint itemDesktopPos(QQuickItem* item) const;
    QPoint itemDesktopPos2(QQuickItem* item) const;
    QRect itemDesktopRect(QQuickItem* item) const;
    void startTimer4CatchMouse(int msec);
    void stopTimer4CatchMouse();
    void onTimeout();

    void downloadImage(QJSValue callbackFun, QUrl url, QString savePath, QString saveName);
    void downloadImage(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                       QString saveName);
    void downloadFile(QJSValue callbackFun, QUrl url, QString savePath, QString saveName);
    void downloadFile(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                      QString saveName);
    void downloadImageAbort();
    void downloadFileAbort();

    void setApplicationProxy(int type, QString location, QString port, QString username,
                             QString password);

    QString stringEncrypt(QString content, QString key);
    QString stringUncrypt(QString content_hex, QString key);

    void removePath(QString dirPath, bool deleteHidden, bool deleteSelf);
    void removePath(QString dirPath, bool deleteHidden);
    void removePath(QString dirPath);
    QString absolutePath(QString path);
    QString toNativeSeparators(QString path);
    QString fromNativeSeparators(QString path);
    bool isImage(QString fileExt);
    bool isDriveOfFixed(QString path);
    uint openAs(QString path);
    QString getUrlRequest(QString website, QString value);
    // Opens a web address (http or https only) in the system browser.
    bool openUrl(QString url);

private:
    explicit VUtility(QObject* parent = nullptr);
    void trackScreen(QScreen* screen);

    bool m_dwmEnabled = false;
    bool m_openglEnabled = true;
    QPointer<QQmlApplicationEngine> m_engine;
    QPointer<QSettings> m_settings;
    // The proxy password as the keychain last gave it (read when the settings come).
    QString m_proxyPassword;
    quint64 m_proxyPasswordTicket = 0;
    void loadProxyPassword();
    VDownloadImage* m_imageDownloader;
    VDownloadImage* m_fileDownloader;
    QTimer m_mouseTimer;
    QPointer<QScreen> m_screen;
    double m_dpiFactor = 1.0;
    double m_devicePixelRatio = 1.0;
    double m_scaleFactor = 1.0;
};
