#pragma once

#include <QString>

// Opens a file with the desktop's application for its type (xdg-open on Linux),
// started with an argument vector, never through a shell. The result follows
// the old shell convention: above 31 on success, 2 for a missing file, 0 when
// nothing could be started.
namespace VOpenWith {
unsigned openWith(const QString& path);
}
