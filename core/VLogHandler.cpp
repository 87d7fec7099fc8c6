#include "VLogHandler.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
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
    // What ends or breaks the program is told on the terminal too: a start
    // that fails (no display) says why before the abort.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray bytes = line.toLocal8Bit();
        std::fprintf(stderr, "%s\n", bytes.constData());
        std::fflush(stderr);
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
