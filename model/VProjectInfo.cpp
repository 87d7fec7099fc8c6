#include "VProjectInfo.h"

#include <QDebug>
#include <QJsonArray>
#include <QSet>
#include <functional>

#include "VCustomer.h"
#include "VDictionary.h"
#include "VEntityHost.h"
#include "VEntityList.h"
#include "VGroupMember.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VProjectGroup.h"
#include "VProjectMember.h"
#include "VProjectRecordUtils.h"
#include "VProjectSupply.h"
#include "VReadingReminder.h"
#include "VUtils.h"

namespace {
const QString kStateGroup = QStringLiteral("项目状态");

// Text after the two marker characters of an embedded JSON value, parsed.
QJsonObject embeddedObject(const QJsonObject& json, const char* key)
{
    const QString text = json.value(QLatin1String(key)).toString();
    return text.isEmpty() ? QJsonObject() : VUtils::toJsonObject(text.mid(2));
}
}  // namespace

VProjectInfo::VProjectInfo(QObject* parent) : VGroupInfo(parent, nullptr)
{
    // Readable from QML, which has no types of their own for them.
    qRegisterMetaType<VCustomer*>();
    qRegisterMetaType<VProjectSupply*>();
    setPeerType(Project);
    setMemberLoadState(3);
    m_customer = new VCustomer(this, this);
    m_projectSupply = new VProjectSupply(this, this);
    m_mainRoles = {{QStringLiteral("Onwer"), QStringLiteral("业主"), QString()},
                   {QStringLiteral("Tolvane"), QStringLiteral("设计师"), QString()},
                   {QStringLiteral("ProjectManager"), QStringLiteral("项目经理"), QString()},
                   {QStringLiteral("Supervision"), QStringLiteral("监理"), QString()},
                   {QStringLiteral("CustomerService"), QStringLiteral("客服"), QString()}};
}

void VProjectInfo::fillInfo(QJsonObject json)
{
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    auto has = [&json](const char* key) { return json.contains(QLatin1String(key)); };
    auto date = [&json](const char* key) {
        return VUtils::jsonToDateTime(json.value(QLatin1String(key)).toString());
    };

    VGroupInfo::fillInfo(json);
    setAddress(text("Address"));
    applyAccount(QLatin1Char('P') + text("IDNumber"));
    setIdNumber(text("IDNumber"));
    setBriefName(text("BriefName"));
    setCode(text("Code"));
    setProjectMode(number("ProjectMode"));
    setCompanyId(text("CompanyId"));
    setCompanyName(text("CompanyName"));
    setDepartmentId(text("DepartmentId"));
    setDepartmentName(text("DepartmentName"));
    setOwner(text("Owner"));
    setIntroducation(text("Introduction"));
    setBelongTo(has("IsCorporationProject") && number("IsCorporationProject") == 1 ? 2 : 1);
    // Without a loaded state group the server's state stays as it is, so that a
    // later save does not overwrite it with 0.
    const int state = number("State");
    VEntityHost* host = VEntityHost::instance();
    VDictionary* dictionary = host ? host->dictionary() : nullptr;
    if (dictionary && !dictionary->getGroup(kStateGroup).isEmpty())
        setState(dictionary->getValidValue(kStateGroup, state));
    else
        setState(state);
    setRemark(text("Remark"));
    setAttention(has("Attention") ? number("Attention") : 1);
    setArea(text("ProjectArea"));
    setProjectStyle(text("ProjectStyle"));
    setProjcetType(text("ProjectType"));
    setIsTop(number("IsTop"));
    setCanRemoveProject(number("CanRemoveProject") == 1);
    if (has("ContractStartDate"))
        setPactStartDate(date("ContractStartDate"));
    if (has("ContractHouseDate"))
        setPactCompletionDate(date("ContractHouseDate"));
    if (has("StartDate")) {
        if (VUtils::isNullJsonDate(text("StartDate")))
            setStartDate(createDate());
        else
            setStartDate(date("StartDate"));
    }
    if (has("CompletionDate"))
        setCompletionDate(date("CompletionDate"));
    if (has("GuaranteeEndDate"))
        setGuaranteeEndDate(date("GuaranteeEndDate"));
    setCityCode(text("CityCode"));
    setCityName(text("CityName"));
    setManagerUserId(text("ManagerUserId"));
    const QJsonObject params = embeddedObject(json, "Params");
    if (!params.isEmpty())
        fillMainRoles(params);
    if (has("Quote"))
        setQuote(json.value(QLatin1String("Quote")).toDouble());
    if (has("TextField1"))
        setStreet(text("TextField1"));
    if (has("IntFiled1"))
        setBuildingCount(number("IntFiled1"));
    if (has("IntFiled2"))
        setFamilyCount(static_cast<int>(json.value(QLatin1String("IntFiled2")).toDouble()));
    if (has("CustomerRegistration"))
        setCustomerRegistration(number("CustomerRegistration"));
    setHousingType(number("HousingType"));
    setFloor(number("Floor"));
    setDecorationType(number("DecorationType"));
    setPlatformModule(text("PlatformModule"));
    setOthersContact(text("OthersContact"));
    setOthersPhone(text("OthersPhone"));
    setShowDescription(number("ShowDescription"));
    if (has("CustomerId")) {
        if (m_customer)
            m_customer->fillInfo(json);
        if (m_projectSupply)
            m_projectSupply->fillInfo(json);
    }
    setConstructionNodeId(text("ConstructionNodeId"));
    setConstructionNodeTitle(text("ConstructionNodeTitle"));
    setConstructionNodeItemIndex(number("ConstructionNodeItemIndex"));
    if (!text("Authority").isEmpty()) {
        const QJsonObject authority = embeddedObject(json, "Authority");
        setIsShowNode(authority.value(QLatin1String("IsShowNode")).toInt());
        setIsModify(authority.value(QLatin1String("IsModify")).toInt());
    }
}

