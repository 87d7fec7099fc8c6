#include "VLiveInfo.h"

#include "VEntityList.h"

VLiveInfo::VLiveInfo(VProjectInfo* projectInfo, QObject* parent)
    : VProjectBaseInfo(projectInfo, parent)
{
    m_baseType = 2;
}

int VLiveInfo::isDelete() const
{
    return m_isDelete;
}

void VLiveInfo::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    VProjectBaseInfo::fillInfo(json);
    if (!json.value(QLatin1String("Authority")).toString().isEmpty())
        setIsDelete(embeddedObject(json, "Authority").value(QLatin1String("IsDelete")).toInt());
}

void VLiveInfo::setIsDelete(int isDelete)
{
    VEntityList::set(this, m_isDelete, isDelete, &VLiveInfo::isDeleteChanged);
}
