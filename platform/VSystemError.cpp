#include "VSystemError.h"

#include <string.h>

QString VSystemError::text(int number)
{
    // strerror_r makes up "Unknown error N" for numbers the system has no message for.
    if (number <= 0 || !::strerrordesc_np(number))
        return QString();
    char buffer[256];
    const char* message = ::strerror_r(number, buffer, sizeof buffer);
    return QString::fromLocal8Bit(message).trimmed();
}