QJsonObject VProjectInfo::getJson(bool onlyState, bool isCreateLog)
{
    QJsonObject json;
    if (!id().isEmpty())
        json.insert(QStringLiteral("Id"), id());
    if (!onlyState) {
        json.insert(QStringLiteral("Name"), name());
        json.insert(QStringLiteral("Address"), address());
        json.insert(QStringLiteral("HousingType"), m_housingType);
        json.insert(QStringLiteral("Floor"), m_floor);
        json.insert(QStringLiteral("ProjectType"), m_projcetType);
        json.insert(QStringLiteral("ProjectArea"), m_area);
        json.insert(QStringLiteral("DecorationType"), m_decorationType);
        json.insert(QStringLiteral("ProjectMode"), m_projectMode);
        json.insert(QStringLiteral("ProjectStyle"), m_projectStyle);
        json.insert(QStringLiteral("Introduction"), m_introducation);
        json.insert(QStringLiteral("CityCode"), m_cityCode);
        json.insert(QStringLiteral("CityName"), m_cityName);
        json.insert(QStringLiteral("Code"), m_code);
        json.insert(QStringLiteral("ContractStartDate"), VUtils::dateTimeToJson(m_pactStartDate));
        json.insert(QStringLiteral("ContractHouseDate"),
                    VUtils::dateTimeToJson(m_pactCompletionDate));
        json.insert(QStringLiteral("StartDate"), VUtils::dateTimeToJson(m_startDate));
        json.insert(QStringLiteral("CompletionDate"), VUtils::dateTimeToJson(m_completionDate));
        json.insert(QStringLiteral("GuaranteeEndDate"), VUtils::dateTimeToJson(m_guaranteeEndDate));
        json.insert(QStringLiteral("CustomerRegistration"), m_customerRegistration);
        json.insert(QStringLiteral("CompanyId"), m_companyId);
        json.insert(QStringLiteral("DepartmentId"), m_departmentId);
        json.insert(QStringLiteral("Owner"), m_ownerName);
        json.insert(QStringLiteral("BelongTo"), m_belongTo);
        json.insert(QStringLiteral("Remark"), m_remark);
        json.insert(QStringLiteral("Quote"), m_quote);
        json.insert(QStringLiteral("TextField1"), m_street);
        json.insert(QStringLiteral("IntFiled1"), m_buildingCount);
        json.insert(QStringLiteral("IntFiled2"), m_familyCount);
        json.insert(QStringLiteral("OthersContact"), m_othersContact);
        json.insert(QStringLiteral("OthersPhone"), m_othersPhone);
        json.insert(QStringLiteral("ConstructionNodeId"), m_constructionNodeId);
        const QJsonObject roles = getMainRolesJson();
        if (!roles.isEmpty())
            json.insert(QStringLiteral("Params"),
                        QStringLiteral("@@%1").arg(VUtils::toJsonString(roles)));
    }
    json.insert(QStringLiteral("State"), m_state);
    if (isCreateLog)
        json.insert(QStringLiteral("IsCreateLog"), true);
    return json;
}

QJsonObject VProjectInfo::getEntities()
{
    auto suite = [](const char* entityName, const QJsonObject& row) {
        return QJsonObject{{QStringLiteral("EntityName"), QLatin1String(entityName)},
                           {QStringLiteral("Rows"), QJsonArray{row}}};
    };
    QJsonArray entities{suite("VProject", getJson(false, true))};
    if (m_customer)
        entities.append(suite("VCustomer", m_customer->getJson(true)));
    if (m_projectSupply)
        entities.append(suite("VProjectSupply", m_projectSupply->getJson(true)));
    return QJsonObject{{QStringLiteral("Entities"), entities}};
}

void VProjectInfo::fillMainRoles(QJsonObject params)
{
    if (params.isEmpty())
        return;
    for (VMainRole& role : m_mainRoles) {
        const QString value = params.value(role.code).toString();
        if (role.userId == value)
            continue;
        role.userId = value;
        emit mainRoleChanged(role.code, value);
    }
}

QJsonObject VProjectInfo::getMainRolesJson()
{
    QJsonObject json;
    for (const VMainRole& role : qAsConst(m_mainRoles))
        json.insert(role.code, role.userId);
    return json;
}

bool VProjectInfo::isHidden()
{
    if (m_attention == 0)
        return true;
    return m_projectSupply && m_projectSupply->signMode() == 1;
}

void VProjectInfo::resetHasRead()
{
    setHasRead(true);
}

void VProjectInfo::resetLiveAndMemoRead()
{
    setHasLiveRead(true);
    setHasMemoRead(true);
}

void VProjectInfo::resetReadingReminderCount()
{
    setReadingReminderCount(0);
}

VGroupMember* VProjectInfo::createMember()
{
    return new VProjectMember(this);
}

VGroupMember* VProjectInfo::addMember(QJsonObject json, int index)
{
    Q_UNUSED(json)
    Q_UNUSED(index)
    return nullptr;
}

VPeerInfo* VProjectInfo::managerUser() const
{
    return m_managerUser.data();
}
VCustomer* VProjectInfo::customer() const
{
    return m_customer.data();
}
VProjectSupply* VProjectInfo::projectSupply() const
{
    return m_projectSupply.data();
}
int VProjectInfo::mainRoleCount() const
{
    return m_mainRoles.count();
}
QList<VMainRole> VProjectInfo::mainRoles() const
{
    return m_mainRoles;
}

void VProjectInfo::setAttention(int attention)
{
    if (VEntityList::assign(m_attention, attention))
        emit attentionChanged(attention, id());
}

void VProjectInfo::setManagerUserId(QString managerUserId)
{
    if (!VEntityList::assign(m_managerUserId, managerUserId))
        return;
    emit managerUserIdChanged(managerUserId);
    if (VPeerInfo* peer = VEntityPeer::find(managerUserId))
        setManagerUser(peer);
}

void VProjectInfo::setManagerUser(VPeerInfo* managerUser)
{
    if (m_managerUser.data() == managerUser)
        return;
    m_managerUser = managerUser;
    emit managerUserChanged(managerUser);
}

