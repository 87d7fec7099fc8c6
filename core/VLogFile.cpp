#include "VLogFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {
VLogFile* g_logFile = nullptr;

bool isSecretKey(const QString& key)
{
    static const QStringList secrets = {QStringLiteral("token"), QStringLiteral("password"),
                                        QStringLiteral("sig"), QStringLiteral("temptoken")};
    return secrets.contains(key.toLower());
}

QJsonValue redactValue(const QJsonValue& value);

QJsonArray redactArray(const QJsonArray& array)
{
    QJsonArray out;
    for (const QJsonValue& v : array)
        out.append(redactValue(v));
    return out;
}

QJsonValue redactValue(const QJsonValue& value)
{
    if (value.isObject())
        return VLogFile::redacted(value.toObject());
    if (value.isArray())
        return redactArray(value.toArray());
    return value;
}

// A reply body kept as text may hold secrets too.
QString redactText(const QString& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (doc.isObject())
        return QString::fromUtf8(
            QJsonDocument(VLogFile::redacted(doc.object())).toJson(QJsonDocument::Compact));
    if (doc.isArray())
        return QString::fromUtf8(
            QJsonDocument(redactArray(doc.array())).toJson(QJsonDocument::Compact));
    return text;
}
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
    QJsonObject out;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        if (isSecretKey(it.key()))
            out.insert(it.key(), QStringLiteral("***"));
        else if (it.value().isString())
            out.insert(it.key(), redactText(it.value().toString()));
        else
            out.insert(it.key(), redactValue(it.value()));
    }
    return out;
}

void VLogFile::writeLogLine(QJsonObject record)
{
    QDir().mkpath(m_directory);
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qDebug() << "log file open failed";
        return;
    }
    QTextStream stream(&file);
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
    default:
        return QStringLiteral("LOG_ERROR");
    }
}
