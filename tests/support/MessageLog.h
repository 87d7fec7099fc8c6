#pragma once
// Records the text of every message Qt logs, from any thread, while it is
// installed, and passes each on to the handler that was there before.

#include <QString>
#include <QStringList>

namespace MessageLog {
// Starts recording into an empty log.
void install();
// Gives the handler back; the lines stay readable.
void uninstall();
void clear();
QStringList lines();
// All lines joined by line ends.
QString text();
// Whether some line holds part.
bool contains(const QString& part);
// How many lines hold part.
int count(const QString& part);
}  // namespace MessageLog