void VProjectInfo::setCustomer(VCustomer* customer)
{
    if (m_customer.data() == customer)
        return;
    m_customer = customer;
    emit customerChanged(customer);
}

void VProjectInfo::setProjectSupply(VProjectSupply* projectSupply)
{
    if (m_projectSupply.data() == projectSupply)
        return;
    m_projectSupply = projectSupply;
    emit projectSupplyChanged(projectSupply);
}

QString VProjectInfo::getMainRoleCode(int index)
{
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).code : QString();
}

QString VProjectInfo::getMainRoleName(int index)
{
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).name : QString();
}

QString VProjectInfo::getMainRoleUserId(int index)
{
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).userId : QString();
}

int VProjectInfo::findMainRole(QString code)
{
    for (int i = 0; i < m_mainRoles.count(); ++i) {
        if (m_mainRoles.at(i).code == code)
            return i;
    }
    return -1;
}

QString VProjectInfo::getMainRoleName(QString code)
{
    return getMainRoleName(findMainRole(code));
}

QString VProjectInfo::getMainRoleUserId(QString code)
{
    return code.isEmpty() ? QString() : getMainRoleUserId(findMainRole(code));
}

void VProjectInfo::setMainRoleUserId(QString code, QString peerId)
{
    const int index = findMainRole(code);
    if (index < 0 || m_mainRoles.at(index).userId == peerId)
        return;
    m_mainRoles[index].userId = peerId;
    emit mainRoleChanged(code, peerId);
}

void VProjectInfo::emitEditFinished()
{
    emit editFinished();
}

QString VProjectInfo::idNumber() const
{
    return m_idNumber;
}
QString VProjectInfo::briefName() const
{
    return m_briefName;
}
QString VProjectInfo::code() const
{
    return m_code;
}
QString VProjectInfo::projcetType() const
{
    return m_projcetType;
}
int VProjectInfo::projectMode() const
{
    return m_projectMode;
}
QString VProjectInfo::projectStyle() const
{
    return m_projectStyle;
}
QString VProjectInfo::companyId() const
{
    return m_companyId;
}
QString VProjectInfo::companyName() const
{
    return m_companyName;
}
QString VProjectInfo::owner() const
{
    return m_ownerName;
}
QString VProjectInfo::area() const
{
    return m_area;
}
QString VProjectInfo::introducation() const
{
    return m_introducation;
}
int VProjectInfo::belongTo() const
{
    return m_belongTo;
}
int VProjectInfo::state() const
{
    return m_state;
}
QString VProjectInfo::remark() const
{
    return m_remark;
}
int VProjectInfo::attention() const
{
    return m_attention;
}
int VProjectInfo::groupLoadState() const
{
    return m_groupLoadState;
}
int VProjectInfo::isTop() const
{
    return m_isTop;
}
QDateTime VProjectInfo::startDate() const
{
    return m_startDate;
}
QDateTime VProjectInfo::completionDate() const
{
    return m_completionDate;
}
QDateTime VProjectInfo::pactStartDate() const
{
    return m_pactStartDate;
}
QDateTime VProjectInfo::pactCompletionDate() const
{
    return m_pactCompletionDate;
}
QDateTime VProjectInfo::guaranteeEndDate() const
{
    return m_guaranteeEndDate;
}
QString VProjectInfo::cityCode() const
{
    return m_cityCode;
}
QString VProjectInfo::cityName() const
{
    return m_cityName;
}
QString VProjectInfo::managerUserId() const
{
    return m_managerUserId;
}
double VProjectInfo::quote() const
{
    return m_quote;
}
QString VProjectInfo::street() const
{
    return m_street;
}
int VProjectInfo::buildingCount() const
{
    return m_buildingCount;
}
int VProjectInfo::familyCount() const
{
    return m_familyCount;
}
int VProjectInfo::memoLoadState() const
{
    return m_memoLoadState;
}
int VProjectInfo::liveLoadState() const
{
    return m_liveLoadState;
}
int VProjectInfo::customerRegistration() const
{
    return m_customerRegistration;
}
int VProjectInfo::housingType() const
{
    return m_housingType;
}
int VProjectInfo::floor() const
{
    return m_floor;
}
int VProjectInfo::decorationType() const
{
    return m_decorationType;
}
int VProjectInfo::memberType() const
{
    return m_memberType;
}
QString VProjectInfo::platformModule() const
{
    return m_platformModule;
}
int VProjectInfo::readingReminderCount() const
{
    return m_readingReminderCount;
}
bool VProjectInfo::hasMemoRead() const
{
    return m_hasMemoRead;
}
bool VProjectInfo::hasLiveRead() const
{
    return m_hasLiveRead;
}
bool VProjectInfo::hasRead() const
{
    return m_hasRead;
}
bool VProjectInfo::readingReminderLoaded() const
{
    return m_readingReminderLoaded;
}
bool VProjectInfo::readedReminderLoaded() const
{
    return m_readedReminderLoaded;
}
QString VProjectInfo::departmentId() const
{
    return m_departmentId;
}
QString VProjectInfo::departmentName() const
{
    return m_departmentName;
}
bool VProjectInfo::canRemoveProject() const
{
    return m_canRemoveProject;
}
QString VProjectInfo::othersContact() const
{
    return m_othersContact;
}
QString VProjectInfo::othersPhone() const
{
    return m_othersPhone;
}
int VProjectInfo::showDescription() const
{
    return m_showDescription;
}
QString VProjectInfo::constructionNodeId() const
{
    return m_constructionNodeId;
}
QString VProjectInfo::constructionNodeTitle() const
{
    return m_constructionNodeTitle;
}
int VProjectInfo::constructionNodeItemIndex() const
{
    return m_constructionNodeItemIndex;
}
int VProjectInfo::isShowNode() const
{
    return m_isShowNode;
}
int VProjectInfo::isModify() const
{
    return m_isModify;
}

void VProjectInfo::setIdNumber(QString idNumber)
{
    VEntityList::set(this, m_idNumber, idNumber, &VProjectInfo::idNumberChanged);
}

