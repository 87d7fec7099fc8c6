#pragma once

#include <QString>

namespace VSymLink {
// The link's own target text as stored (relative targets stay relative); empty on failure.
QString target(const QString& linkPath);
// Makes linkPath a symbolic link holding target as it is.
bool create(const QString& target, const QString& linkPath);
}  // namespace VSymLink
