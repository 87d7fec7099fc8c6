/*
 * Holds one project's data and moves it between server JSON and properties. fillInfo runs the base
 * class, passes each value to a setter and shares the same object with the customer and supply
 * parts; getJson and getEntities build the rows for saving. Main roles live in a fixed list whose
 * codes double as JSON keys, so loading, saving and lookup depend on the same spelling. The load
 * states and read flags declared by this class stay in memory: its fillInfo and getJson do not
 * touch them.
 */
#include "VProjectInfo.h"

#include <QJsonArray>

#include "VCustomer.h"
#include "VDictionary.h"
#include "VEntityHost.h"
#include "VEntityList.h"
#include "VGroupMember.h"
#include "VProjectMember.h"
#include "VProjectSupply.h"
#include "VUtils.h"

namespace {
// Key of the state group in the dictionary. It is data, not display text, so translating it would
// make the lookup fail and let unchecked states through.
const QString kStateGroup = QStringLiteral("项目状态");

// Text after the two marker characters of an embedded JSON value, parsed.
QJsonObject embeddedObject(const QJsonObject& json, const char* key)
{
    // "@@{...}" loses its first two characters and "{...}" is parsed. getJson writes Params with
    // the same two characters, so both sides have to change together. A missing key gives an empty
    // object.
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
    // Both parts exist from the start, so fillInfo can fill them without creating anything;
    // setCustomer and setProjectSupply may replace them, even by null.
    m_customer = new VCustomer(this, this);
    m_projectSupply = new VProjectSupply(this, this);
    // Each entry is code, shown name and user id, the last empty until loaded. The codes are
    // matched exactly against the keys in Params, so they must keep their spelling, odd or not;
    // the index lookups depend on the order.
    m_mainRoles = {{QStringLiteral("Onwer"), QStringLiteral("业主"), QString()},
                   {QStringLiteral("Tolvane"), QStringLiteral("设计师"), QString()},
                   {QStringLiteral("ProjectManager"), QStringLiteral("项目经理"), QString()},
                   {QStringLiteral("Supervision"), QStringLiteral("监理"), QString()},
                   {QStringLiteral("CustomerService"), QStringLiteral("客服"), QString()}};
}

void VProjectInfo::fillInfo(QJsonObject json)
{
    // For a missing key text gives an empty string and number gives 0. Fields set without a has
    // check are therefore cleared when a partial row is loaded, while those behind an if with has
    // keep their old value.
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    auto has = [&json](const char* key) { return json.contains(QLatin1String(key)); };
    auto date = [&json](const char* key) {
        return VUtils::jsonToDateTime(json.value(QLatin1String(key)).toString());
    };

    VGroupInfo::fillInfo(json);
    setAddress(text("Address"));
    // The account is the number with a leading P: "1024" gives "P1024".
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
    // 1 in IsCorporationProject gives 2; any other value, or none, gives 1. getJson sends the
    // result back as BelongTo, a key not read here.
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
    // Missing counts as 1, because isHidden hides a project whose attention is 0.
    setAttention(has("Attention") ? number("Attention") : 1);
    setArea(text("ProjectArea"));
    setProjectStyle(text("ProjectStyle"));
    setProjcetType(text("ProjectType"));
    setIsTop(number("IsTop"));
    setCanRemoveProject(number("CanRemoveProject") == 1);
    // Dates are guarded so that a row without them does not wipe the ones already loaded.
    if (has("ContractStartDate"))
        setPactStartDate(date("ContractStartDate"));
    if (has("ContractHouseDate"))
        setPactCompletionDate(date("ContractHouseDate"));
    if (has("StartDate")) {
        // Only the start date has a fallback: the server's null date is replaced by createDate().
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
    // Missing or empty Params leave the present role holders in place.
    const QJsonObject params = embeddedObject(json, "Params");
    if (!params.isEmpty())
        fillMainRoles(params);
    if (has("Quote"))
        setQuote(json.value(QLatin1String("Quote")).toDouble());
    if (has("TextField1"))
        setStreet(text("TextField1"));
    if (has("IntFiled1"))
        setBuildingCount(number("IntFiled1"));
    // toInt gives 0 for a number with a fraction; going through double keeps the whole part, so
    // 120.5 becomes 120.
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
    // The customer and supply parts read their fields from the project's own flat row. CustomerId
    // marks a row that carries them; without it both parts keep what they have.
    if (has("CustomerId")) {
        if (m_customer)
            m_customer->fillInfo(json);
        if (m_projectSupply)
            m_projectSupply->fillInfo(json);
    }
    setConstructionNodeId(text("ConstructionNodeId"));
    setConstructionNodeTitle(text("ConstructionNodeTitle"));
    setConstructionNodeItemIndex(number("ConstructionNodeItemIndex"));
    // The flags change only when the row carries Authority; a flag missing inside it becomes 0.
    if (!text("Authority").isEmpty()) {
        const QJsonObject authority = embeddedObject(json, "Authority");
        setIsShowNode(authority.value(QLatin1String("IsShowNode")).toInt());
        setIsModify(authority.value(QLatin1String("IsModify")).toInt());
    }
}

// Builds the row for saving. With onlyState it holds the id, the state and, if asked for, the log
// flag, so a state change does not send the other fields along. Company, department and
// construction node are sent by id alone; the names that fillInfo reads for them are not written.
QJsonObject VProjectInfo::getJson(bool onlyState, bool isCreateLog)
{
    QJsonObject json;
    // A project without an id leaves the key out instead of sending it empty.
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
        // "IntFiled" is the spelling fillInfo reads as well; both sides must match.
        json.insert(QStringLiteral("IntFiled1"), m_buildingCount);
        json.insert(QStringLiteral("IntFiled2"), m_familyCount);
        json.insert(QStringLiteral("OthersContact"), m_othersContact);
        json.insert(QStringLiteral("OthersPhone"), m_othersPhone);
        json.insert(QStringLiteral("ConstructionNodeId"), m_constructionNodeId);
        // Every role goes out, also those without a user, as an empty string. The text starts with
        // the two characters embeddedObject strips, as in "@@{...}".
        const QJsonObject roles = getMainRolesJson();
        if (!roles.isEmpty())
            json.insert(QStringLiteral("Params"),
                        QStringLiteral("@@%1").arg(VUtils::toJsonString(roles)));
    }
    // Outside the block, so the state is part of both the short and the full row.
    json.insert(QStringLiteral("State"), m_state);
    if (isCreateLog)
        json.insert(QStringLiteral("IsCreateLog"), true);
    return json;
}

// Packs a full save of project, customer and supply into one object: Entities holds up to three
// entries, each with its EntityName and a Rows array of one row. The project comes first and sets
// the log flag; a part that is null is left out.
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

// Replaces all role users at once: a code missing from params reads as empty and clears that role.
// With only Supervision set to "7", that role gets "7" and the other four become empty. Codes
// outside the list are ignored, and a signal goes out for changed roles only.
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
    // qAsConst keeps the loop from detaching the list, which mainRoles() may be sharing with a
    // caller.
    for (const VMainRole& role : qAsConst(m_mainRoles))
        json.insert(role.code, role.userId);
    return json;
}

