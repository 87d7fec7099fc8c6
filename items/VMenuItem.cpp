/*
 * Ties a QAction to a system-wide hot key: activating the key triggers the action just as a click
 * on the menu entry would.
 */
#include "VMenuItem.h"

#include <QDebug>
#include <QIcon>

#include "QxtGlobalShortcut.h"
#include "VItemPath.h"

VMenuItem::VMenuItem(QObject* parent) : QAction(parent), m_globalShortcut(new QxtGlobalShortcut)
{
    setObjectName(QStringLiteral("VMenuItem"));
    connect(m_globalShortcut.get(), &QxtGlobalShortcut::activated, this, &QAction::trigger);
}

// Defaulted here, where QxtGlobalShortcut is complete; unique_ptr cannot delete an incomplete
// type.
VMenuItem::~VMenuItem() = default;

QString VMenuItem::shortcut() const
{
    return m_globalShortcut->shortcut().toString(QKeySequence::PortableText);
}

void VMenuItem::setIcon(const QUrl& icon)
{
    if (icon == m_icon)
        return;
    const QString path = vItemPath(icon);
    QAction::setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    m_icon = icon;
    emit iconChanged();
}

void VMenuItem::setShortcut(const QString& shortcut)
{
    const QKeySequence sequence(shortcut, QKeySequence::NativeText);
    // The hot key is registered first; the action takes the sequence only if that succeeded.
    if (m_globalShortcut->setShortcut(sequence)) {
        QAction::setShortcut(sequence);
        emit shortcutChanged(shortcut);
    } else {
        qDebug() << "VMenuItem::setShortcut"
                 << QStringLiteral("设置") + shortcut + QStringLiteral("热键出错");
        emit shortcutChanged(QStringLiteral("set shortcut error"));
    }
}
