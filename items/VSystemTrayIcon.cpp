/*
 * Drives a QSystemTrayIcon from a Quick item that draws nothing itself. Property setters pass
 * icon, menu and tool tip to the tray icon, whose clicks come back as signals; the item's
 * visibility shows or hides it.
 */
#include "VSystemTrayIcon.h"

#include <QIcon>

#include "VItemPath.h"
#include "VMenu.h"

VSystemTrayIcon::VSystemTrayIcon(QQuickItem* parent)
    : QQuickItem(parent), m_tray(new QSystemTrayIcon(this))
{
    // Hidden before visibleChanged is connected, so the tray icon is not shown until the item is
    // made visible.
    setVisible(false);
    connect(m_tray, &QSystemTrayIcon::activated, this, &VSystemTrayIcon::onActivated);
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, &VSystemTrayIcon::messageClicked);
    connect(this, &QQuickItem::visibleChanged, this, &VSystemTrayIcon::onVisibleChanged);
}

void VSystemTrayIcon::setWindowIcon(const QUrl& icon)
{
    if (icon == m_windowIcon)
        return;
    const QString path = vItemPath(icon);
    // An empty icon is how the front end makes the tray icon blink.
    m_tray->setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    m_windowIcon = icon;
    emit windowIconChanged();
}

void VSystemTrayIcon::showMessage(const QString& title, const QString& message,
                                  QSystemTrayIcon::MessageIcon icon, int millisecondsTimeoutHint)
{
    m_tray->showMessage(title, message, icon, millisecondsTimeoutHint);
}

void VSystemTrayIcon::setMenu(VMenu* arg)
{
    if (arg == m_menu)
        return;
    m_menu = arg;
    // The tray icon does not take ownership of the menu; null takes the menu away.
    m_tray->setContextMenu(arg ? arg->nativeMenu() : nullptr);
    emit menuChanged(arg);
}

void VSystemTrayIcon::setToolTip(const QString& arg)
{
    if (arg == m_toolTip)
        return;
    m_toolTip = arg;
    m_tray->setToolTip(arg);
    emit toolTipChanged(arg);
}

void VSystemTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    emit activated(ActivationReason(reason));
}

void VSystemTrayIcon::onVisibleChanged()
{
    // isVisible also depends on the parent items, so hiding a parent removes the icon as well.
    m_tray->setVisible(isVisible());
}
