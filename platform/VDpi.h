#pragma once

#include <QString>

// Display and window-message set-up. On Linux the Qt attributes do the work
// and the window-message filter has nothing to open: the calls report success.
namespace VDpi {
void setDpiAwareness();
// Lets a window message through the process's message filter.
bool allowWindowMessage(unsigned int message);
}  // namespace VDpi