void VProjectInfo::setBriefName(QString briefName)
{
    VEntityList::set(this, m_briefName, briefName, &VProjectInfo::briefNameChanged);
}

void VProjectInfo::setCode(QString code)
{
    VEntityList::set(this, m_code, code, &VProjectInfo::codeChanged);
}

void VProjectInfo::setProjcetType(QString projcetType)
{
    VEntityList::set(this, m_projcetType, projcetType, &VProjectInfo::projcetTypeChanged);
}

void VProjectInfo::setProjectMode(int projectMode)
{
    VEntityList::set(this, m_projectMode, projectMode, &VProjectInfo::projectModeChanged);
}

void VProjectInfo::setProjectStyle(QString projectStyle)
{
    VEntityList::set(this, m_projectStyle, projectStyle, &VProjectInfo::projectStyleChanged);
}

void VProjectInfo::setCompanyId(QString companyId)
{
    VEntityList::set(this, m_companyId, companyId, &VProjectInfo::companyIdChanged);
}

void VProjectInfo::setCompanyName(QString companyName)
{
    VEntityList::set(this, m_companyName, companyName, &VProjectInfo::companyNameChanged);
}

void VProjectInfo::setOwner(QString owner)
{
    VEntityList::set(this, m_ownerName, owner, &VProjectInfo::ownerChanged);
}

void VProjectInfo::setArea(QString area)
{
    VEntityList::set(this, m_area, area, &VProjectInfo::areaChanged);
}

void VProjectInfo::setIntroducation(QString introducation)
{
    VEntityList::set(this, m_introducation, introducation, &VProjectInfo::introducationChanged);
}

void VProjectInfo::setBelongTo(int belongTo)
{
    VEntityList::set(this, m_belongTo, belongTo, &VProjectInfo::belongToChanged);
}

void VProjectInfo::setState(int state)
{
    VEntityList::set(this, m_state, state, &VProjectInfo::stateChanged);
}

void VProjectInfo::setRemark(QString remark)
{
    VEntityList::set(this, m_remark, remark, &VProjectInfo::remarkChanged);
}

void VProjectInfo::setGroupLoadState(int groupLoadState)
{
    VEntityList::set(this, m_groupLoadState, groupLoadState, &VProjectInfo::groupLoadStateChanged);
}

void VProjectInfo::setIsTop(int isTop)
{
    VEntityList::set(this, m_isTop, isTop, &VProjectInfo::isTopChanged);
}

void VProjectInfo::setStartDate(QDateTime startDate)
{
    VEntityList::set(this, m_startDate, startDate, &VProjectInfo::startDateChanged);
}

void VProjectInfo::setCompletionDate(QDateTime completionDate)
{
    VEntityList::set(this, m_completionDate, completionDate, &VProjectInfo::completionDateChanged);
}

void VProjectInfo::setPactStartDate(QDateTime pactStartDate)
{
    VEntityList::set(this, m_pactStartDate, pactStartDate, &VProjectInfo::pactStartDateChanged);
}

void VProjectInfo::setPactCompletionDate(QDateTime pactCompletionDate)
{
    VEntityList::set(this, m_pactCompletionDate, pactCompletionDate,
                     &VProjectInfo::pactCompletionDateChanged);
}

void VProjectInfo::setGuaranteeEndDate(QDateTime guaranteeEndDate)
{
    VEntityList::set(this, m_guaranteeEndDate, guaranteeEndDate,
                     &VProjectInfo::guaranteeEndDateChanged);
}

void VProjectInfo::setCityCode(QString cityCode)
{
    VEntityList::set(this, m_cityCode, cityCode, &VProjectInfo::cityCodeChanged);
}

void VProjectInfo::setCityName(QString cityName)
{
    VEntityList::set(this, m_cityName, cityName, &VProjectInfo::cityNameChanged);
}

void VProjectInfo::setQuote(double quote)
{
    VEntityList::set(this, m_quote, quote, &VProjectInfo::quoteChanged);
}

void VProjectInfo::setStreet(QString street)
{
    VEntityList::set(this, m_street, street, &VProjectInfo::streetChanged);
}

void VProjectInfo::setBuildingCount(int buildingCount)
{
    VEntityList::set(this, m_buildingCount, buildingCount, &VProjectInfo::buildingCountChanged);
}

void VProjectInfo::setFamilyCount(int familyCount)
{
    VEntityList::set(this, m_familyCount, familyCount, &VProjectInfo::familyCountChanged);
}

void VProjectInfo::setMemoLoadState(int memoLoadState)
{
    VEntityList::set(this, m_memoLoadState, memoLoadState, &VProjectInfo::memoLoadStateChanged);
}

void VProjectInfo::setLiveLoadState(int liveLoadState)
{
    VEntityList::set(this, m_liveLoadState, liveLoadState, &VProjectInfo::liveLoadStateChanged);
}

void VProjectInfo::setCustomerRegistration(int customerRegistration)
{
    VEntityList::set(this, m_customerRegistration, customerRegistration,
                     &VProjectInfo::customerRegistrationChanged);
}

void VProjectInfo::setHousingType(int housingType)
{
    VEntityList::set(this, m_housingType, housingType, &VProjectInfo::housingTypeChanged);
}

void VProjectInfo::setFloor(int floor)
{
    VEntityList::set(this, m_floor, floor, &VProjectInfo::floorChanged);
}

void VProjectInfo::setDecorationType(int decorationType)
{
    VEntityList::set(this, m_decorationType, decorationType, &VProjectInfo::decorationTypeChanged);
}

void VProjectInfo::setMemberType(int memberType)
{
    VEntityList::set(this, m_memberType, memberType, &VProjectInfo::memberTypeChanged);
}

void VProjectInfo::setPlatformModule(QString platformModule)
{
    VEntityList::set(this, m_platformModule, platformModule, &VProjectInfo::platformModuleChanged);
}

