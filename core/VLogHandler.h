#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// Process-wide message handler: every qDebug/qWarning/... of any thread is
// appended to the day's file under ~/.tolvane/logs; critical and fatal
// messages also go to stderr, a fatal one after the few lines logged before it.
namespace VLogHandler {
void install();
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);
QString logFolder();
QString logFileName(const QDate& day);
QString formatLine(QtMsgType type, const QDateTime& when, const QString& text);
}  // namespace VLogHandler
