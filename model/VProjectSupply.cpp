#include "VProjectSupply.h"

#include "VEntityList.h"
#include "VPeerInfo.h"
#include "VProjectInfo.h"
#include "VUtils.h"

VProjectSupply::VProjectSupply(VProjectInfo* project, QObject* parent)
    : QObject(parent), m_project(project)
{
}

void VProjectSupply::fillInfo(QJsonObject json)
{
    auto date = [&json](const char* key) {
        return VUtils::jsonToDateTime(json.value(QLatin1String(key)).toString());
    };
    setId(json.value(QLatin1String("SupplyId")).toString());
    setCustomerId(json.value(QLatin1String("CustomerId")).toString());
    setProjectSource(json.value(QLatin1String("ProjectSource")).toString());
    setProjectSourceInfo(json.value(QLatin1String("ProjectSourceInfo")).toString());
    setHouseAmountDate(date("HouseAmountDate"));
    setHouseAmountRemark(json.value(QLatin1String("HouseAmountRemark")).toString());
    setSignMode(json.value(QLatin1String("SignMode")).toInt());
    setSignDate(date("SignDate"));
    setSignTotal(json.value(QLatin1String("SignTotal")).toDouble());
    setSignRemark(json.value(QLatin1String("SignRemark")).toString());
    setDesignTotal(json.value(QLatin1String("DesignTotal")).toDouble());
    setSoftOutfitTotal(json.value(QLatin1String("SoftOutfitTotal")).toDouble());
    setRecordDate(date("RecordDate"));
    if (json.contains(QLatin1String("SignUserId")))
        setSignPersonId(json.value(QLatin1String("SignUserId")).toString());
    if (json.contains(QLatin1String("SignUserName")))
        setSignPersonName(json.value(QLatin1String("SignUserName")).toString());
    setProjectSourceOrder(json.value(QLatin1String("ProjectSourceOrder")).toString());
    if (json.contains(QLatin1String("ProjectSourceDate")))
        setProjectSourceDate(date("ProjectSourceDate"));
    setProjectSourceCost(json.value(QLatin1String("ProjectSourceCost")).toDouble());
}

QJsonObject VProjectSupply::getJson(bool isCreateLog)
{
    QJsonObject json;
    if (!m_id.isEmpty())
        json.insert(QStringLiteral("Id"), m_id);
    json.insert(QStringLiteral("ProjectId"), m_project ? m_project->id() : QString());
    json.insert(QStringLiteral("CustomerId"), m_customerId);
    json.insert(QStringLiteral("ProjectSource"), m_projectSource);
    json.insert(QStringLiteral("ProjectSourceInfo"), m_projectSourceInfo);
    json.insert(QStringLiteral("HouseAmountDate"), VUtils::dateTimeToJson(m_houseAmountDate));
    json.insert(QStringLiteral("HouseAmountRemark"), m_houseAmountRemark);
    json.insert(QStringLiteral("SignMode"), m_signMode);
    json.insert(QStringLiteral("SignDate"), VUtils::dateTimeToJson(m_signDate));
    json.insert(QStringLiteral("SignTotal"), m_signTotal);
    json.insert(QStringLiteral("SignRemark"), m_signRemark);
    json.insert(QStringLiteral("DesignTotal"), m_designTotal);
    json.insert(QStringLiteral("SoftOutfitTotal"), m_softOutfitTotal);
    if (!m_signPersonId.isEmpty())
        json.insert(QStringLiteral("SignUserId"), m_signPersonId);
    json.insert(QStringLiteral("RecordDate"), VUtils::dateTimeToJson(m_recordDate));
    json.insert(QStringLiteral("ProjectSourceOrder"), m_projectSourceOrder);
    json.insert(QStringLiteral("ProjectSourceDate"), VUtils::dateTimeToJson(m_projectSourceDate));
    json.insert(QStringLiteral("ProjectSourceCost"), m_projectSourceCost);
    if (isCreateLog)
        json.insert(QStringLiteral("IsCreateLog"), true);
    return json;
}

VProjectInfo* VProjectSupply::project() const
{
    return m_project.data();
}
VPeerInfo* VProjectSupply::signPerson() const
{
    return m_signPerson.data();
}
QString VProjectSupply::id() const
{
    return m_id;
}
QString VProjectSupply::customerId() const
{
    return m_customerId;
}
QString VProjectSupply::projectSource() const
{
    return m_projectSource;
}
QString VProjectSupply::projectSourceInfo() const
{
    return m_projectSourceInfo;
}
QDateTime VProjectSupply::houseAmountDate() const
{
    return m_houseAmountDate;
}
QString VProjectSupply::houseAmountRemark() const
{
    return m_houseAmountRemark;
}
int VProjectSupply::signMode() const
{
    return m_signMode;
}
QString VProjectSupply::signPersonId() const
{
    return m_signPersonId;
}
QDateTime VProjectSupply::signDate() const
{
    return m_signDate;
}
double VProjectSupply::signTotal() const
{
    return m_signTotal;
}
QString VProjectSupply::signRemark() const
{
    return m_signRemark;
}
QString VProjectSupply::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VProjectSupply::createDate() const
{
    return m_createDate;
}
double VProjectSupply::designTotal() const
{
    return m_designTotal;
}
int VProjectSupply::recordState() const
{
    return m_recordState;
}
double VProjectSupply::softOutfitTotal() const
{
    return m_softOutfitTotal;
}
QDateTime VProjectSupply::recordDate() const
{
    return m_recordDate;
}
QString VProjectSupply::projectSourceOrder() const
{
    return m_projectSourceOrder;
}
QDateTime VProjectSupply::projectSourceDate() const
{
    return m_projectSourceDate;
}
double VProjectSupply::projectSourceCost() const
{
    return m_projectSourceCost;
}

