/*
 * Declares a tray icon usable from QML, with icon, menu, messages and clicks passed through one
 * owned QSystemTrayIcon.
 */
#pragma once

#include <QQuickItem>
#include <QSystemTrayIcon>
#include <QUrl>

class VMenu;

// The notification-area icon with its context menu, tool tip and balloon messages.
class VSystemTrayIcon : public QQuickItem
{
    Q_OBJECT
public:
    // Values must equal those of QSystemTrayIcon::ActivationReason, because onActivated converts
    // by a plain cast: a double click arrives as 2 and leaves as DoubleClick.
    enum ActivationReason
    {
        Unknown = 0,
        Context = 1,
        DoubleClick = 2,
        Trigger = 3,
        MiddleClick = 4
    };
    Q_ENUM(ActivationReason)

    Q_PROPERTY(QUrl windowIcon READ windowIcon WRITE setWindowIcon NOTIFY windowIconChanged)
    Q_PROPERTY(VMenu* menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(QString toolTip READ toolTip WRITE setToolTip NOTIFY toolTipChanged)
    Q_PROPERTY(int x READ trayX CONSTANT)
    Q_PROPERTY(int y READ trayY CONSTANT)
    Q_PROPERTY(int width READ trayWidth CONSTANT)
    Q_PROPERTY(int height READ trayHeight CONSTANT)

    explicit VSystemTrayIcon(QQuickItem* parent = nullptr);

    QUrl windowIcon() const { return m_windowIcon; }
    QString toolTip() const { return m_toolTip; }
    // These four read the geometry of the tray icon at each call; the properties x, y, width and
    // height return them in place of the item's own.
    int trayX() const { return m_tray->geometry().x(); }
    int trayY() const { return m_tray->geometry().y(); }
    int trayWidth() const { return m_tray->geometry().width(); }
    int trayHeight() const { return m_tray->geometry().height(); }
    QSystemTrayIcon* systemTray() const { return m_tray; }

public slots:
    void setWindowIcon(const QUrl& icon);
    // The time is a hint in milliseconds, 10 seconds by default; the system may ignore it.
    void showMessage(const QString& title, const QString& message,
                     QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information,
                     int millisecondsTimeoutHint = 10000);
    void setMenu(VMenu* arg);
    void setToolTip(const QString& arg);

signals:
    void windowIconChanged();
    void menuChanged(VMenu* arg);
    void activated(ActivationReason arg);
    void toolTipChanged(QString arg);
    void messageClicked();

private slots:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void onVisibleChanged();
    VMenu* menu() const { return m_menu; }

private:
    QUrl m_windowIcon;
    QString m_toolTip;
    // Not owned; null means no context menu.
    VMenu* m_menu = nullptr;
    QSystemTrayIcon* m_tray;
};
