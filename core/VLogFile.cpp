/*
 * Appends JSON records, with their secrets masked, to a file named after the current day. Each
 * write works out the path, opens the file and closes it again, so the change to a new day's file
 * needs no step of its own. instance() and destroy() manage one shared writer.
 */
#include "VLogFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

#include "VRedaction.h"

namespace {
// Owned here: pointers handed out by instance() dangle after destroy().
VLogFile* g_logFile = nullptr;

}  // namespace

VLogFile* VLogFile::instance(const QString& directory)
{
    if (!g_logFile)
        g_logFile = new VLogFile(directory);
    return g_logFile;
}

void VLogFile::destroy()
{
    delete g_logFile;
    g_logFile = nullptr;
}

VLogFile::VLogFile(const QString& directory)
    : m_directory(directory.isEmpty() ? QDir::currentPath() : directory)
{
    // filePath() simply concatenates, so "logs" has to become "logs/".
    if (!m_directory.endsWith(QLatin1Char('/')))
        m_directory += QLatin1Char('/');
}

QString VLogFile::directory() const { return m_directory; }

QString VLogFile::filePath() const
{
    return m_directory + QStringLiteral("corlan_") + currentDate() + QStringLiteral(".log");
}

QJsonObject VLogFile::redacted(const QJsonObject& record)
{
    return VRedaction::redacted(record);
}

void VLogFile::writeLogLine(QJsonObject record)
{
    // Repeated for each record, so a folder deleted while the program runs comes back; an existing
    // one is no error.
    QDir().mkpath(m_directory);
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        // The record is dropped; the caller is not told.
        qDebug() << "log file open failed";
        return;
    }
    QTextStream stream(&file);
    // Compact output has no line breaks and escapes those inside strings, which keeps one record
    // to a line.
    stream << QJsonDocument(redacted(record)).toJson(QJsonDocument::Compact) << "\n";
    stream.flush();
    file.close();
}

QString VLogFile::currentDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

QString VLogFile::currentTime()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString VLogFile::levelName(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("LOG_DEBUG");
    case 1:
        return QStringLiteral("LOG_INFO");
    case 2:
        return QStringLiteral("LOG_WARNING");
    case 4:
        return QStringLiteral("LOG_NETWORK");
    // 3 has no case of its own: it and every other unlisted number count as errors.
    default:
        return QStringLiteral("LOG_ERROR");
    }
}