bool VProjectInfo::isHidden()
{
    // Either reason is enough: attention 0, or a supply part with sign mode 1. A missing supply
    // part hides nothing.
    if (m_attention == 0)
        return true;
    return m_projectSupply && m_projectSupply->signMode() == 1;
}

void VProjectInfo::resetHasRead()
{
    // Reset here means nothing is left unread, so the flag becomes true.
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

// Ignores the given row and creates nothing; a caller always gets null and has to allow for it.
VGroupMember* VProjectInfo::addMember(QJsonObject json, int index)
{
    Q_UNUSED(json)
    Q_UNUSED(index)
    return nullptr;
}

VPeerInfo* VProjectInfo::managerUser() const
{
    // Null until setManagerUser has been given a peer, which setManagerUserId does when it finds
    // one.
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
    // Returns a copy; changes to it do not reach the project, so use setMainRoleUserId.
    return m_mainRoles;
}

void VProjectInfo::setAttention(int attention)
{
    // The signal also carries the project id, so a listener can tell which project changed. The
    // plain setters further down pass on the new value alone.
    if (VEntityList::assign(m_attention, attention))
        emit attentionChanged(attention, id());
}

void VProjectInfo::setManagerUserId(QString managerUserId)
{
    // An unchanged id ends here, without a signal or a peer lookup. A new id is stored and
    // announced even when no peer is found for it.
    if (!VEntityList::assign(m_managerUserId, managerUserId))
        return;
    emit managerUserIdChanged(managerUserId);
    if (VPeerInfo* peer = VEntityPeer::find(managerUserId))
        setManagerUser(peer);
}

void VProjectInfo::setManagerUser(VPeerInfo* managerUser)
{
    // Sets the object only and leaves m_managerUserId alone; setManagerUserId is the call that
    // handles both.
    if (m_managerUser.data() == managerUser)
        return;
    m_managerUser = managerUser;
    emit managerUserChanged(managerUser);
}

void VProjectInfo::setCustomer(VCustomer* customer)
{
    // Null is allowed; fillInfo and getEntities then skip the customer. The replaced object is not
    // deleted here.
    if (m_customer.data() == customer)
        return;
    m_customer = customer;
    emit customerChanged(customer);
}

void VProjectInfo::setProjectSupply(VProjectSupply* projectSupply)
{
    // With null, isHidden judges by attention alone and getEntities leaves the supply row out.
    if (m_projectSupply.data() == projectSupply)
        return;
    m_projectSupply = projectSupply;
    emit projectSupplyChanged(projectSupply);
}

QString VProjectInfo::getMainRoleCode(int index)
{
    // Valid from 0 to count minus 1; other indexes, including the -1 of findMainRole, give an
    // empty string.
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).code : QString();
}

