#pragma once
// The QML warnings a test logs, collected so that the test fails on one:
// from the message log while installed, or handed in by a test engine.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace QmlWarnings {
// A warning of the QML engine, of a document or script (ours, or one of Qt's
// that ours drives), or of a script's console. Other warnings are not the
// test's business: the offscreen platform says it cannot raise a window or
// pass size hints, and it has no system tray.
bool isQmlWarning(const QMessageLogContext& context, const QString& text);
// A TypeError or ReferenceError raised in one of the program's documents or
// scripts (the resources under qrc:/qml/).
bool isDocumentError(const QString& text);
// Collects the QML warnings logged from now on; each message goes on to the
// handler that was there before.
void install();
void uninstall();
// The warnings collected since the last take.
QStringList take();
}  // namespace QmlWarnings
