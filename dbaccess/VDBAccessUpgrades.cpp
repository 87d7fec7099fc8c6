// VDBAccess: the entity configuration, the tables it describes and the
// upgrade of a file to the configured version.
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "VDBAccess.h"
#include "VDBAccessParts.h"
#include "VDBUpgrade.h"

using namespace VDBAccessParts;

namespace {
// The entity whose Version and UpgradeHistory steer the upgrade. The statements below name its
// table tb_DBInfo outright, so the configuration has to give it that name.
const QString kDBInfo = QStringLiteral("VDBInfo");

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
}  // namespace

// A missing file leaves an earlier configuration of that name untouched. A file that is unreadable
// or not a JSON object is registered as an empty configuration, which createTable then refuses.
void VDBAccess::loadJsonFile(const QString& name, const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        qDebug().noquote() << "VDBAccess::loadJsonFile"
                           << "配置文件不存在：" << path;
        return;
    }
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    // A bare line feed inside a JSON string is invalid; removing them all lets a long string run
    // over several lines of the file.
    text.remove(QLatin1Char('\n'));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject config = doc.isObject() ? doc.object() : QJsonObject();

    m_entityConfigs.insert(name, config);
    // Loading again replaces the configuration but must not list the name twice.
    if (!m_connectionNames.contains(name))
        m_connectionNames.append(name);
    if (config.isEmpty())
        qDebug().noquote() << "VDBAccess::loadJsonFile"
                           << "配置文件内容为空：" << path;
}

// Runs once per connection name. The name's maps are stored only after every table has been
// created, so after a failure a later call starts over, and "if not exists" passes over the tables
// already made.
bool VDBAccess::createTable(QSqlDatabase& db, const QString& name)
{
    if (!db.isOpen()) {
        qDebug().noquote() << "database not open";
        return false;
    }
    const QJsonObject config = m_entityConfigs.value(name);
    if (config.isEmpty()) {
        qDebug().noquote() << "no data in the configuration file";
        return false;
    }
    if (!m_tableNames.value(name).isEmpty()) {
        qDebug().noquote() << "数据库表结构已经初始化：" << name << m_tableNames.value(name);
        return true;
    }

    // Has to be found out before the loop below, which creates tables and would make every file
    // look old.
    bool isNew = true;
    {
        QSqlQuery count(db);
        if (count.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")) &&
            count.next())
            isNew = count.value(0).toInt() == 0;
    }

    int version = 0;
    QList<VUpgradeConfig> upgrades;
    QMap<QString, QString> keyFields;
    QMap<QString, QString> tableNames;
    QMap<QString, QStringList> fieldLists;
    QMap<QString, QHash<QString, int>> kinds;

    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        const QString entity = it.key();
        const QJsonObject def = it.value().toObject();
        QString tableName = def.value(QStringLiteral("TableName")).toString();
        if (tableName.isEmpty())
            tableName = defaultTableName(entity);
        const QString keyField = def.value(QStringLiteral("KeyField")).toString();

        // Only this entity sets the target version; without it the target stays 0 and no upgrade
        // runs.
        if (entity == kDBInfo && def.contains(QStringLiteral("Version"))) {
            version = def.value(QStringLiteral("Version")).toInt();
            const QJsonArray history = def.value(QStringLiteral("UpgradeHistory")).toArray();
            for (const QJsonValue& v : history) {
                if (!v.isObject())
                    continue;
                const QJsonObject step = v.toObject();
                VUpgradeConfig upgrade;
                upgrade.From = step.value(QStringLiteral("From")).toInt();
                upgrade.To = step.value(QStringLiteral("To")).toInt();
                upgrade.UpgradeMode = step.value(QStringLiteral("UpgradeMode")).toInt();
                const QString script = step.value(QStringLiteral("Script")).toString();
                // A step without a script keeps an empty path, which upgradeByScript turns down,
                // so that a code step can take its place.
                if (!script.isEmpty())
                    upgrade.Script = m_upgradeFolder + script;
                upgrades.append(upgrade);
            }
        }
        keyFields.insert(entity, keyField);
        tableNames.insert(entity, tableName);

        QString sql = QStringLiteral("create table if not exists ") + tableName + QLatin1Char('(');
        QStringList fields;
        const QJsonArray columns = def.value(QStringLiteral("Rows")).toArray();
        for (const QJsonValue& v : columns) {
            if (!v.isObject())
                continue;
            const QJsonObject column = v.toObject();
            const QString field = column.value(QStringLiteral("FieldName")).toString();
            sql += field + QLatin1Char(' ') + column.value(QStringLiteral("DataType")).toString();
            // For a key field Id and a field Name, both TEXT, the list becomes "Id TEXT PRIMARY
            // KEY ,Name TEXT,", and trimEnd removes the last comma before the bracket is closed.
            sql += field == keyField ? QStringLiteral(" PRIMARY KEY ,") : QStringLiteral(",");
            fields.append(field);
            kinds[entity].insert(
                field, valueKindOf(column.value(QStringLiteral("DataType")).toString()));
        }
        sql = trimEnd(sql, QStringLiteral(","));
        // An entity without columns gets no entry, not an empty list.
        if (!columns.isEmpty())
            fieldLists.insert(entity, fields);
        sql += QLatin1Char(')');

        QSqlQuery create(db);
        if (!create.exec(sql)) {
            qDebug().noquote() << "execute " << sql << " has error, error info："
                               << create.lastError().text();
            return false;
        }
    }

    m_keyFields.insert(name, keyFields);
    m_tableNames.insert(name, tableNames);
    m_fieldLists.insert(name, fieldLists);
    m_valueKinds.insert(name, kinds);

    // A failed upgrade is logged and does not change the result of createTable.
    if (!updateDBInfo(db, name, isNew, version, upgrades)) {
        qDebug().noquote() << "VDBAccess::createTable"
                           << QStringLiteral("数据库升级失败：%1,%2").arg(name).arg(version);
    }
    return true;
}

