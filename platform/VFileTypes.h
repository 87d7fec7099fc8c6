#pragma once

#include <QString>
#include <QStringList>

// The desktop's file-type registry.
namespace VFileTypes {
// The registered description of a suffix given as ".txt"; empty when none is registered.
QString description(const QString& dotSuffix);
// Suffixes (".odt", ...) of the templates the desktop offers for new files.
QStringList newFileSuffixes();
}  // namespace VFileTypes
