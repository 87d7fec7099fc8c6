#include "VLogHandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

#include "VRedaction.h"

namespace VLogHandler {

static QMutex& logMutex()
{
    static QMutex mutex;
    return mutex;
}

static QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug:");
    case QtWarningMsg:
        return QStringLiteral("Warning:");
    case QtCriticalMsg:
        return QStringLiteral("Critical:");
    case QtFatalMsg:
        return QStringLiteral("Fatal:");
    default:
        return QString();
    }
}

QString logFolder()
{
    return QDir::homePath() + QStringLiteral("/.tolvane") + QStringLiteral("/logs");
}

QString logFileName(const QDate& day)
{
    return QStringLiteral("log%1.txt").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString formatLine(QtMsgType type, const QDateTime& when, const QString& text)
{
    return QStringLiteral("***%1*** %2 %3")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")), levelWord(type), text);
}

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&logMutex());
    const QDateTime now = QDateTime::currentDateTime();
    // Secrets never reach the file, whoever logged them.
    const QString line = formatLine(type, now, VRedaction::redactText(text));
    // What breaks or ends the program is told on the terminal too; a fatal
    // one with the few lines before it, which say why (a start without a
    // display: the platform plugin's own warnings).
    // Never destroyed: messages still come while the process ends.
    static QStringList& recent = *new QStringList;
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        if (type == QtFatalMsg)
            for (const QString& before : qAsConst(recent))
                std::fprintf(stderr, "%s\n", before.toLocal8Bit().constData());
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (type != QtDebugMsg) {
        recent.append(line);
        if (recent.size() > 3)
            recent.removeFirst();
    }
    const QString folder = logFolder();
    QDir dir(folder);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    QFile file(folder + QLatin1Char('/') + logFileName(now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream stream(&file);
    stream << line << "\r\n";
    stream.flush();
    file.close();
}

void install()
{
    qInstallMessageHandler(handleMessage);
}

}  // namespace VLogHandler