void VProjectInfo::setReadingReminderCount(int readingReminderCount)
{
    VEntityList::set(this, m_readingReminderCount, readingReminderCount,
                     &VProjectInfo::readingReminderCountChanged);
}

void VProjectInfo::setHasMemoRead(bool hasMemoRead)
{
    VEntityList::set(this, m_hasMemoRead, hasMemoRead, &VProjectInfo::hasMemoReadChanged);
}

void VProjectInfo::setHasLiveRead(bool hasLiveRead)
{
    VEntityList::set(this, m_hasLiveRead, hasLiveRead, &VProjectInfo::hasLiveReadChanged);
}

void VProjectInfo::setHasRead(bool hasRead)
{
    VEntityList::set(this, m_hasRead, hasRead, &VProjectInfo::hasReadChanged);
}

void VProjectInfo::setReadingReminderLoaded(bool readingReminderLoaded)
{
    VEntityList::set(this, m_readingReminderLoaded, readingReminderLoaded,
                     &VProjectInfo::readingReminderLoadedChanged);
}

void VProjectInfo::setReadedReminderLoaded(bool readedReminderLoaded)
{
    VEntityList::set(this, m_readedReminderLoaded, readedReminderLoaded,
                     &VProjectInfo::readedReminderLoadedChanged);
}

void VProjectInfo::setDepartmentId(QString departmentId)
{
    VEntityList::set(this, m_departmentId, departmentId, &VProjectInfo::departmentIdChanged);
}

void VProjectInfo::setDepartmentName(QString departmentName)
{
    VEntityList::set(this, m_departmentName, departmentName, &VProjectInfo::departmentNameChanged);
}

void VProjectInfo::setCanRemoveProject(bool canRemoveProject)
{
    VEntityList::set(this, m_canRemoveProject, canRemoveProject,
                     &VProjectInfo::canRemoveProjectChanged);
}

void VProjectInfo::setOthersContact(QString othersContact)
{
    VEntityList::set(this, m_othersContact, othersContact, &VProjectInfo::othersContactChanged);
}

void VProjectInfo::setOthersPhone(QString othersPhone)
{
    VEntityList::set(this, m_othersPhone, othersPhone, &VProjectInfo::othersPhoneChanged);
}

void VProjectInfo::setShowDescription(int showDescription)
{
    VEntityList::set(this, m_showDescription, showDescription,
                     &VProjectInfo::showDescriptionChanged);
}

void VProjectInfo::setConstructionNodeId(QString constructionNodeId)
{
    VEntityList::set(this, m_constructionNodeId, constructionNodeId,
                     &VProjectInfo::constructionNodeIdChanged);
}

void VProjectInfo::setConstructionNodeTitle(QString constructionNodeTitle)
{
    VEntityList::set(this, m_constructionNodeTitle, constructionNodeTitle,
                     &VProjectInfo::constructionNodeTitleChanged);
}

void VProjectInfo::setConstructionNodeItemIndex(int constructionNodeItemIndex)
{
    VEntityList::set(this, m_constructionNodeItemIndex, constructionNodeItemIndex,
                     &VProjectInfo::constructionNodeItemIndexChanged);
}

void VProjectInfo::setIsShowNode(int isShowNode)
{
    VEntityList::set(this, m_isShowNode, isShowNode, &VProjectInfo::isShowNodeChanged);
}

void VProjectInfo::setIsModify(int isModify)
{
    VEntityList::set(this, m_isModify, isModify, &VProjectInfo::isModifyChanged);
}

// ---- collections

int VProjectInfo::projectGroupCount() const
{
    return m_projectGroups.count();
}
int VProjectInfo::memoCount() const
{
    return m_memos.count();
}
int VProjectInfo::liveCount() const
{
    return m_lives.count();
}

int VProjectInfo::projectFileCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->fileCount();
    return sum;
}

int VProjectInfo::projectSignCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->signCount();
    return sum;
}

int VProjectInfo::projectPostCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->postCount();
    return sum;
}

int VProjectInfo::projectPostThumbCount() const
{
    int sum = 0;
    for (VMemoInfo* memo : m_memos)
        sum += memo->thumbCount();
    return sum;
}

QList<VProjectGroup*>& VProjectInfo::projectGroups()
{
    return m_projectGroups;
}

// -- project groups

void VProjectInfo::addProjectGroup(VProjectGroup* projectGroup, int index)
{
    insertProjectGroup(index, projectGroup);
}

void VProjectInfo::addProjectGroup(VProjectGroup* projectGroup)
{
    insertProjectGroup(-1, projectGroup);
}

VProjectGroup* VProjectInfo::addProjectGroup(QJsonObject json, int index)
{
    const QString id = json.value(QLatin1String("Id")).toString();
    if (VProjectGroup* group = m_projectGroupsById.value(id)) {
        group->fillInfo(json);
        if (index >= 0 && index < m_projectGroups.count()) {
            const int from = VEntityList::move(m_projectGroups, group, index);
            if (from >= 0)
                emit projectGroupMove(from, index);
        }
        return group;
    }
    auto* group = new VProjectGroup(this, this);
    group->setLoginAccount(loginAccount());
    group->setId(id);
    group->fillInfo(json);
    insertProjectGroup(index, group);
    return group;
}

VProjectGroup* VProjectInfo::addProjectGroup(QJsonObject json)
{
    return addProjectGroup(json, -1);
}

VProjectGroup* VProjectInfo::getProjectGroup(int index)
{
    return VEntityList::at(m_projectGroups, index);
}

VProjectGroup* VProjectInfo::getProjectGroupById(QString id)
{
    return m_projectGroupsById.value(id);
}

void VProjectInfo::insertProjectGroup(int index, VProjectGroup* projectGroup)
{
    if (!projectGroup)
        return;
    if (!projectGroup->owner())
        projectGroup->setOwner(this);
    VEntityList::insert(m_projectGroups, index, projectGroup);
    m_projectGroupsById.insert(projectGroup->id(), projectGroup);
    emit projectGroupCountChanged(m_projectGroups.count());
    emit projectGroupIncrease(index, projectGroup);
}