bool VDBAccess::updateDBInfo(QSqlDatabase& db, const QString& name, bool isNew, int version,
                             const QList<VUpgradeConfig>& upgrades)
{
    if (!db.isOpen())
        return false;
    // The tables of a new file have just been made from the current configuration, so no step is
    // run and only the version is recorded.
    if (isNew) {
        doUpdateDBVersion(db, name, newId(), version);
        return true;
    }

    // Without a record the upgrade starts from version 0 with a new id. An existing id is kept, so
    // that the replace hits the same row instead of adding a second one.
    QString id;
    int current = 0;
    {
        // The block ends this query before the upgrade, as a script step closes and reopens the
        // connection.
        QSqlQuery info(db);
        if (info.exec(QStringLiteral("select * from tb_DBInfo")) && info.next()) {
            id = info.value(QStringLiteral("Id")).toString();
            current = info.value(QStringLiteral("Version")).toInt();
        }
    }
    if (id.isEmpty())
        id = newId();
    // A file newer than the configuration is accepted as it is: with 3 stored and 2 configured
    // nothing is done.
    if (current >= version)
        return true;

    qDebug().noquote() << "VDBAccess::updateDBInfo"
                       << "数据库需要升级，版本号：" << current << version;
    // Each step writes the version it reached with its own changes, so the
    // record never claims a version whose changes are missing.
    VDBUpgrade upgrade(db, name, current, version, upgrades,
                       [this, name, id](QSqlDatabase& d, int reached) {
                           // Called after each step with the version reached. For a script this
                           // happens inside its transaction, and a false result rolls the script
                           // back.
                           return doUpdateDBVersion(d, name, id, reached);
                       });
    upgrade.registerCodeSteps();
    if (!upgrade.execute())
        return false;
    qDebug().noquote() << "VDBAccess::updateDBInfo"
                       << "数据库升级完毕，版本号：" << version;
    return true;
}

bool VDBAccess::doUpdateDBVersion(QSqlDatabase& db, const QString& name, const QString& id,
                                  int version)
{
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("replace into tb_DBInfo (Id, Code, Name, Version, LastModifyDate) values "
                       "(:Id, :Code, :Name, :Version, :LastModifyDate)"));
    query.bindValue(QStringLiteral(":Id"), id);
    query.bindValue(QStringLiteral(":Code"), name);
    query.bindValue(QStringLiteral(":Name"), name);
    query.bindValue(QStringLiteral(":Version"), version);
    query.bindValue(QStringLiteral(":LastModifyDate"),
                    QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    return query.exec();
}
