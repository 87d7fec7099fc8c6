// VDBAccess: the calls with JSON in and out: free SQL, entity loads and
// saves, and the decoding of the values a row to save carries.
#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QSqlError>
#include <QSqlQuery>

#include "VDBAccess.h"
#include "VDBAccessParts.h"

using namespace VDBAccessParts;

namespace {
const QString kDataset = QStringLiteral("VDataset");
const QString kDatePrefix = QStringLiteral("@Date@");
const QString kBlobPrefix = QStringLiteral("@Blob@");

QJsonObject sqlFailure(const QSqlError& error, const QJsonValue& data)
{
    // A failure is never answered with Code 0, whatever the driver says.
    const int code = error.type() == QSqlError::NoError ? int(QSqlError::UnknownError)
                                                        : int(error.type());
    return QJsonObject{{QStringLiteral("Code"), code},
                       {QStringLiteral("Data"), data},
                       {QStringLiteral("Error"), error.text()}};
}

QJsonObject success()
{
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Data"), 0}};
}

// A whole decimal number with an optional sign, nothing else.
bool parseMilliseconds(const QStringRef& text, qint64* ms)
{
    int i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    if (i == text.size())
        return false;
    for (int k = i; k < text.size(); ++k) {
        if (text.at(k) < QLatin1Char('0') || text.at(k) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    *ms = text.toLongLong(&ok, 10);
    return ok;
}

// Default table names are built from outside input: only plain identifiers pass.
bool isPlainIdentifier(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}
}  // namespace

struct VDBAccess::Statement
{
    explicit Statement(const QSqlDatabase& db) : query(db) {}
    QSqlQuery query;
    QString sql;
    bool prepared = false;
    const QHash<QString, int>* kinds = nullptr;  // value kind of each field
    QString undecodable;                          // the first field that failed

    // Consecutive rows of one shape reuse the prepared statement.
    void prepare(const QString& text)
    {
        if (prepared && text == sql)
            return;
        sql = text;
        prepared = query.prepare(text);
    }

    // Binds ":field" of each field to the row's value.
    void bindFields(const QStringList& fields, const QJsonObject& row)
    {
        for (const QString& field : fields) {
            bool ok = true;
            const int kind = kinds ? kinds->value(field, PlainValue) : PlainValue;
            query.bindValue(QLatin1Char(':') + field,
                            jsonValuToQVariant(row.value(field), kind, &ok));
            if (!ok && undecodable.isEmpty())
                undecodable = field;
        }
    }
};

// ---- free SQL, loads and saves

QJsonObject VDBAccess::execSql(QSqlDatabase& db, const QString& sql)
{
    if (sql.trimmed().isEmpty())
        return QJsonObject{{QStringLiteral("Code"), int(QSqlError::StatementError)},
                           {QStringLiteral("Data"), sql},
                           {QStringLiteral("Error"), QStringLiteral("the SQL text is empty")}};
    QSqlQuery query(db);
    if (!query.exec(sql))
        return sqlFailure(query.lastError(), sql);
    return success();
}

QJsonObject VDBAccess::loadEntities(QSqlDatabase& db, const QString& name,
                                    const QString& entityName, const QString& condition)
{
    QString sql;
    if (entityName == kDataset) {
        sql = condition;
    } else {
        QString tableName = m_tableNames.value(name).value(entityName);
        const bool configured = !tableName.isEmpty();
        if (!configured)
            tableName = defaultTableName(entityName);
        sql = QStringLiteral("select * from %1 where %2")
                  .arg(tableName, condition.isEmpty() ? QStringLiteral(" 1 = 1 ") : condition);
        if (!configured && !isPlainIdentifier(entityName.mid(1))) {
            return QJsonObject{
                {QStringLiteral("Code"), 1},
                {QStringLiteral("Data"), sql},
                {QStringLiteral("Error"), QStringLiteral("invalid entity name: ") + entityName}};
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return sqlFailure(query.lastError(), sql);

    const QVector<ColumnCodec> codecs = columnCodecs(query);
    QVector<QVariant> values(codecs.size());
    LocalDays days;
    QJsonArray rows;
    while (query.next()) {
        for (int i = 0; i < codecs.size(); ++i)
            values[i] = query.value(i);
        rows.append(recordToJson(codecs, values, days));
    }
    QJsonObject data{{QStringLiteral("Total"), rows.size()}, {QStringLiteral("Rows"), rows}};
    return QJsonObject{{QStringLiteral("Code"), 0}, {QStringLiteral("Data"), data}};
}

QJsonObject VDBAccess::saveEntities(QSqlDatabase& db, const QString& name,
                                    const QJsonObject& entityRows)
{
    const QJsonObject suite{{QStringLiteral("Entities"), QJsonArray{entityRows}}};
    return saveEntitySuite(db, name, suite);
}

QJsonObject VDBAccess::saveEntitySuite(QSqlDatabase& db, const QString& name,
                                       const QJsonObject& suite)
{
    // A connection that is not open fails row by row below and writes nothing;
    // an open one that cannot begin must not write rows one by one.
    const bool began = db.transaction();
    if (!began && db.isOpen()) {
        const QSqlError error = db.lastError();
        return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                           {QStringLiteral("Error"), error.text()}};
    }
    QJsonObject failure;
    const QJsonArray entities = suite.value(QStringLiteral("Entities")).toArray();
    for (const QJsonValue& set : entities) {
        failure = execSaveEntites(db, name, set.toObject());
        if (!failure.isEmpty())
            break;
    }
    if (!failure.isEmpty()) {
        if (began)
            db.rollback();
        return failure;
    }
    if (began && !db.commit()) {
        // A commit that did not happen is a failure, not a success.
        const QSqlError error = db.lastError();
        db.rollback();
        return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                           {QStringLiteral("Error"), error.text()}};
    }
    return success();
}

QJsonObject VDBAccess::execSaveEntites(QSqlDatabase& db, const QString& name,
                                       const QJsonObject& entityRows)
{
    const QString entityName = entityRows.value(QStringLiteral("EntityName")).toString();
    const QString tableName = m_tableNames.value(name).value(entityName);
    const QString keyField = m_keyFields.value(name).value(entityName);
    const QStringList fieldList = m_fieldLists.value(name).value(entityName);
    if (tableName.isEmpty())
        return QJsonObject{
            {QStringLiteral("Code"), 1},
            {QStringLiteral("Error"), QStringLiteral("the entityName is empty: ") + entityName}};
    if (keyField.isEmpty())
        return QJsonObject{
            {QStringLiteral("Code"), 1},
            {QStringLiteral("Error"), QStringLiteral("the tableKey is empty: ") + entityName}};
    if (fieldList.isEmpty())
        return QJsonObject{{QStringLiteral("Code"), 1},
                           {QStringLiteral("Error"), QStringLiteral("the fieldList is empty")}};

    Statement st(db);
    const QHash<QString, int> kinds = m_valueKinds.value(name).value(entityName);
    st.kinds = &kinds;
    const QJsonArray rows = entityRows.value(QStringLiteral("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        if (!row.contains(keyField))
            return QJsonObject{{QStringLiteral("Code"), 1},
                               {QStringLiteral("Data"), row},
                               {QStringLiteral("Error"), QStringLiteral("key field not exist")}};
        const int recordState = row.value(kRecordState).toInt();
        if (recordState == 0)
            continue;

        bool ok = false;
        QSqlError error;
        QString sql;
        if (prepareQuerySql(st, tableName, keyField, fieldList, row, recordState) == 0) {
            if (!st.undecodable.isEmpty())
                return QJsonObject{{QStringLiteral("Code"), 1},
                                   {QStringLiteral("Data"), row},
                                   {QStringLiteral("Error"),
                                    QStringLiteral("the value of %1 cannot be decoded")
                                        .arg(st.undecodable)}};
            sql = st.sql;
            ok = st.prepared && st.query.exec();
            error = st.query.lastError();
        } else {
            // Nothing was prepared for this state: the SQL layer refuses to run it.
            QSqlQuery unprepared(db);
            ok = unprepared.exec();
            error = unprepared.lastError();
            if (error.type() == QSqlError::NoError)
                error = QSqlError(
                    QString(), QStringLiteral("no statement for RecordState %1").arg(recordState),
                    QSqlError::StatementError);
        }
        if (!ok) {
            return QJsonObject{{QStringLiteral("Code"), int(error.type())},
                               {QStringLiteral("Data"), row},
                               {QStringLiteral("Error"), error.text()},
                               {QStringLiteral("Sql"), sql}};
        }
    }
    return QJsonObject();
}

int VDBAccess::prepareQuerySql(Statement& st, const QString& tableName, const QString& keyField,
                               const QStringList& fieldList, const QJsonObject& row,
                               int recordState)
{
    switch (recordState) {
        case 1:
            return doPrepareInsertRow(st, tableName, keyField, fieldList, row);
        case 2:
            return doPrepareUpdateRow(st, tableName, keyField, fieldList, row);
        case 3:
            return doPrepareDeleteRow(st, tableName, keyField, row);
        case 4:
            return doPrepareReplaceRow(st, tableName, keyField, fieldList, row);
        default:
            return 1;
    }
}

namespace {
QString insertText(const QString& verb, const QString& tableName, const QStringList& fieldList,
                   const QJsonObject& row, QStringList* present)
{
    QString columns;
    QString holders;
    for (const QString& field : fieldList) {
        if (!row.contains(field))
            continue;
        present->append(field);
        columns += field + QLatin1Char(',');
        holders += QLatin1Char(':') + field + QLatin1Char(',');
    }
    if (columns.endsWith(QLatin1Char(',')))
        columns.chop(1);
    if (holders.endsWith(QLatin1Char(',')))
        holders.chop(1);
    return QStringLiteral("%1 into %2 (%3) values (%4)").arg(verb, tableName, columns, holders);
}
}  // namespace

int VDBAccess::doPrepareInsertRow(Statement& st, const QString& tableName, const QString&,
                                  const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    st.prepare(insertText(QStringLiteral("insert"), tableName, fieldList, row, &present));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareReplaceRow(Statement& st, const QString& tableName, const QString&,
                                   const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    st.prepare(insertText(QStringLiteral("replace"), tableName, fieldList, row, &present));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareUpdateRow(Statement& st, const QString& tableName, const QString& keyField,
                                  const QStringList& fieldList, const QJsonObject& row)
{
    QStringList present;
    QString items;
    for (const QString& field : fieldList) {
        if (!row.contains(field))
            continue;
        present.append(field);
        items += QStringLiteral(" %1 = :%1,").arg(field);
    }
    items = trimEnd(items, QStringLiteral(","));
    st.prepare(QStringLiteral("Update %1 set %2 where %3= :%3").arg(tableName, items, keyField));
    st.bindFields(present, row);
    return 0;
}

int VDBAccess::doPrepareDeleteRow(Statement& st, const QString& tableName, const QString& keyField,
                                  const QJsonObject& row)
{
    st.prepare(QStringLiteral("Delete from %1 where %2 = :%2").arg(tableName, keyField));
    st.bindFields({keyField}, row);
    return 0;
}

QString VDBAccess::trimEnd(const QString& text, const QString& suffix)
{
    if (!suffix.isEmpty() && text.endsWith(suffix))
        return text.left(text.size() - suffix.size());
    return text;
}

int VDBAccess::valueKindOf(const QString& dataType)
{
    const QString upper = dataType.trimmed().toUpper();
    if (upper.startsWith(QLatin1String("BLOB")))
        return BlobValue;
    if (upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("TIME")))
        return DateTimeValue;
    return PlainValue;
}

QVariant VDBAccess::jsonValuToQVariant(const QJsonValue& value, int kind, bool* ok)
{
    *ok = true;
    switch (value.type()) {
        case QJsonValue::String: {
            const QString text = value.toString();
            if (kind == DateTimeValue && text.startsWith(kDatePrefix)) {
                qint64 ms = 0;
                // The driver writes ISO 8601 text, which has no form beyond year 9999.
                const QDateTime time = parseMilliseconds(text.midRef(kDatePrefix.size()), &ms)
                                           ? QDateTime::fromMSecsSinceEpoch(ms)
                                           : QDateTime();
                const int year = time.date().year();
                if (time.isValid() && year >= 0 && year <= 9999)
                    return QVariant(time);
                *ok = false;
                return QVariant();
            }
            if (kind == BlobValue && text.startsWith(kBlobPrefix)) {
                const QString rest = text.mid(kBlobPrefix.size());
                bool latin1 = true;
                for (const QChar c : rest)
                    latin1 = latin1 && c.unicode() < 0x80;
                const auto decoded = QByteArray::fromBase64Encoding(
                    rest.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (latin1 && decoded)
                    return QVariant(*decoded);
                *ok = false;
                return QVariant();
            }
            // Any other text is stored as it is: a message may well start with a tag.
            // An empty JSON text is an empty SQL text, not NULL.
            return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
        }
        case QJsonValue::Double:
            return QVariant(value.toDouble());
        case QJsonValue::Bool:
            return QVariant(value.toBool());
        case QJsonValue::Array:
        case QJsonValue::Object:
            return QVariant(QString(QLatin1String("")));
        default:
            return QVariant();
    }
}
