/*
 * Constructs a bare QObject whose lifetime follows the parent given.
 */
#include "VSystemTrayIcon.h"

VSystemTrayIcon::VSystemTrayIcon(QObject* parent) : QObject(parent) {}