void VProjectInfo::removeProjectGroup(VProjectGroup* projectGroup)
{
    if (!projectGroup)
        return;
    if (m_projectGroupsById.value(projectGroup->id()) == projectGroup)
        m_projectGroupsById.remove(projectGroup->id());
    const int position = VEntityList::take(m_projectGroups, projectGroup);
    projectGroup->deleteLater();
    emit projectGroupCountChanged(m_projectGroups.count());
    emit projectGroupReduce(position);
}

void VProjectInfo::removeProjectGroupById(QString id)
{
    if (VProjectGroup* group = m_projectGroupsById.value(id))
        removeProjectGroup(group);
}

void VProjectInfo::clearProjectGroups()
{
    if (m_projectGroups.isEmpty())
        return;
    while (!m_projectGroups.isEmpty())
        m_projectGroups.takeFirst()->deleteLater();
    m_projectGroupsById.clear();
    emit projectGroupCountChanged(0);
    emit projectGroupClear();
}

void VProjectInfo::moveProjectGroup(VProjectGroup* projectGroup, int pos)
{
    const int from = VEntityList::move(m_projectGroups, projectGroup, pos);
    if (from >= 0)
        emit projectGroupMove(from, pos);
}

// -- people through the project groups

QString VProjectInfo::getMemberName(QString peerId)
{
    if (groupLoadState() != 3) {
        if (VEntityHost* host = VEntityHost::instance())
            host->refreshProjectGroupList(this);
        return QString();
    }
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            return member->name();
    }
    return QString();
}

QString VProjectInfo::getMemberRemarkName(QString peerId)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            return member->remarkName();
    }
    return QString();
}

int VProjectInfo::getMemberRole(QString peerId)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (auto* member = qobject_cast<VProjectMember*>(group->getMemberById(peerId)))
            return member->role();
    }
    return 0;
}

void VProjectInfo::setMemberRemarkName(QString peerId, QString remarkName)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(peerId))
            member->setRemarkName(remarkName);
    }
}

void VProjectInfo::setMemberRole(QString peerId, int role)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (auto* member = qobject_cast<VProjectMember*>(group->getMemberById(peerId)))
            member->setRole(role);
    }
}

VPeerInfo* VProjectInfo::getPeerById(QString id)
{
    for (VProjectGroup* group : m_projectGroups) {
        if (VGroupMember* member = group->getMemberById(id))
            return member->peer();
    }
    return nullptr;
}

bool VProjectInfo::groupLoaded()
{
    return groupLoadState() == 3;
}

// -- memos and lives

template <typename T>
struct VProjectInfo::RecordHooks
{
    std::function<void(int)> count;
    std::function<void(int, T*)> increase;
    std::function<void(int)> reduce;
    std::function<void(int, int)> move;
    std::function<void()> clear;
    std::function<void(int)> loaded;
    std::function<void()> setLoaded;
    std::function<void()> loadMore;
    const char* where;
    const char* loadMoreText;
    const char* listName;
};

VProjectInfo::RecordHooks<VMemoInfo> VProjectInfo::memoHooks()
{
    RecordHooks<VMemoInfo> h;
    h.count = [this](int n) { emit memoCountChanged(n); };
    h.increase = [this](int i, VMemoInfo* m) { emit memoIncrease(i, m); };
    h.reduce = [this](int i) { emit memoReduce(i); };
    h.move = [this](int a, int b) { emit memoMove(a, b); };
    h.clear = [this]() { emit memoClear(); };
    h.loaded = [this](int n) { emit memoLoaded(n); };
    h.setLoaded = [this]() { setMemoLoadState(3); };
    h.loadMore = [this]() { emit loadMoreMemo(); };
    h.where = "VProjectInfo::getNextMemoInfo";
    h.loadMoreText = "在倒数第二条备忘记录时，加载更多的备忘录";
    h.listName = "mMemoInfoList.size()";
    return h;
}

VProjectInfo::RecordHooks<VLiveInfo> VProjectInfo::liveHooks()
{
    RecordHooks<VLiveInfo> h;
    h.count = [this](int n) { emit liveCountChanged(n); };
    h.increase = [this](int i, VLiveInfo* m) { emit liveIncrease(i, m); };
    h.reduce = [this](int i) { emit liveReduce(i); };
    h.move = [this](int a, int b) { emit liveMove(a, b); };
    h.clear = [this]() { emit liveClear(); };
    h.loaded = [this](int n) { emit liveLoaded(n); };
    h.setLoaded = [this]() { setLiveLoadState(3); };
    h.loadMore = [this]() { emit loadMoreLive(); };
    h.where = "VProjectInfo::getNextLiveInfo";
    h.loadMoreText = "在倒数第二条工地记录时，加载更多的工地记录";
    h.listName = "mLiveInfoList.size()";
    return h;
}

template <typename T>
void VProjectInfo::insertRecord(QList<T*>& list, QHash<QString, T*>& map, int index, T* info,
                                const RecordHooks<T>& hooks)
{
    if (!info)
        return;
    VEntityList::insert(list, index, info);
    map.insert(info->id(), info);
    hooks.count(list.count());
    hooks.increase(index, info);
}

template <typename T>
void VProjectInfo::removeRecord(QList<T*>& list, QHash<QString, T*>& map, T* info,
                                const RecordHooks<T>& hooks)
{
    if (!info || !map.contains(info->id()))
        return;
    map.remove(info->id());
    const int position = VEntityList::take(list, info);
    if (position >= 0) {
        hooks.count(list.count());
        hooks.reduce(position);
    }
    info->clear();
    info->deleteLater();
}

template <typename T>
void VProjectInfo::clearRecords(QList<T*>& list, QHash<QString, T*>& map,
                                const RecordHooks<T>& hooks)
{
    while (!list.isEmpty()) {
        T* info = list.last();
        if (map.value(info->id()) == info) {
            removeRecord(list, map, map.value(info->id()), hooks);
            continue;
        }
        // Not (or no longer) in the id map: taken out the same way.
        list.removeLast();
        hooks.count(list.count());
        hooks.reduce(list.count());
        info->clear();
        info->deleteLater();
    }
    for (T* info : map)
        info->deleteLater();
    map.clear();
    list.clear();
    hooks.count(0);
    hooks.clear();
}

