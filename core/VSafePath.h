#pragma once

#include <QString>

// Resolves a name that comes from outside (server, peer, message) under a root folder.
// The name must be one plain entry: no separator, no "." or "..", not absolute, no drive
// letter, no NUL, and not an existing symbolic link. A refused name gives an empty path.
namespace VSafePath {
bool isSafeName(const QString& name, QString* error = nullptr);
QString resolve(const QString& root, const QString& name, QString* error = nullptr);
}  // namespace VSafePath
