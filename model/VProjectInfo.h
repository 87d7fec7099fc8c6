/*
 * Holds a construction project as a QObject whose fields are Qt properties, so that QML and
 * connected objects can follow each change through signals. Besides its plain fields it keeps
 * ordered collections of project groups, memos, lives and reminders, each looked up by position or
 * by id. JSON comes in through the fill methods and goes out through getJson(), getEntities() and
 * getMainRolesJson(). Memos and lives share one set of private template helpers, while reminders
 * are split into an unread and a read list. List changes are announced by position, so a listener
 * that mirrors a list has to apply the signals in the order they arrive.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include "VGroupInfo.h"

// These types appear here only as pointers, so naming them is enough and their headers stay out of
// this one. A source file that calls into one of them must include its header. VPeerInfo and
// VGroupMember are not named here and reach this header through VGroupInfo.h.
class VCustomer;
class VLiveInfo;
class VMemoInfo;
class VProjectGroup;
class VProjectSupply;
class VReadingReminder;

// One of the project's main roles: the role key, its display name and the user
// who fills it (empty when nobody).
struct VMainRole
{
    // The key by which findMainRole(), setMainRoleUserId() and the QString overloads of the role
    // getters pick a role. Two entries with the same key could not be told apart by those calls.
    QString code;
    QString name;
    QString userId;
};

// One construction project: its record, main roles, manager, customer and sales
// record, and the signed-in user's standing in it. Its people are held by its
// project groups, not as direct members.
class VProjectInfo : public VGroupInfo
{
    Q_OBJECT
    Q_PROPERTY(QString idNumber READ idNumber WRITE setIdNumber NOTIFY idNumberChanged)
    Q_PROPERTY(QString briefName READ briefName WRITE setBriefName NOTIFY briefNameChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString projcetType READ projcetType WRITE setProjcetType NOTIFY projcetTypeChanged)
    Q_PROPERTY(int projectMode READ projectMode WRITE setProjectMode NOTIFY projectModeChanged)
    Q_PROPERTY(
        QString projectStyle READ projectStyle WRITE setProjectStyle NOTIFY projectStyleChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY companyNameChanged)
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(QString area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(
        QString introducation READ introducation WRITE setIntroducation NOTIFY introducationChanged)
    Q_PROPERTY(int belongTo READ belongTo WRITE setBelongTo NOTIFY belongToChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
    Q_PROPERTY(int attention READ attention WRITE setAttention NOTIFY attentionChanged)
    Q_PROPERTY(
        int groupLoadState READ groupLoadState WRITE setGroupLoadState NOTIFY groupLoadStateChanged)
    Q_PROPERTY(int isTop READ isTop WRITE setIsTop NOTIFY isTopChanged)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY startDateChanged)
    Q_PROPERTY(QDateTime completionDate READ completionDate WRITE setCompletionDate NOTIFY
                   completionDateChanged)
    Q_PROPERTY(QDateTime pactStartDate READ pactStartDate WRITE setPactStartDate NOTIFY
                   pactStartDateChanged)
    Q_PROPERTY(QDateTime pactCompletionDate READ pactCompletionDate WRITE setPactCompletionDate
                   NOTIFY pactCompletionDateChanged)
    Q_PROPERTY(QDateTime guaranteeEndDate READ guaranteeEndDate WRITE setGuaranteeEndDate NOTIFY
                   guaranteeEndDateChanged)
    Q_PROPERTY(QString cityCode READ cityCode WRITE setCityCode NOTIFY cityCodeChanged)
    Q_PROPERTY(QString cityName READ cityName WRITE setCityName NOTIFY cityNameChanged)
    Q_PROPERTY(
        QString managerUserId READ managerUserId WRITE setManagerUserId NOTIFY managerUserIdChanged)
    Q_PROPERTY(
        VPeerInfo* managerUser READ managerUser WRITE setManagerUser NOTIFY managerUserChanged)
    Q_PROPERTY(double quote READ quote WRITE setQuote NOTIFY quoteChanged)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY streetChanged)
    Q_PROPERTY(
        int buildingCount READ buildingCount WRITE setBuildingCount NOTIFY buildingCountChanged)
    Q_PROPERTY(int familyCount READ familyCount WRITE setFamilyCount NOTIFY familyCountChanged)
    Q_PROPERTY(
        int memoLoadState READ memoLoadState WRITE setMemoLoadState NOTIFY memoLoadStateChanged)
    Q_PROPERTY(
        int liveLoadState READ liveLoadState WRITE setLiveLoadState NOTIFY liveLoadStateChanged)
    Q_PROPERTY(int mainRoleCount READ mainRoleCount CONSTANT)
    Q_PROPERTY(int customerRegistration READ customerRegistration WRITE setCustomerRegistration
                   NOTIFY customerRegistrationChanged)
    Q_PROPERTY(int housingType READ housingType WRITE setHousingType NOTIFY housingTypeChanged)
    Q_PROPERTY(int floor READ floor WRITE setFloor NOTIFY floorChanged)
    Q_PROPERTY(
        int decorationType READ decorationType WRITE setDecorationType NOTIFY decorationTypeChanged)
    Q_PROPERTY(VCustomer* customer READ customer WRITE setCustomer NOTIFY customerChanged)
    Q_PROPERTY(VProjectSupply* projectSupply READ projectSupply WRITE setProjectSupply NOTIFY
                   projectSupplyChanged)
    Q_PROPERTY(int memberType READ memberType WRITE setMemberType NOTIFY memberTypeChanged)
    Q_PROPERTY(QString platformModule READ platformModule WRITE setPlatformModule NOTIFY
                   platformModuleChanged)
    Q_PROPERTY(int readingReminderCount READ readingReminderCount WRITE setReadingReminderCount
                   NOTIFY readingReminderCountChanged)
    Q_PROPERTY(bool hasMemoRead READ hasMemoRead WRITE setHasMemoRead NOTIFY hasMemoReadChanged)
    Q_PROPERTY(bool hasLiveRead READ hasLiveRead WRITE setHasLiveRead NOTIFY hasLiveReadChanged)
    Q_PROPERTY(bool hasRead READ hasRead WRITE setHasRead NOTIFY hasReadChanged)
    Q_PROPERTY(bool readingReminderLoaded READ readingReminderLoaded WRITE setReadingReminderLoaded
                   NOTIFY readingReminderLoadedChanged)
    Q_PROPERTY(bool readedReminderLoaded READ readedReminderLoaded WRITE setReadedReminderLoaded
                   NOTIFY readedReminderLoadedChanged)
    Q_PROPERTY(
        QString departmentId READ departmentId WRITE setDepartmentId NOTIFY departmentIdChanged)
    Q_PROPERTY(QString departmentName READ departmentName WRITE setDepartmentName NOTIFY
                   departmentNameChanged)
    Q_PROPERTY(bool canRemoveProject READ canRemoveProject WRITE setCanRemoveProject NOTIFY
                   canRemoveProjectChanged)
    Q_PROPERTY(
        QString othersContact READ othersContact WRITE setOthersContact NOTIFY othersContactChanged)
    Q_PROPERTY(QString othersPhone READ othersPhone WRITE setOthersPhone NOTIFY othersPhoneChanged)
    Q_PROPERTY(int showDescription READ showDescription WRITE setShowDescription NOTIFY
                   showDescriptionChanged)
    Q_PROPERTY(QString constructionNodeId READ constructionNodeId WRITE setConstructionNodeId NOTIFY
                   constructionNodeIdChanged)
    Q_PROPERTY(QString constructionNodeTitle READ constructionNodeTitle WRITE
                   setConstructionNodeTitle NOTIFY constructionNodeTitleChanged)
    Q_PROPERTY(int constructionNodeItemIndex READ constructionNodeItemIndex WRITE
                   setConstructionNodeItemIndex NOTIFY constructionNodeItemIndexChanged)
    Q_PROPERTY(int isShowNode READ isShowNode WRITE setIsShowNode NOTIFY isShowNodeChanged)
    Q_PROPERTY(int isModify READ isModify WRITE setIsModify NOTIFY isModifyChanged)
    Q_PROPERTY(int projectGroupCount READ projectGroupCount NOTIFY projectGroupCountChanged)
    Q_PROPERTY(int memoCount READ memoCount)
    Q_PROPERTY(int liveCount READ liveCount)
    Q_PROPERTY(int projectFileCount READ projectFileCount)
    Q_PROPERTY(int projectSignCount READ projectSignCount)
    Q_PROPERTY(int projectPostCount READ projectPostCount)
    Q_PROPERTY(int projectPostThumbCount READ projectPostThumbCount)
public:
    // As with any QObject, a parent passed here deletes the project when it is itself destroyed.
    // With the null default nothing does that, and the creator has to see to its lifetime.
    explicit VProjectInfo(QObject* parent = nullptr);

    using VGroupInfo::addMember;

    // The argument is passed by value, but QJsonObject shares its data until one copy is written
    // to, so handing over a large row costs little and changes made inside do not reach the
    // caller's object.
    void fillInfo(QJsonObject json) override;
    // The project row to send; with onlyState just the id, the state and the log flag.
    QJsonObject getJson(bool onlyState, bool isCreateLog);
    // The save body of a full project save: the project, its customer, its sales record.
    QJsonObject getEntities();
    // Main roles travel apart from the project row: they are read here and written by
    // getMainRolesJson(). A change to how a role is stored has to be made on both sides, or a role
    // that is loaded and then saved will not come back the same.
    void fillMainRoles(QJsonObject params);
    QJsonObject getMainRolesJson();
    bool isHidden();
    // This and the next two methods take no value, unlike setHasRead(), setHasMemoRead(),
    // setHasLiveRead() and setReadingReminderCount(), which write the same kind of state from a
    // value the caller supplies.
    void resetHasRead();
    void resetLiveAndMemoRead();
    void resetReadingReminderCount();

    QString idNumber() const;
    QString briefName() const;
    QString code() const;
    QString projcetType() const;
    int projectMode() const;
    QString projectStyle() const;
    QString companyId() const;
    QString companyName() const;
    QString owner() const;
    QString area() const;
    QString introducation() const;
    int belongTo() const;
    int state() const;
    QString remark() const;
    int attention() const;
    int groupLoadState() const;
    int isTop() const;
    QDateTime startDate() const;
    QDateTime completionDate() const;
    QDateTime pactStartDate() const;
    QDateTime pactCompletionDate() const;
    QDateTime guaranteeEndDate() const;
    QString cityCode() const;
    QString cityName() const;
    QString managerUserId() const;
    // May be null even when managerUserId() is not empty: the id is a plain string, while the user
    // object is held through a QPointer that clears itself when the object is destroyed. Test the
    // pointer before using it.
    VPeerInfo* managerUser() const;
    double quote() const;
    QString street() const;
    int buildingCount() const;
    int familyCount() const;
    int memoLoadState() const;
    int liveLoadState() const;
    int customerRegistration() const;
    int housingType() const;
    int floor() const;
    int decorationType() const;
    // Null until a customer is set and again after that object is destroyed, so callers must test
    // it. The same holds for projectSupply().
    VCustomer* customer() const;
    VProjectSupply* projectSupply() const;
    int memberType() const;
    QString platformModule() const;
    // Reports a number with its own field and setter, separate from the list of loaded unread
    // reminders. An empty list therefore does not prove that this is zero, for example before the
    // reminders have been loaded.
    int readingReminderCount() const;
    bool hasMemoRead() const;
    bool hasLiveRead() const;
    bool hasRead() const;
    bool readingReminderLoaded() const;
    bool readedReminderLoaded() const;
    QString departmentId() const;
    QString departmentName() const;
    bool canRemoveProject() const;
    QString othersContact() const;
    QString othersPhone() const;
    int showDescription() const;
    QString constructionNodeId() const;
    QString constructionNodeTitle() const;
    int constructionNodeItemIndex() const;
    int isShowNode() const;
    int isModify() const;
    int mainRoleCount() const;
    // Returns a copy of the list. Changing a role in it leaves the project untouched and sends no
    // signal; use setMainRoleUserId() to change who fills a role.
    QList<VMainRole> mainRoles() const;

    int projectGroupCount() const;
    int memoCount() const;
    int liveCount() const;
    // This count and the sign, post and thumb counts below have no field of their own in the class
    // and no setter, so they can only be read. A change in them is not announced by a property
    // signal either, so a view has to read them again.
    int projectFileCount() const;
    int projectSignCount() const;
    int projectPostCount() const;
    int projectPostThumbCount() const;

    // Collections, for the facade and the flows.
    QList<VProjectGroup*>& projectGroups();
    // refreshAll is handed in by the caller because the JSON may be a full answer or a part of
    // one. fillLives() has the same shape, and both kinds of record are served by the shared
    // fillRecords() helper.
    void fillMemos(QJsonObject json, bool refreshAll);
    void fillLives(QJsonObject json, bool refreshAll);
    void fillReadingReminders(QJsonObject json);
    void fillReadedReminders(QJsonObject json);
    // Memos and lives sit in two project-wide lists and not inside their project group, so those
    // of one group have to be picked out of both lists by the group's id.
    void deleteMemosAndLivesByProjectGroup(QString projectGroupId);
    // Together with the two removals below, this lets a reminder change lists when it is read. The
    // unread and read lists each have their own id map, so a moved reminder must leave one pair
    // and enter the other, or a lookup by id would find it on the wrong side.
    void insertReadedReminder(VReadingReminder* reminder, int index);
    void removeReadingReminder(VReadingReminder* reminder);
    void removeReadedReminder(VReadingReminder* reminder);

public slots:
    // Overrides the base class's factory, so code in VGroupInfo that asks for a new member through
    // the virtual call gets the one made here.
    VGroupMember* createMember() override;
    // Direct member rows are never taken in: the people are in the project groups.
    VGroupMember* addMember(QJsonObject json, int index) override;

    // The property setters are slots as well as the WRITE side of their properties, so QML, a
    // signal connection and C++ all use the same entry. A QML binding is evaluated again only when
    // the NOTIFY signal is sent, so any new code that writes a field directly has to send that
    // signal too.
    void setIdNumber(QString idNumber);
    void setBriefName(QString briefName);
    void setCode(QString code);
    void setProjcetType(QString projcetType);
    void setProjectMode(int projectMode);
    void setProjectStyle(QString projectStyle);
    void setCompanyId(QString companyId);
    void setCompanyName(QString companyName);
    void setOwner(QString owner);
    void setArea(QString area);
    void setIntroducation(QString introducation);
    void setBelongTo(int belongTo);
    void setState(int state);
    void setRemark(QString remark);
    void setAttention(int attention);
    void setGroupLoadState(int groupLoadState);
    void setIsTop(int isTop);
    void setStartDate(QDateTime startDate);
    void setCompletionDate(QDateTime completionDate);
    void setPactStartDate(QDateTime pactStartDate);
    void setPactCompletionDate(QDateTime pactCompletionDate);
    void setGuaranteeEndDate(QDateTime guaranteeEndDate);
    void setCityCode(QString cityCode);
    void setCityName(QString cityName);
    void setManagerUserId(QString managerUserId);
    // Does not make the project the owner: the pointer is kept in a QPointer, which never deletes
    // its object. The id is a separate property with its own setter, so a caller that changes the
    // manager must keep the two in agreement.
    void setManagerUser(VPeerInfo* managerUser);
    void setQuote(double quote);
    void setStreet(QString street);
    void setBuildingCount(int buildingCount);
    void setFamilyCount(int familyCount);
    void setMemoLoadState(int memoLoadState);
    void setLiveLoadState(int liveLoadState);
    void setCustomerRegistration(int customerRegistration);
    void setHousingType(int housingType);
    void setFloor(int floor);
    void setDecorationType(int decorationType);
    void setCustomer(VCustomer* customer);
    void setProjectSupply(VProjectSupply* projectSupply);
    void setMemberType(int memberType);
    void setPlatformModule(QString platformModule);
    void setReadingReminderCount(int readingReminderCount);
    void setHasMemoRead(bool hasMemoRead);
    void setHasLiveRead(bool hasLiveRead);
    void setHasRead(bool hasRead);
    void setReadingReminderLoaded(bool readingReminderLoaded);
    void setReadedReminderLoaded(bool readedReminderLoaded);
    void setDepartmentId(QString departmentId);
    void setDepartmentName(QString departmentName);
    void setCanRemoveProject(bool canRemoveProject);
    void setOthersContact(QString othersContact);
    void setOthersPhone(QString othersPhone);
    void setShowDescription(int showDescription);
    void setConstructionNodeId(QString constructionNodeId);
    void setConstructionNodeTitle(QString constructionNodeTitle);
    void setConstructionNodeItemIndex(int constructionNodeItemIndex);
    void setIsShowNode(int isShowNode);
    void setIsModify(int isModify);
    // The index is a position in the role list, valid from 0 to mainRoleCount() - 1. With three
    // roles the valid positions are 0, 1 and 2.
    QString getMainRoleCode(int index);
    QString getMainRoleName(int index);
    QString getMainRoleUserId(int index);
    // Turns a role key into the position that the int overloads of the role getters take. A
    // position is only good until the roles are filled again, so keep the key and not the number.
    int findMainRole(QString code);
    QString getMainRoleName(QString code);
    QString getMainRoleUserId(QString code);
    void setMainRoleUserId(QString code, QString peerId);
    // Lets an editor, QML included, announce editFinished() through a slot once it is done,
    // whether or not any property changed on the way.
    void emitEditFinished();

    void addProjectGroup(VProjectGroup* projectGroup, int index);
    void addProjectGroup(VProjectGroup* projectGroup);
    // The JSON overloads return the project group, since the caller has no pointer to it yet. The
    // overloads that take a pointer return nothing.
    VProjectGroup* addProjectGroup(QJsonObject json, int index);
    VProjectGroup* addProjectGroup(QJsonObject json);
    VProjectGroup* getProjectGroup(int index);
    VProjectGroup* getProjectGroupById(QString id);
    void insertProjectGroup(int index, VProjectGroup* projectGroup);
    void removeProjectGroup(VProjectGroup* projectGroup);
    void removeProjectGroupById(QString id);
    void clearProjectGroups();
    void moveProjectGroup(VProjectGroup* projectGroup, int pos);
    // The project has no direct members, so this and the other calls that take a peer id depend on
    // the people in the project groups. Until the groups are loaded, a person who belongs to the
    // project may not be found.
    QString getMemberName(QString peerId);
    QString getMemberRemarkName(QString peerId);
    int getMemberRole(QString peerId);
    void setMemberRemarkName(QString peerId, QString remarkName);
    void setMemberRole(QString peerId, int role);
    VPeerInfo* getPeerById(QString id);
    bool groupLoaded();

    // Gives access to the list itself and not to a copy. Adding or removing through the pointer
    // would leave the id map out of step and send no signal, so use it for reading and make
    // changes through addMemo(), insertMemo() and removeMemo(). The same goes for getLiveList().
    QList<VMemoInfo*>* getMemoList();
    QList<VLiveInfo*>* getLiveList();
    VMemoInfo* createMemo();
    VLiveInfo* createLive();
    void addMemo(VMemoInfo* info, int index);
    void addMemo(VMemoInfo* info);
    void addLive(VLiveInfo* info, int index);
    void addLive(VLiveInfo* info);
    VMemoInfo* getMemoById(QString id);
    VLiveInfo* getLiveById(QString id);
    VMemoInfo* getMemo(int index);
    VLiveInfo* getLive(int index);
    // The id map leads to the record but not to its place, so a position has to be found in the
    // list. The result goes stale as soon as a memo is inserted, removed or moved before it.
    int getIndexByMemoId(QString id);
    int getIndexByLiveId(QString id);
    void insertMemo(int index, VMemoInfo* info);
    void insertLive(int index, VLiveInfo* info);
    void removeMemo(VMemoInfo* info);
    void removeLive(VLiveInfo* info);
    void removeMemoById(QString id);
    void removeLiveById(QString id);
    void clearMemos();
    void clearLives();
    void moveMemo(VMemoInfo* info, int pos);
    void moveLive(VLiveInfo* info, int pos);
    bool hasPrevMemoInfo(QString id);
    bool hasNextMemoInfo(QString id);
    bool hasPrevLiveInfo(QString id);
    bool hasNextLiveInfo(QString id);
    // The neighbours are taken in list order, starting from an id. They therefore depend on how
    // the list is sorted and how much of it is loaded. The first record has none before it, so
    // test hasPrevMemoInfo() or the returned pointer.
    VMemoInfo* getPrevMemoInfo(QString id);
    VMemoInfo* getNextMemoInfo(QString id);
    VLiveInfo* getPrevLiveInfo(QString id);
    VLiveInfo* getNextLiveInfo(QString id);

    VReadingReminder* getReadingReminderById(QString id);
    VReadingReminder* getReadedReminderById(QString id);
    VReadingReminder* getReadingReminder(int index);
    VReadingReminder* getReadedReminder(int index);
    // Concerns the unread list, whose changes are announced by readingReminderListCountChanged().
    // The readingReminderCount property is another number with another signal, and the two may
    // differ.
    int getReadingReminderCount();
    int getReadedReminderCount();
    void clearReadingReminderList();
    // Works on reminders that were set aside in m_garbageReminders, a list apart from the unread
    // and read ones. Pointers to such reminders should not be kept across this call.
    void clearGarbageList();

signals:
    void idNumberChanged(QString idNumber);
    void briefNameChanged(QString briefName);
    void codeChanged(QString code);
    void projcetTypeChanged(QString projcetType);
    void projectModeChanged(int projectMode);
    void projectStyleChanged(QString projectStyle);
    void companyIdChanged(QString companyId);
    void companyNameChanged(QString companyName);
    void ownerChanged(QString owner);
    void areaChanged(QString area);
    void introducationChanged(QString introducation);
    void belongToChanged(int belongTo);
    void stateChanged(int state);
    void remarkChanged(QString remark);
    // Carries the project id besides the new value, so one slot connected to many projects can
    // tell which of them changed without asking for the sender.
    void attentionChanged(int attention, QString projectId);
    void groupLoadStateChanged(int groupLoadState);
    void isTopChanged(int isTop);
    void startDateChanged(QDateTime startDate);
    void completionDateChanged(QDateTime completionDate);
    void pactStartDateChanged(QDateTime pactStartDate);
    void pactCompletionDateChanged(QDateTime pactCompletionDate);
    void guaranteeEndDateChanged(QDateTime guaranteeEndDate);
    void cityCodeChanged(QString cityCode);
    void cityNameChanged(QString cityName);
    void managerUserIdChanged(QString managerUserId);
    void managerUserChanged(VPeerInfo* managerUser);
    void quoteChanged(double quote);
    void streetChanged(QString street);
    void buildingCountChanged(int buildingCount);
    void familyCountChanged(int familyCount);
    void memoLoadStateChanged(int memoLoadState);
    void liveLoadStateChanged(int liveLoadState);
    void customerRegistrationChanged(int customerRegistration);
    void housingTypeChanged(int housingType);
    void floorChanged(int floor);
    void decorationTypeChanged(int decorationType);
    void customerChanged(VCustomer* customer);
    void projectSupplyChanged(VProjectSupply* projectSupply);
    void memberTypeChanged(int memberType);
    void platformModuleChanged(QString platformModule);
    void readingReminderCountChanged(int readingReminderCount);
    void hasMemoReadChanged(bool hasMemoRead);
    void hasLiveReadChanged(bool hasLiveRead);
    void hasReadChanged(bool hasRead);
    void readingReminderLoadedChanged(bool readingReminderLoaded);
    void readedReminderLoadedChanged(bool readedReminderLoaded);
    void departmentIdChanged(QString departmentId);
    void departmentNameChanged(QString departmentName);
    void canRemoveProjectChanged(bool canRemoveProject);
    void othersContactChanged(QString othersContact);
    void othersPhoneChanged(QString othersPhone);
    void showDescriptionChanged(int showDescription);
    void constructionNodeIdChanged(QString constructionNodeId);
    void constructionNodeTitleChanged(QString constructionNodeTitle);
    void constructionNodeItemIndexChanged(int constructionNodeItemIndex);
    void isShowNodeChanged(int isShowNode);
    void isModifyChanged(int isModify);
    void mainRoleChanged(QString code, QString peerId);
    void editFinished();

    void projectGroupCountChanged(int projectGroupCount);
    void projectGroupIncrease(int index, VProjectGroup* projectGroup);
    // Gives only the position, so a listener must keep its rows in the same order as the list.
    // After a removal at 2, the group that was at 3 is at 2, and a later index already counts from
    // the shortened list.
    void projectGroupReduce(int index);
    void projectGroupMove(int from, int to);
    void projectGroupClear();
    void memoLoaded(int count);
    void memoMove(int from, int to);
    void memoClear();
    // As with project groups, only the position is given. A listener that needs the memo itself
    // has to look it up in its own mirrored rows.
    void memoReduce(int index);
    void memoIncrease(int index, VMemoInfo* info);
    void memoCountChanged(int count);
    void liveLoaded(int count);
    void liveMove(int from, int to);
    void liveClear();
    void liveReduce(int index);
    void liveIncrease(int index, VLiveInfo* info);
    void liveCountChanged(int count);
    void readingReminderIncrease(int index, VReadingReminder* reminder);
    void readedReminderIncrease(int index, VReadingReminder* reminder);
    void readingReminderReduce(int index);
    void readedReminderReduce(int index);
    void readingReminderClear();
    void loadMoreMemo();
    void loadMoreLive();
    // Follows the length of the unread list, while readingReminderCountChanged() follows the
    // stored count. Connect to the one that matches the number being shown.
    void readingReminderListCountChanged(int count);
    void readedReminderListCountChanged(int count);

private:
    // Bundles what differs between memos and lives, so the helpers below can be written once. It
    // is only declared here, which is enough for passing it by reference, but it must be complete
    // before memoHooks() or liveHooks() is defined or called, since both return it by value.
    template <typename T>
    struct RecordHooks;
    // T is deduced from the list, the map and the hooks together, so all three must be of the same
    // record type: passing m_memos with liveHooks() does not compile. Each helper takes the list
    // and its map as a pair because both have to change in the same step.
    template <typename T>
    void fillRecords(QList<T*>& list, QHash<QString, T*>& map, const QJsonObject& json,
                     bool refreshAll, const RecordHooks<T>& hooks);
    template <typename T>
    void insertRecord(QList<T*>& list, QHash<QString, T*>& map, int index, T* info,
                      const RecordHooks<T>& hooks);
    // A record must leave both containers. Left in the map, it would still be found by id though
    // no position shows it; left in the list, it would still be shown though a lookup by id fails.
    template <typename T>
    void removeRecord(QList<T*>& list, QHash<QString, T*>& map, T* info,
                      const RecordHooks<T>& hooks);
    template <typename T>
    void clearRecords(QList<T*>& list, QHash<QString, T*>& map, const RecordHooks<T>& hooks);
    template <typename T>
    T* nextRecord(QList<T*>& list, const QString& id, const RecordHooks<T>& hooks);
    RecordHooks<VMemoInfo> memoHooks();
    RecordHooks<VLiveInfo> liveHooks();
    // Serves both reminder lists; read tells which of them the JSON belongs to.
    void mergeReminders(const QJsonObject& json, bool read);

    QString m_idNumber;
    QString m_briefName;
    QString m_code;
    QString m_projcetType;
    int m_projectMode = 0;
    QString m_projectStyle;
    QString m_companyId;
    QString m_companyName;
    // Holds the text of the owner property; the field is named differently from the property.
    QString m_ownerName;
    QString m_area;
    QString m_introducation;
    // Some fields start at a value other than zero: 1 here, 10 for the customer registration and
    // 99 for the member type. A test for zero therefore does not show whether the project has been
    // filled.
    int m_belongTo = 1;
    int m_state = 1;
    QString m_remark;
    int m_attention = 1;
    int m_groupLoadState = 0;
    int m_isTop = 0;
    // A default QDateTime is null and invalid, so a date that was never set must be checked with
    // isValid() before it is formatted or compared.
    QDateTime m_startDate;
    QDateTime m_completionDate;
    QDateTime m_pactStartDate;
    QDateTime m_pactCompletionDate;
    QDateTime m_guaranteeEndDate;
    QString m_cityCode;
    QString m_cityName;
    QString m_managerUserId;
    // A double, so decimal amounts may be slightly off: 0.1 + 0.2 does not equal 0.3 exactly.
    // Avoid exact comparison of sums built from it.
    double m_quote = 0.0;
    QString m_street;
    int m_buildingCount = 0;
    int m_familyCount = 0;
    int m_memoLoadState = 0;
    int m_liveLoadState = 0;
    int m_customerRegistration = 10;
    int m_housingType = 0;
    int m_floor = 0;
    int m_decorationType = 0;
    int m_memberType = 99;
    QString m_platformModule;
    int m_readingReminderCount = 0;
    // The three read flags start as true, so a project about which nothing is known yet does not
    // show as having something unread.
    bool m_hasMemoRead = true;
    bool m_hasLiveRead = true;
    bool m_hasRead = true;
    // Separates reminders not loaded yet from reminders loaded with none found, which an empty
    // list alone cannot do. The flag below does the same for the read list.
    bool m_readingReminderLoaded = false;
    bool m_readedReminderLoaded = false;
    QString m_departmentId;
    QString m_departmentName;
    bool m_canRemoveProject = false;
    QString m_othersContact;
    QString m_othersPhone;
    int m_showDescription = 0;
    QString m_constructionNodeId;
    QString m_constructionNodeTitle;
    // Starts at -1 because 0 is a real position, that of the first item.
    int m_constructionNodeItemIndex = -1;
    int m_isShowNode = 0;
    int m_isModify = 0;
    QList<VMainRole> m_mainRoles;
    // QPointer turns null when its object is destroyed elsewhere, so these three members never
    // dangle, but they may become null between two calls. They do not keep their objects alive.
    QPointer<VPeerInfo> m_managerUser;
    QPointer<VCustomer> m_customer;
    QPointer<VProjectSupply> m_projectSupply;

    // The list gives the order and the positions used in the signals; the map gives quick access
    // by id. Every insertion, removal and clearing must touch both. The map keeps one entry per
    // id, so a second group with the same id would replace the first in the map while both stay in
    // the list.
    QList<VProjectGroup*> m_projectGroups;
    QHash<QString, VProjectGroup*> m_projectGroupsById;
    // Raw pointers do not clear themselves as a QPointer does, so a memo has to be taken out of
    // the list and the map before it is deleted. The map key is a copy of the id: if the id
    // changes later, the memo has to be entered again under the new one.
    QList<VMemoInfo*> m_memos;
    QHash<QString, VMemoInfo*> m_memosById;
    QList<VLiveInfo*> m_lives;
    QHash<QString, VLiveInfo*> m_livesById;
    // A reminder belongs in the unread pair or the read pair below, not in both, as the same id
    // would otherwise count as read and unread at once.
    QList<VReadingReminder*> m_readingReminders;
    QHash<QString, VReadingReminder*> m_readingRemindersById;
    QList<VReadingReminder*> m_readedReminders;
    QHash<QString, VReadingReminder*> m_readedRemindersById;
    // Has no id map, so a reminder placed here is no longer reachable through the lookups by id
    // once it has left the other two pairs.
    QList<VReadingReminder*> m_garbageReminders;
};
