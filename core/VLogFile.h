#pragma once

#include <QJsonObject>
#include <QString>

// Daily JSON-lines log: one compact record per line in "corlan_yyyyMMdd.log".
class VLogFile
{
public:
    // The first call fixes the folder; later calls ignore their argument.
    static VLogFile* instance(const QString& directory = QString());
    // Ends the writer; the next instance() starts a new one.
    static void destroy();

    explicit VLogFile(const QString& directory);
    QString directory() const;
    QString filePath() const;
    void writeLogLine(QJsonObject record);

    static QString currentDate();
    static QString currentTime();
    static QString levelName(int level);
    // Values of these keys never reach the file.
    static QJsonObject redacted(const QJsonObject& record);

private:
    QString m_directory;
};