template <typename T>
void VProjectInfo::fillRecords(QList<T*>& list, QHash<QString, T*>& map, const QJsonObject& json,
                               bool refreshAll, const RecordHooks<T>& hooks)
{
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    if (rows.isEmpty()) {
        if (refreshAll)
            clearRecords(list, map, hooks);
        hooks.loaded(0);
        return;
    }
    QSet<QString> stale;
    if (refreshAll) {
        for (T* info : list)
            stale.insert(info->id());
    }
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toString();
        if (T* info = map.value(id)) {
            info->fillInfo(row);
            stale.remove(id);
            continue;
        }
        auto* info = new T(this, this);
        info->fillInfo(row);
        const int index = VUtils::binarySearchIndex(
            list, info, [](T* a, T* b) { return compareProjectRecordsByCreateDate(a, b); });
        insertRecord(list, map, index, info, hooks);
    }
    // A page merged into a long list must not walk the whole list.
    for (int p = list.count() - 1; p >= 0 && !stale.isEmpty(); --p) {
        T* info = list.at(p);
        if (stale.remove(info->id()))
            removeRecord(list, map, map.value(info->id()), hooks);
    }
    hooks.setLoaded();
    hooks.loaded(rows.count());
}

template <typename T>
T* VProjectInfo::nextRecord(QList<T*>& list, const QString& id, const RecordHooks<T>& hooks)
{
    int i = -1;
    for (int k = 0; k < list.count(); ++k) {
        if (list.at(k)->id() == id) {
            i = k;
            break;
        }
    }
    if (i < 0 || i == list.count() - 1)
        return nullptr;
    if (i + 2 == list.count()) {
        qDebug() << hooks.where << hooks.loadMoreText << "idx" << i << hooks.listName
                 << list.count();
        hooks.loadMore();
    }
    return list.at(i + 1);
}

QList<VMemoInfo*>* VProjectInfo::getMemoList()
{
    return &m_memos;
}
QList<VLiveInfo*>* VProjectInfo::getLiveList()
{
    return &m_lives;
}

VMemoInfo* VProjectInfo::createMemo()
{
    auto* memo = new VMemoInfo(this, this);
    memo->setId(VUtils::createUuid());
    m_memosById.insert(memo->id(), memo);
    return memo;
}

VLiveInfo* VProjectInfo::createLive()
{
    auto* live = new VLiveInfo(this, this);
    live->setId(VUtils::createUuid());
    m_livesById.insert(live->id(), live);
    return live;
}

void VProjectInfo::addMemo(VMemoInfo* info, int index)
{
    insertMemo(index, info);
}
void VProjectInfo::addMemo(VMemoInfo* info)
{
    insertMemo(-1, info);
}
void VProjectInfo::addLive(VLiveInfo* info, int index)
{
    insertLive(index, info);
}
void VProjectInfo::addLive(VLiveInfo* info)
{
    insertLive(-1, info);
}
VMemoInfo* VProjectInfo::getMemoById(QString id)
{
    return m_memosById.value(id);
}
VLiveInfo* VProjectInfo::getLiveById(QString id)
{
    return m_livesById.value(id);
}
VMemoInfo* VProjectInfo::getMemo(int index)
{
    return VEntityList::at(m_memos, index);
}
VLiveInfo* VProjectInfo::getLive(int index)
{
    return VEntityList::at(m_lives, index);
}

int VProjectInfo::getIndexByMemoId(QString id)
{
    for (int i = 0; i < m_memos.count(); ++i) {
        if (m_memos.at(i)->id() == id)
            return i;
    }
    return -1;
}

int VProjectInfo::getIndexByLiveId(QString id)
{
    for (int i = 0; i < m_lives.count(); ++i) {
        if (m_lives.at(i)->id() == id)
            return i;
    }
    return -1;
}

void VProjectInfo::insertMemo(int index, VMemoInfo* info)
{
    insertRecord(m_memos, m_memosById, index, info, memoHooks());
}

void VProjectInfo::insertLive(int index, VLiveInfo* info)
{
    insertRecord(m_lives, m_livesById, index, info, liveHooks());
}

void VProjectInfo::removeMemo(VMemoInfo* info)
{
    removeRecord(m_memos, m_memosById, info, memoHooks());
}

void VProjectInfo::removeLive(VLiveInfo* info)
{
    removeRecord(m_lives, m_livesById, info, liveHooks());
}

void VProjectInfo::removeMemoById(QString id)
{
    if (VMemoInfo* info = m_memosById.value(id))
        removeMemo(info);
}

void VProjectInfo::removeLiveById(QString id)
{
    if (VLiveInfo* info = m_livesById.value(id))
        removeLive(info);
}

void VProjectInfo::clearMemos()
{
    clearRecords(m_memos, m_memosById, memoHooks());
}
void VProjectInfo::clearLives()
{
    clearRecords(m_lives, m_livesById, liveHooks());
}

void VProjectInfo::moveMemo(VMemoInfo* info, int pos)
{
    if (!info)
        return;
    const int from = VEntityList::move(m_memos, info, pos);
    if (from >= 0)
        emit memoMove(from, pos);
}

void VProjectInfo::moveLive(VLiveInfo* info, int pos)
{
    if (!info)
        return;
    const int from = VEntityList::move(m_lives, info, pos);
    if (from >= 0)
        emit liveMove(from, pos);
}

bool VProjectInfo::hasPrevMemoInfo(QString id)
{
    VMemoInfo* info = m_memosById.value(id);
    return info && (m_memos.isEmpty() || m_memos.first() != info);
}

bool VProjectInfo::hasNextMemoInfo(QString id)
{
    VMemoInfo* info = m_memosById.value(id);
    return info && (m_memos.isEmpty() || m_memos.last() != info);
}

