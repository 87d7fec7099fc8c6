#pragma once

#include <QMenu>

// The native popup menu of a VMenu.
class VMenuPrivate : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;
};
