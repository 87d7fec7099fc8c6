#pragma once

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "VDBAccess.h"

class VDBUpgrade;

struct VUpgradeStep
{
    qint32 From = 0;
    qint32 To = 0;
    bool (VDBUpgrade::*Step)() = nullptr;
};

// Walks a database from its recorded schema version to the configured one,
// one script or code step at a time.
class VDBUpgrade
{
public:
    // Writes the version record inside the transaction of the step that reached it.
    using VersionWriter = std::function<bool(QSqlDatabase&, int)>;

    VDBUpgrade(QSqlDatabase& db, const QString& connectionName, qint32 from, qint32 to,
               const QList<VUpgradeConfig>& scripts, VersionWriter versionWriter);

    void registerCodeSteps();
    bool execute();
    bool upgradeByScript(const QString& path, qint32 to);

    qint32 reached() const { return m_from; }

private:
    bool upgrade0To1();

    QSqlDatabase& m_db;
    QString m_connectionName;
    qint32 m_from;
    qint32 m_to;
    QList<VUpgradeConfig> m_scripts;
    QMap<QString, QList<VUpgradeStep>> m_codeSteps;
    VersionWriter m_versionWriter;
};
