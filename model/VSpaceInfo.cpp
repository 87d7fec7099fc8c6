#include "VSpaceInfo.h"

#include "VEntityHost.h"
#include "VServiceUrl.h"
#include "VSpaceMember.h"
#include "VUtils.h"

VSpaceInfo::VSpaceInfo(QObject* parent) : VGroupInfo(parent, nullptr)
{
    setPeerType(Space);
}

QString VSpaceInfo::getFaceImageUrl()
{
    VEntityHost* host = VEntityHost::instance();
    VServiceUrl* urls = host ? host->serviceUrl() : nullptr;
    if (!urls)
        return QString();
    return m_spaceType == 2 ? urls->tolvaneCloudFileUrl() : urls->spaceCloudFileUrl();
}

void VSpaceInfo::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    setAccount(id());
    setSpaceType(json.contains(QLatin1String("SourceType"))
                     ? json.value(QLatin1String("SourceType")).toInt()
                     : 1);
    setFaceImage(json.value(QLatin1String("SpaceFaceImage")).toString());
    setUserId(json.value(QLatin1String("UserId")).toString());
    setName(json.value(QLatin1String("Name")).toString());
    setCreatePersonId(json.value(QLatin1String("CreatePersonId")).toString());
    setCreateDate(VUtils::jsonToDateTime(json.value(QLatin1String("CreateDate")).toString()));
    if (json.contains(QLatin1String("SignText")))
        setSignText(json.value(QLatin1String("SignText")).toString());
    if (json.contains(QLatin1String("Introduction")))
        setIntroduction(json.value(QLatin1String("Introduction")).toString());
    if (json.contains(QLatin1String("Memo")))
        setMemo(json.value(QLatin1String("Memo")).toString());
}

int VSpaceInfo::spaceType() const
{
    return m_spaceType;
}
QString VSpaceInfo::userId() const
{
    return m_userId;
}
QString VSpaceInfo::introduction() const
{
    return m_introduction;
}
QString VSpaceInfo::memo() const
{
    return m_memo;
}

VGroupMember* VSpaceInfo::createMember()
{
    return new VSpaceMember(this);
}

void VSpaceInfo::setSpaceType(int spaceType)
{
    if (m_spaceType == spaceType)
        return;
    m_spaceType = spaceType;
    emit spaceTypeChanged();
}

void VSpaceInfo::setUserId(QString userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    emit userIdChanged(userId);
}

void VSpaceInfo::setIntroduction(QString introduction)
{
    if (m_introduction == introduction)
        return;
    m_introduction = introduction;
    emit introductionChanged(introduction);
}

void VSpaceInfo::setMemo(QString memo)
{
    if (m_memo == memo)
        return;
    m_memo = memo;
    emit memoChanged(memo);
}
