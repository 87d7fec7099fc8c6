#pragma once

#include <QString>

namespace VNetText {
// The text without a leading "https://" or "http://".
QString stripUrlScheme(QString url);
}  // namespace VNetText
