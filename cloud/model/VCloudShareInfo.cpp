#include "VCloudShareInfo.h"

#include "VCloudRow.h"
#include "VEntityList.h"

VCloudShareInfo::VCloudShareInfo(QObject* parent) : QObject(parent) {}

void VCloudShareInfo::fillInfo(const QJsonObject& row)
{
    setId(VCloudRow::text(row, "Id"));
    setShareMode(VCloudRow::number(row, "ShareMode"));
    setShareTargetId(VCloudRow::text(row, "ShareTargetId"));
    setShareTargetType(VCloudRow::number(row, "ShareTargetType"));
    if (row.contains(QLatin1String("ProjectId")))
        setProjectId(VCloudRow::text(row, "ProjectId"));
    if (row.contains(QLatin1String("StorageId")))
        setStorageId(VCloudRow::text(row, "StorageId"));
}

void VCloudShareInfo::setId(QString id)
{
    VEntityList::set(this, m_id, id, &VCloudShareInfo::idChanged);
}

void VCloudShareInfo::setStorageId(QString storageId)
{
    VEntityList::set(this, m_storageId, storageId, &VCloudShareInfo::storageIdChanged);
}

void VCloudShareInfo::setProjectId(QString projectId)
{
    VEntityList::set(this, m_projectId, projectId, &VCloudShareInfo::projectIdChanged);
}

void VCloudShareInfo::setShareTargetType(int shareTargetType)
{
    VEntityList::set(this, m_shareTargetType, shareTargetType,
                     &VCloudShareInfo::shareTargetTypeChanged);
}

void VCloudShareInfo::setShareTargetId(QString shareTargetId)
{
    VEntityList::set(this, m_shareTargetId, shareTargetId, &VCloudShareInfo::shareTargetIdChanged);
}

void VCloudShareInfo::setShareMode(int shareMode)
{
    VEntityList::set(this, m_shareMode, shareMode, &VCloudShareInfo::shareModeChanged);
}
