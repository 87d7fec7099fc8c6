#pragma once
// The QML warnings a test logs, collected from the message log so that the
// test fails on one; and the script errors of a test's engine, on which the
// test fails at once.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QQmlEngine;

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
// A TypeError or ReferenceError of one of the program's documents that the
// engine reports fails the test function it happens in. For engines of a
// Qt Quick Test too, whose log takes every message and passes none on.
void failOnDocumentErrors(QQmlEngine* engine);
}  // namespace QmlWarnings
