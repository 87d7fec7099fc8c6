#include "VCloudRow.h"

#include <QJsonValue>

#include "VUtils.h"

QString VCloudRow::text(const QJsonObject& row, const char* key)
{
    return row.value(QLatin1String(key)).toString();
}

int VCloudRow::number(const QJsonObject& row, const char* key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isDouble() ? v.toInt() : 0;
}

qint64 VCloudRow::number64(const QJsonObject& row, const char* key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isDouble() ? static_cast<qint64>(v.toDouble()) : 0;
}

double VCloudRow::real(const QJsonObject& row, const char* key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isDouble() ? v.toDouble() : 0;
}

QDateTime VCloudRow::date(const QJsonObject& row, const char* key)
{
    return VUtils::jsonToDateTime(row.value(QLatin1String(key)).toString());
}

bool VCloudRow::has(const QJsonObject& row, const char* key)
{
    return row.contains(QLatin1String(key));
}