QString VProjectSupply::signPersonName() const
{
    if (!m_signPersonName.isEmpty())
        return m_signPersonName;
    return m_signPerson ? m_signPerson->name() : QString();
}

void VProjectSupply::setId(QString id)
{
    VEntityList::set(this, m_id, id, &VProjectSupply::idChanged);
}

void VProjectSupply::setCustomerId(QString customerId)
{
    VEntityList::set(this, m_customerId, customerId, &VProjectSupply::customerIdChanged);
}

void VProjectSupply::setProjectSource(QString projectSource)
{
    VEntityList::set(this, m_projectSource, projectSource, &VProjectSupply::projectSourceChanged);
}

void VProjectSupply::setProjectSourceInfo(QString projectSourceInfo)
{
    VEntityList::set(this, m_projectSourceInfo, projectSourceInfo,
                     &VProjectSupply::projectSourceInfoChanged);
}

void VProjectSupply::setHouseAmountDate(QDateTime houseAmountDate)
{
    VEntityList::set(this, m_houseAmountDate, houseAmountDate,
                     &VProjectSupply::houseAmountDateChanged);
}

void VProjectSupply::setHouseAmountRemark(QString houseAmountRemark)
{
    VEntityList::set(this, m_houseAmountRemark, houseAmountRemark,
                     &VProjectSupply::houseAmountRemarkChanged);
}

void VProjectSupply::setSignMode(int signMode)
{
    VEntityList::set(this, m_signMode, signMode, &VProjectSupply::signModeChanged);
}

void VProjectSupply::setSignPersonName(QString signPersonName)
{
    VEntityList::set(this, m_signPersonName, signPersonName,
                     &VProjectSupply::signPersoNamenChanged);
}

void VProjectSupply::setSignDate(QDateTime signDate)
{
    VEntityList::set(this, m_signDate, signDate, &VProjectSupply::signDateChanged);
}

void VProjectSupply::setSignTotal(double signTotal)
{
    VEntityList::set(this, m_signTotal, signTotal, &VProjectSupply::signTotalChanged);
}

void VProjectSupply::setSignRemark(QString signRemark)
{
    VEntityList::set(this, m_signRemark, signRemark, &VProjectSupply::signRemarkChanged);
}

void VProjectSupply::setCreatePersonId(QString createPersonId)
{
    VEntityList::set(this, m_createPersonId, createPersonId,
                     &VProjectSupply::createPersonIdChanged);
}

void VProjectSupply::setCreateDate(QDateTime createDate)
{
    VEntityList::set(this, m_createDate, createDate, &VProjectSupply::createDateChanged);
}

void VProjectSupply::setDesignTotal(double designTotal)
{
    VEntityList::set(this, m_designTotal, designTotal, &VProjectSupply::designTotalChanged);
}

void VProjectSupply::setSoftOutfitTotal(double softOutfitTotal)
{
    VEntityList::set(this, m_softOutfitTotal, softOutfitTotal,
                     &VProjectSupply::softOutfitTotalChanged);
}

void VProjectSupply::setRecordDate(QDateTime recordDate)
{
    VEntityList::set(this, m_recordDate, recordDate, &VProjectSupply::recordDateChanged);
}

void VProjectSupply::setProjectSourceOrder(QString projectSourceOrder)
{
    VEntityList::set(this, m_projectSourceOrder, projectSourceOrder,
                     &VProjectSupply::projectSourceOrderChanged);
}

void VProjectSupply::setProjectSourceDate(QDateTime projectSourceDate)
{
    VEntityList::set(this, m_projectSourceDate, projectSourceDate,
                     &VProjectSupply::projectSourceDateChanged);
}

void VProjectSupply::setProjectSourceCost(double projectSourceCost)
{
    VEntityList::set(this, m_projectSourceCost, projectSourceCost,
                     &VProjectSupply::projectSourceCostChanged);
}

void VProjectSupply::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}

void VProjectSupply::setSignPersonId(QString signPersonId)
{
    if (!VEntityList::assign(m_signPersonId, signPersonId))
        return;
    emit signPersonIdChanged(signPersonId);
    // A person already set stays; signPerson announces nothing.
    if (!m_signPerson && !signPersonId.isEmpty())
        m_signPerson = VEntityPeer::find(signPersonId);
}