bool VProjectInfo::hasPrevLiveInfo(QString id)
{
    VLiveInfo* info = m_livesById.value(id);
    return info && (m_lives.isEmpty() || m_lives.first() != info);
}

bool VProjectInfo::hasNextLiveInfo(QString id)
{
    VLiveInfo* info = m_livesById.value(id);
    return info && (m_lives.isEmpty() || m_lives.last() != info);
}

VMemoInfo* VProjectInfo::getPrevMemoInfo(QString id)
{
    const int i = getIndexByMemoId(id);
    return i <= 0 ? nullptr : m_memos.at(i - 1);
}

VMemoInfo* VProjectInfo::getNextMemoInfo(QString id)
{
    return nextRecord(m_memos, id, memoHooks());
}

VLiveInfo* VProjectInfo::getPrevLiveInfo(QString id)
{
    const int i = getIndexByLiveId(id);
    return i <= 0 ? nullptr : m_lives.at(i - 1);
}

VLiveInfo* VProjectInfo::getNextLiveInfo(QString id)
{
    return nextRecord(m_lives, id, liveHooks());
}

void VProjectInfo::fillMemos(QJsonObject json, bool refreshAll)
{
    fillRecords(m_memos, m_memosById, json, refreshAll, memoHooks());
}

void VProjectInfo::fillLives(QJsonObject json, bool refreshAll)
{
    fillRecords(m_lives, m_livesById, json, refreshAll, liveHooks());
}

void VProjectInfo::deleteMemosAndLivesByProjectGroup(QString projectGroupId)
{
    for (int i = m_memos.count() - 1; i >= 0; --i) {
        if (m_memos.at(i)->projectGroupId() == projectGroupId)
            removeMemo(m_memos.at(i));
    }
    for (int i = m_lives.count() - 1; i >= 0; --i) {
        if (m_lives.at(i)->projectGroupId() == projectGroupId)
            removeLive(m_lives.at(i));
    }
}

// -- reading reminders

VReadingReminder* VProjectInfo::getReadingReminderById(QString id)
{
    return m_readingRemindersById.value(id);
}

VReadingReminder* VProjectInfo::getReadedReminderById(QString id)
{
    return m_readedRemindersById.value(id);
}

VReadingReminder* VProjectInfo::getReadingReminder(int index)
{
    return VEntityList::at(m_readingReminders, index);
}

VReadingReminder* VProjectInfo::getReadedReminder(int index)
{
    return VEntityList::at(m_readedReminders, index);
}

int VProjectInfo::getReadingReminderCount()
{
    return m_readingReminders.count();
}
int VProjectInfo::getReadedReminderCount()
{
    return m_readedReminders.count();
}

void VProjectInfo::mergeReminders(const QJsonObject& json, bool read)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Data")))
        return;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (!data.contains(QLatin1String("Rows")))
        return;
    QList<VReadingReminder*>& list = read ? m_readedReminders : m_readingReminders;
    QHash<QString, VReadingReminder*>& map = read ? m_readedRemindersById : m_readingRemindersById;
    QSet<QString> stale;
    for (VReadingReminder* reminder : list)
        stale.insert(reminder->id());
    for (const QJsonValue& value : data.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toString();
        if (VReadingReminder* reminder = map.value(id)) {
            reminder->fillInfo(row);
            stale.remove(id);
            continue;
        }
        auto* reminder = new VReadingReminder(this);
        reminder->fillInfo(row);
        if (read) {
            insertReadedReminder(
                reminder,
                VUtils::binarySearchIndex(list, reminder, compareReadingRemindersByCreateDate));
        } else {
            list.append(reminder);
            map.insert(reminder->id(), reminder);
            emit readingReminderListCountChanged(list.count());
            emit readingReminderIncrease(list.count() - 1, reminder);
        }
    }
    for (const QString& id : stale) {
        if (read)
            removeReadedReminder(map.value(id));
        else
            removeReadingReminder(map.value(id));
    }
    if (read)
        setReadedReminderLoaded(true);
    else
        setReadingReminderLoaded(true);
}

void VProjectInfo::fillReadingReminders(QJsonObject json)
{
    mergeReminders(json, false);
}

void VProjectInfo::fillReadedReminders(QJsonObject json)
{
    mergeReminders(json, true);
}

void VProjectInfo::insertReadedReminder(VReadingReminder* reminder, int index)
{
    if (!reminder)
        return;
    VEntityList::insert(m_readedReminders, index, reminder);
    m_readedRemindersById.insert(reminder->id(), reminder);
    emit readedReminderListCountChanged(m_readedReminders.count());
    emit readedReminderIncrease(m_readedReminders.indexOf(reminder), reminder);
}

void VProjectInfo::removeReadingReminder(VReadingReminder* reminder)
{
    if (!reminder || !m_readingRemindersById.contains(reminder->id()))
        return;
    m_readingRemindersById.remove(reminder->id());
    const int position = VEntityList::take(m_readingReminders, reminder);
    if (position >= 0) {
        emit readingReminderListCountChanged(m_readingReminders.count());
        emit readingReminderReduce(position);
    }
    reminder->deleteLater();
}

void VProjectInfo::removeReadedReminder(VReadingReminder* reminder)
{
    if (!reminder || !m_readedRemindersById.contains(reminder->id()))
        return;
    m_readedRemindersById.remove(reminder->id());
    const int position = VEntityList::take(m_readedReminders, reminder);
    if (position >= 0) {
        emit readedReminderListCountChanged(m_readedReminders.count());
        emit readedReminderReduce(position);
    }
    reminder->deleteLater();
}

void VProjectInfo::clearReadingReminderList()
{
    setReadingReminderLoaded(false);
    m_readingRemindersById.clear();
    while (!m_readingReminders.isEmpty())
        m_garbageReminders.append(m_readingReminders.takeLast());
}

void VProjectInfo::clearGarbageList()
{
    while (!m_garbageReminders.isEmpty())
        m_garbageReminders.takeLast()->deleteLater();
}
