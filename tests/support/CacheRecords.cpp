#include "CacheRecords.h"

#include <QJsonArray>

#include "VLocalDBService.h"
#include "VUtils.h"

QJsonObject cacheRecord(int dataType, const QString& content)
{
    return QJsonObject{{QStringLiteral("Id"), QString::number(dataType)},
                       {QStringLiteral("DataType"), dataType},
                       {QStringLiteral("DataContent"), content},
                       {QStringLiteral("ItemIndex"), 0},
                       {QStringLiteral("VersionNo"), 0},
                       {QStringLiteral("LastModifyDate"), QStringLiteral("@Date@0")},
                       {QStringLiteral("RecordState"), 4}};
}

QString cachedEntries(VLocalDBService& store, int dataType, const QStringList& fields)
{
    const QJsonArray rows =
        store.loadCacheFromLocalDB(dataType).value(QStringLiteral("Rows")).toArray();
    if (rows.isEmpty())
        return QStringLiteral("-");
    QString content = rows.first().toObject().value(QStringLiteral("DataContent")).toString();
    if (content.startsWith(QLatin1String("@@")))
        content.remove(0, 2);
    QStringList out;
    for (const QJsonValue& entry :
         VUtils::toJsonObject(content).value(QStringLiteral("Rows")).toArray()) {
        QStringList values;
        for (const QString& field : fields)
            values << entry.toObject().value(field).toString();
        out << values.join(QLatin1Char('/'));
    }
    return out.join(QLatin1Char(','));
}
