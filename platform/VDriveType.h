#pragma once

#include <QString>

namespace VDriveType {
// True when the root path is a fixed (not removable, not network) local drive.
bool isFixedDrive(const QString& rootPath);
}  // namespace VDriveType
