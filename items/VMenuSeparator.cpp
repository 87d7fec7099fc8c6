/*
 * Sets the object name by which VMenu::componentComplete recognises a separator.
 */
#include "VMenuSeparator.h"

VMenuSeparator::VMenuSeparator(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("MenuSeparator"));
}
