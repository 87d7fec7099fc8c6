#pragma once

#include <QString>

namespace VSystemError {
// The system's message for an error number in the user's language; empty when it has none.
QString text(int number);
}  // namespace VSystemError
