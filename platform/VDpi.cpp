/*
 * Switches on Qt's high-DPI attributes; the scaling one has to precede the application object's
 * construction.
 */
#include "VDpi.h"

#include <QCoreApplication>

namespace VDpi {

void setDpiAwareness()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

bool allowWindowMessage(unsigned int)
{
    return true;
}

}  // namespace VDpi
