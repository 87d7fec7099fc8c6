/*
 * Wraps a native QMenu so that QML can declare its entries as children. Once the children exist,
 * componentComplete sorts them by object name into actions, separators and submenus; the slots can
 * add more later. Size and style sheet are read back from the native menu, so there is no second
 * copy to keep in step.
 */
#include "VMenu.h"

#include <QDebug>
#include <QFile>

#include "VItemPath.h"
#include "VMenuItem.h"
#include "VUtility.h"

VMenu::VMenu(QQuickItem* parent)
    : QQuickItem(parent), m_styleSource(QString()), m_menu(new VMenuPrivate)
{
    setObjectName(QStringLiteral("VMenu"));
    setVisible(false);
}

VMenu::~VMenu()
{
    // No QObject parent owns the native menu, since a widget cannot be the child of a Quick item.
    delete m_menu;
}

QString VMenu::styleSheet() const
{
    return m_menu->styleSheet();
}

int VMenu::width() const
{
    return m_menu->width();
}

int VMenu::height() const
{
    return m_menu->height();
}

void VMenu::componentComplete()
{
    QQuickItem::componentComplete();
    // Menu entries come out in the order of children(). The names are those the constructors set,
    // so a child given another objectName is passed over.
    for (QObject* child : children()) {
        const QString name = child->objectName();
        if (name == QLatin1String("VMenuItem")) {
            if (auto* item = qobject_cast<QAction*>(child))
                m_menu->addAction(item);
        } else if (name == QLatin1String("MenuSeparator")) {
            m_menu->addSeparator();
        } else if (name == QLatin1String("VMenu")) {
            if (auto* sub = qobject_cast<VMenu*>(child))
                m_menu->addMenu(sub->m_menu);
        }
    }
}

void VMenu::clear()
{
    m_menu->clear();
}

void VMenu::addSeparator()
{
    m_menu->addSeparator();
}

void VMenu::addMenuItem(VMenuItem* item)
{
    if (item)
        m_menu->addAction(item);
}

void VMenu::addMenu(VMenu* mymenu)
{
    if (mymenu)
        m_menu->addMenu(mymenu->m_menu);
}

void VMenu::setStyleSource(const QUrl& arg)
{
    if (arg == m_styleSource)
        return;
    // Stored before the file is read, so setting the same URL again does not read it again.
    m_styleSource = arg;
    const QString path = vItemPath(arg);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_menu->setStyleSheet(QString::fromUtf8(file.readAll()));
    else
        qDebug() << "VMenu::setStyleSource"
                 << QStringLiteral("打开") + path + QStringLiteral("失败；") << file.errorString();
    emit styleSourceChanged(arg);
}

void VMenu::popup()
{
    m_menu->popup(VUtility::instance()->mouseDesktopPos());
}

void VMenu::setWidth(int arg)
{
    if (m_menu->width() == arg)
        return;
    m_menu->setFixedWidth(arg);
    emit widthChanged(arg);
}

void VMenu::setHeight(int arg)
{
    if (m_menu->height() == arg)
        return;
    m_menu->setFixedHeight(arg);
    emit heightChanged(arg);
}

void VMenu::setStyleSheet(const QString& arg)
{
    if (arg == m_menu->styleSheet())
        return;
    m_menu->setStyleSheet(arg);
    emit styleSheetChanged(arg);
}