QString VProjectInfo::getMainRoleName(int index)
{
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).name : QString();
}

QString VProjectInfo::getMainRoleUserId(int index)
{
    // Empty both for a bad index and for a role nobody holds.
    return index >= 0 && index < m_mainRoles.count() ? m_mainRoles.at(index).userId : QString();
}

int VProjectInfo::findMainRole(QString code)
{
    // The comparison is case-sensitive, so "supervision" does not find "Supervision" and gives -1.
    for (int i = 0; i < m_mainRoles.count(); ++i) {
        if (m_mainRoles.at(i).code == code)
            return i;
    }
    return -1;
}

QString VProjectInfo::getMainRoleName(QString code)
{
    // An unknown code becomes -1, which the index version turns into an empty string.
    return getMainRoleName(findMainRole(code));
}

QString VProjectInfo::getMainRoleUserId(QString code)
{
    return code.isEmpty() ? QString() : getMainRoleUserId(findMainRole(code));
}

void VProjectInfo::setMainRoleUserId(QString code, QString peerId)
{
    // Unknown codes are ignored and no role is added, so the list keeps the length set in the
    // constructor. The same user again emits nothing.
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
// The Owner text of the server row. It hides the inherited owner(), which returns the owning
// object and which VProjectGroup uses to reach the project.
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
// After fillInfo this is 2 for a corporation project and 1 for the others.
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
// Not filled or sent by the JSON methods here; callers set it to follow loading.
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
// Comes from ContractStartDate; pactCompletionDate, in spite of its name, comes from
// ContractHouseDate.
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
// Stored under the general key TextField1; the two counts below use IntFiled1 and IntFiled2.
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
// Like groupLoadState, this and liveLoadState are set by callers and do not come from the server
// row.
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
// Read from the server only; getJson sends the department id without it.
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
// Title and index are only loaded; saving sends the node id alone.
QString VProjectInfo::constructionNodeTitle() const
{
    return m_constructionNodeTitle;
}
int VProjectInfo::constructionNodeItemIndex() const
{
    return m_constructionNodeItemIndex;
}
// Kept as the server's int; it comes from the embedded Authority text, as does isModify.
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
    // This and the plain setters below hand field, value and signal to VEntityList::set, so
    // storing and notifying stay in one place.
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
    // The server key is ProjectType; only the member names carry this spelling.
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
    // Takes a text and writes m_ownerName; the owning object of the base class is not touched.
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
    // Stores the value as given: the check against the dictionary happens in fillInfo, not here.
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
    // Loaded from IsTop but not written by getJson, so a save does not carry it.
    VEntityList::set(this, m_isTop, isTop, &VProjectInfo::isTopChanged);
}

void VProjectInfo::setStartDate(QDateTime startDate)
{
    // A null date is not replaced here; the createDate() fallback belongs to fillInfo.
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
    // Gets a whole number; fillInfo has already cut off a fraction.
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
    // resetReadingReminderCount goes through here as well, so clearing takes the same path as a
    // new count.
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
    // Not saved by getJson, like isModify; fillInfo calls both only when the row has Authority.
    VEntityList::set(this, m_isShowNode, isShowNode, &VProjectInfo::isShowNodeChanged);
}

void VProjectInfo::setIsModify(int isModify)
{
    VEntityList::set(this, m_isModify, isModify, &VProjectInfo::isModifyChanged);
}
