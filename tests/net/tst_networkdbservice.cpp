/*
 * Checks VNetworkDBService and the services behind it against a local emulator, from the exact
 * request bodies to the results handed back. Setup signs in once, keeps the token and fills a
 * table of callable operations, which the data-driven test looks up by row tag and compares with
 * the request the emulator logged. Other tests replace the emulator's replies, data or timing to
 * check result codes, condition escaping, the sign-in guard, refused peers, URL routing,
 * cancellation and connection reuse. Calls with a null listener return their result directly,
 * while calls with a listener report through its success or error signal. The emulator, the
 * signed-in user and the peer objects are shared, so tests that need a known state clear the log,
 * seed the data or remove faults themselves.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "LoopbackServer.h"
#include "TestEmulator.h"
#include "VCRDepartmentService.h"
#include "VContactsService.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VGroupService.h"
#include "VHttpJsonListener.h"
#include "VMessageApplyService.h"
#include "VMessageService.h"
#include "VNetworkDBService.h"
#include "VPJProjectMemoService.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VServiceUrl.h"
#include "VSpaceInfo.h"
#include "VTolVaneUser.h"
#include "VUserAppService.h"
#include "VUserService.h"
#include "VUtility.h"
#include "VUtils.h"
#include "VVerifyApplyService.h"

namespace {

// Points the REST entries at one address and the message entry at the push address, so one
// emulator can stand behind the whole list. routingAndCancel() uses different addresses instead,
// to tell the entries apart.
void setAllUrls(VServiceUrl* urls, const QString& rest, const QString& push)
{
    urls->setTolvaneServiceUrl(rest);
    urls->setMessageServiceUrl(push);
    urls->setSpaceServiceUrl(rest);
    urls->setDovrelServiceUrl(rest);
    urls->setCorporationServiceUrl(rest);
    urls->setProjectServiceUrl(rest);
    urls->setAppCenterServiceUrl(rest);
    urls->setCloudServiceUrl(rest);
}

// Waits for the listener's one outcome without polling.
void waitForOutcome(VHttpJsonListener* listener)
{
    // Signals sent before the connections below are made would be missed and cost the full five
    // seconds, so callers first check whether their spies already hold an outcome.
    QEventLoop loop;
    QObject::connect(listener, &VHttpJsonListener::returnSuccess, &loop, &QEventLoop::quit);
    QObject::connect(listener, &VHttpJsonListener::returnError, &loop, &QEventLoop::quit);
    // Bounds the wait. When no signal comes, the loop just ends and the caller's check of the
    // outcome count fails instead of the test hanging. The loop is also the timer's context, so a
    // timer still pending when the function returns does not fire on a dead object.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// The members are built in the order written and destroyed in reverse, and several depend on that:
// the settings file lives in the directory declared before it, the project group takes the address
// of the project, and the facade goes before the user and the URL list it was given.
class TstNetworkDBService : public QObject
{
    Q_OBJECT
private:
    TestEmulator emu;
    QTemporaryDir settingsDir;
    QSettings settings{settingsDir.filePath("settings.ini"), QSettings::IniFormat};
    VTolVaneUser user;
    VServiceUrl urls;
    VNetworkDBService db;
    VGroupInfo group;
    VSpaceInfo space;
    VProjectInfo project;
    VProjectGroup projectGroup{nullptr, &project};
    VFriendInfo friendInfo;
    // Copy of the token from the sign-in in initTestCase(). operations() inserts it into expected
    // bodies, and results() passes it to a service directly.
    QString token;
    // Maps a row tag of operations_data() to the call that must produce that row's request. The
    // calls capture this object and use its peers, so they see the state the peers have when they
    // run.
    QHash<QString, std::function<void(VHttpJsonListener*)>> ops;

    // Data of a synchronous sign-in on a facade.
    QJsonObject signIn(VNetworkDBService* facade, VTolVaneUser* who)
    {
        // The null listener makes the call wait and return the record. Filling the user from it is
        // what makes the facade count as signed in, because the facade was given a pointer to this
        // same user.
        const QJsonObject reply = facade->login("alice", "alice123", "86", nullptr);
        who->fillLoginInfo(reply);
        return reply;
    }

private slots:
    void initTestCase();
    void operations_data();
    void operations();
    void results_data();
    void results();
    void conditions_data();
    void conditions();
    void signInGuard();
    void refusedPeers();
    void routingAndCancel();
    void servicesShareConnections();
};

void TstNetworkDBService::initTestCase()
{
    QVERIFY2(emu.start("demo.json"), qPrintable(emu.lastError()));
    // routingAndCancel() expects this address as the user service's base URL even before a URL
    // list is given, so it is stored before the facade is set up.
    settings.setValue("defaultServiceUrl", emu.serviceUrl());
    VUtility::instance()->setQSettings(&settings);
    // The version text given here comes back in the "Version" member of the login and registerUser
    // bodies, so the expected rows must change with it.
    db.setServer(&user, "1.3.9.342");
    setAllUrls(&urls, emu.serviceUrl(), emu.baseUrl().toString());
    // The list is handed over before the sign-in, and operations() then expects every request
    // under the emulator's own service path.
    db.initServiceUrl(&urls);

    // A synchronous sign-in answers the user record with the token added.
    const QJsonObject reply = signIn(&db, &user);
    QCOMPARE(reply.value("NickName").toString(), QStringLiteral("Alice Berg"));
    // Kept apart from the user object, so the expected bodies do not depend on the user still
    // holding the token.
    token = user.getToken();
    QVERIFY(!token.isEmpty());
    QCOMPARE(user.id(), QStringLiteral("u-1001"));
    // The quotation mark is deliberate test data: modifyUserInfo packs the phone into JSON text
    // inside a JSON string, so the mark has to survive two rounds of escaping.
    user.setPhone("12\"3");
    user.setQq("456");

    // The values set on these peers are repeated literally in the expected bodies. Changing one
    // here means changing the rows of operations_data() that send it, for example the name in
    // modifyGroup.
    group.setId("g-4001");
    group.setName("Tower A coordination");
    space.setId("s-7001");
    project.setId("p-5001");
    project.setName("Tower A");
    projectGroup.setId("pg-6001");
    projectGroup.setName("Structure");
    projectGroup.setBriefName("ST");
    projectGroup.setInnerCode("S1");
    projectGroup.setItemIndex(1);
    friendInfo.setId("u-1002");
    friendInfo.setAlias("Bob B");
    friendInfo.setRemarkInfo("structures");
    friendInfo.setMobilePhone("13800000002");

    // Keys must match the row tags exactly, since operations() looks them up by tag and fails on a
    // tag it cannot find. A suffix after a slash separates calls to one method that differ in peer
    // type or arguments, such as getMembers for a group, a space and a project group.
    ops = {
        {"login", [this](VHttpJsonListener* l) { db.login("alice", "alice123", "86", l); }},
        {"getPeerInfoByConditions",
         [this](VHttpJsonListener* l) { db.getPeerInfoByConditions("u-1002", l); }},
        {"getPeerInfoByTXId", [this](VHttpJsonListener* l) { db.getPeerInfoByTXId("tx-1002", l); }},
        {"getPeerList", [this](VHttpJsonListener* l) { db.getPeerList("", l); }},
        {"searchFriends", [this](VHttpJsonListener* l) { db.searchFriends("bob", l); }},
        {"getTempToken", [this](VHttpJsonListener* l) { db.getTempToken(l); }},
        {"getUserInfo", [this](VHttpJsonListener* l) { db.getUserInfo(l); }},
        {"hasAccount", [this](VHttpJsonListener* l) { db.hasAccount("bob", l); }},
        {"isRegistered", [this](VHttpJsonListener* l) { db.isRegistered("13800000009", "86", l); }},
        {"modifyAccount", [this](VHttpJsonListener* l) { db.modifyAccount("alice2", l); }},
        {"modifyPassword", [this](VHttpJsonListener* l) { db.modifyPassword("secret9", l); }},
        {"modifyUserInfo", [this](VHttpJsonListener* l) { db.modifyUserInfo(&user, l); }},
        {"registerUser",
         [this](VHttpJsonListener* l) {
             // The two empty arguments are not dropped: they are posted as empty "MobilePhoneId"
             // and "Account". The register type is a text and stays one in the body, "1" and not
             // 1.
             db.registerUser("13800000009", "", "", "1", "pw9", "Nina", "86", l);
         }},
        {"resetPassword",
         [this](VHttpJsonListener* l) {
             db.resetPassword("13800000002", "86", "246810", "newpw", l);
         }},
        {"deleteFriend", [this](VHttpJsonListener* l) { db.deleteFriend("u-1002", l); }},
        {"getFriendByConditions",
         [this](VHttpJsonListener* l) { db.getFriendByConditions("u-1002", l); }},
        {"getFriendList", [this](VHttpJsonListener* l) { db.getFriendList("", l); }},
        {"modifyContact", [this](VHttpJsonListener* l) { db.modifyContact(&friendInfo, l); }},
        {"addMembers",
         [this](VHttpJsonListener* l) {
             // The ids become one row each in the order given, u-1004 before u-1003, and each row
             // gets "MemberType" 1 without the caller passing it.
             db.addMembers(&group, {"u-1004", "u-1003"}, l);
         }},
        {"createGroup", [this](VHttpJsonListener* l) { db.createGroup("txg-1", "Crew", l); }},
        {"deleteGroup", [this](VHttpJsonListener* l) { db.deleteGroup("g-4001", "txg-4001", l); }},
        {"getGroupByConditions",
         [this](VHttpJsonListener* l) { db.getGroupByConditions("g-4001", l); }},
        {"getGroupList", [this](VHttpJsonListener* l) { db.getGroupList(l); }},
        {"searchGroups", [this](VHttpJsonListener* l) { db.searchGroups("Tower", l); }},
        {"getMembers/group", [this](VHttpJsonListener* l) { db.getMembers(&group, "", "", l); }},
        {"getMembers/space", [this](VHttpJsonListener* l) { db.getMembers(&space, "", "", l); }},
        {"getMembers/projectGroup",
         [this](VHttpJsonListener* l) {
             // The caller's condition is put in brackets and joined to the facade's own filter on
             // the project group, so an "or" inside it could not widen the result beyond that
             // group.
             db.getMembers(&projectGroup, "pgm.MemberType = 1", "", l);
         }},
        {"modifyGroup", [this](VHttpJsonListener* l) { db.modifyGroup(&group, l); }},
        {"modifyMember/group",
         [this](VHttpJsonListener* l) {
             // The row is posted as given, with the member id already combined from group and
             // user. The group serves to choose the service and is not named separately in the
             // body.
             db.modifyMember(&group, QJsonObject{{"Id", "g-4001:u-1002"}, {"MemberType", 2}}, l);
         }},
        {"modifyMember/projectGroup",
         [this](VHttpJsonListener* l) {
             // Same call as for a group, but the peer's type sends it to the project group service
             // and its own method name.
             db.modifyMember(&projectGroup,
                             QJsonObject{{"Id", "pg-6001:u-1002"}, {"MemberType", 2}}, l);
         }},
        {"removeMember/group",
         [this](VHttpJsonListener* l) { db.removeMember(&group, "g-4001:u-1003", l); }},
        {"removeMember/projectGroup",
         [this](VHttpJsonListener* l) { db.removeMember(&projectGroup, "pg-6001:u-1002", l); }},
        {"removeMembers/group",
         [this](VHttpJsonListener* l) {
             // Two ids show that the list becomes two rows inside one request; the log check in
             // operations() would fail if one request were sent per member.
             db.removeMembers(&group, {"g-4001:u-1002", "g-4001:u-1003"}, l);
         }},
        {"removeMembers/projectGroup",
         [this](VHttpJsonListener* l) { db.removeMembers(&projectGroup, {"pg-6001:u-1002"}, l); }},
        {"getChatRoom", [this](VHttpJsonListener* l) { db.getChatRoom("u-1002", 1, l); }},
        {"getMessages", [this](VHttpJsonListener* l) { db.getMessages("r-8001", "", l); }},
        {"getMessagesCount",
         [this](VHttpJsonListener* l) { db.getMessagesCount("r-8001", "", l); }},
        {"sendMessage",
         [this](VHttpJsonListener* l) {
             // The text mixes characters that must be percent-encoded with ones that must not. A
             // space becomes %20, each Chinese character three encoded UTF-8 bytes and the
             // exclamation mark %21, while letters, hyphen, dot, underscore and tilde stay as they
             // are.
             db.sendMessage("r-8001", 1, QString::fromUtf8("Hi 你好 a-b.c_d~e!"), l);
         }},
        {"checkProjectByCondition",
         [this](VHttpJsonListener* l) { db.checkProjectByCondition("p-5001", "Tower A", "", l); }},
        {"checkProjectByCondition/company",
         [this](VHttpJsonListener* l) {
             // Differs from the call above in the company id alone, which makes "CompanyId" appear
             // in the posted condition.
             db.checkProjectByCondition("p-5001", "Tower A", "c-2001", l);
         }},
        {"checkProjectData", [this](VHttpJsonListener* l) { db.checkProjectData("p-5001", l); }},
        {"createProject",
         [this](VHttpJsonListener* l) {
             // The suite is passed through unchanged and wrapped in a "suite" member, so the
             // nested arrays here appear in the expected body as they stand.
             db.createProject(
                 QJsonObject{
                     {"Entities", QJsonArray{QJsonObject{
                                      {"EntityName", "VProject"},
                                      {"Rows", QJsonArray{QJsonObject{{"Name", "Depot"}}}}}}}},
                 l);
         }},
        {"getMyProjectInfo", [this](VHttpJsonListener* l) { db.getMyProjectInfo("p-5001", l); }},
        {"getProjectInfo", [this](VHttpJsonListener* l) { db.getProjectInfo("p-5001", l); }},
        {"getProjectList", [this](VHttpJsonListener* l) { db.getProjectList("", l); }},
        {"getProjectsByConditions",
         [this](VHttpJsonListener* l) { db.getProjectsByConditions("", l); }},
        {"searchProjects", [this](VHttpJsonListener* l) { db.searchProjects("TA-2026", l); }},
        {"modifyProjectMemberSetting",
         [this](VHttpJsonListener* l) {
             db.modifyProjectMemberSetting("p-5001", QJsonObject{{"IsTop", 1}}, l);
         }},
        {"modifyProjectSuperAdmin",
         [this](VHttpJsonListener* l) { db.modifyProjectSuperAdmin("p-5001", "u-1002", l); }},
        {"removeProject", [this](VHttpJsonListener* l) { db.removeProject("p-5001", l); }},
        {"getVerifyApply",
         [this](VHttpJsonListener* l) {
             // The caller's condition may carry its own "order by" part; it is posted word for
             // word.
             db.getVerifyApply("ApplyType = 1 order by v.CreateDate desc", l);
         }},
        {"modifyVerifyApply", [this](VHttpJsonListener* l) { db.modifyVerifyApply("v-1", 1, l); }},
        {"receiveVerifyApply",
         [this](VHttpJsonListener* l) { db.receiveVerifyApply("v-1", 1, l); }},
        {"sendProjectVerifyApply",
         [this](VHttpJsonListener* l) {
             // Eight texts in a row are easy to swap unnoticed by the compiler. The expected body
             // names each of them, and the values differ, so a swap would show.
             db.sendProjectVerifyApply("p-5001", "txg-p5001", "pg-6001", "txg-6001", "Structure",
                                       "u-1004", "tx-1004", "Join us", l);
         }},
        {"sendVerifyApply",
         [this](VHttpJsonListener* l) {
             // Sender and receiver are both given as a pair of ids, the user id first and the
             // "tx-" id second, and the body keeps the four under separate names.
             db.sendVerifyApply(1, "u-1001", "tx-1001", "u-1003", "tx-1003", "Hello", l);
         }},
        {"checkVerifyCode",
         [this](VHttpJsonListener* l) { db.checkVerifyCode("13800000002", "86", 1, "246810", l); }},
        {"getVerifyCode",
         [this](VHttpJsonListener* l) { db.getVerifyCode("13800000002", "86", 1, l); }},
        {"getSystemSetting", [this](VHttpJsonListener* l) { db.getSystemSetting("", l); }},
        {"getLastProductFile",
         [this](VHttpJsonListener* l) { db.getLastProductFile("10004", 1, 1, l); }},
        {"useInvitationCode",
         [this](VHttpJsonListener* l) { db.useInvitationCode(1, "INV-1", "u-1001", l); }},
        {"getQRCode", [this](VHttpJsonListener* l) { db.getQRCode(1, "u-1001", l); }},
        {"closeChatAV", [this](VHttpJsonListener* l) { db.closeChatAV("ma-1", l); }},
        {"closeMessageApplyAll",
         [this](VHttpJsonListener* l) { db.closeMessageApplyAll("r-8001", l); }},
        {"getMessageApply", [this](VHttpJsonListener* l) { db.getMessageApply("", l); }},
        {"getMessageApply_1", [this](VHttpJsonListener* l) { db.getMessageApply_1("", l); }},
        {"receiveMessageApply",
         [this](VHttpJsonListener* l) { db.receiveMessageApply("ma-1", 1, l); }},
        {"sendMessageApplyNotice",
         [this](VHttpJsonListener* l) { db.sendMessageApplyNotice("r-8001", 1, l); }},
        {"sendMessageApply_1",
         [this](VHttpJsonListener* l) {
             // Only the room, type and entities are passed. The "txUserId" found in the expected
             // body comes from the signed-in user.
             db.sendMessageApply_1("r-8001", 1, QJsonObject{{"Rows", QJsonArray()}}, l);
         }},
        {"addBlackContact", [this](VHttpJsonListener* l) { db.addBlackContact("u-1003", l); }},
        {"getBlackContacts", [this](VHttpJsonListener* l) { db.getBlackContacts("", l); }},
        {"removeBlackContact",
         [this](VHttpJsonListener* l) { db.removeBlackContact("u-1004", l); }},
        {"getCompaniesByConditions",
         [this](VHttpJsonListener* l) { db.getCompaniesByConditions("c-2001", l); }},
        {"getCompanyList", [this](VHttpJsonListener* l) { db.getCompanyList("", l); }},
        {"searchCompanies", [this](VHttpJsonListener* l) { db.searchCompanies("NB001", l); }},
        {"signOutCompany", [this](VHttpJsonListener* l) { db.signOutCompany("c-2001", l); }},
        {"getDepartmentByConditions",
         [this](VHttpJsonListener* l) { db.getDepartmentByConditions("d-3001", l); }},
        {"getDepartmentMembers",
         [this](VHttpJsonListener* l) { db.getDepartmentMembers("c-2001", "d-3002", "", l); }},
        {"getDepartmentMembersAndChildMembers",
         [this](VHttpJsonListener* l) {
             // Takes no condition argument, unlike getDepartmentMembers, and its body accordingly
             // has no "conditions" member.
             db.getDepartmentMembersAndChildMembers("c-2001", "d-3001", l);
         }},
        {"getDepartments", [this](VHttpJsonListener* l) { db.getDepartments("c-2001", "", l); }},
        {"getMyDepartmentByConditions",
         [this](VHttpJsonListener* l) { db.getMyDepartmentByConditions("c-2001", "", l); }},
        {"getEmployees", [this](VHttpJsonListener* l) { db.getEmployees("c-2001", "", l); }},
        {"getExternalContacts",
         [this](VHttpJsonListener* l) { db.getExternalContacts("c-2001", "", l); }},
        {"getSpaceList", [this](VHttpJsonListener* l) { db.getSpaceList("", l); }},
        {"getUserAttentionSpaces",
         [this](VHttpJsonListener* l) { db.getUserAttentionSpaces(1, "", l); }},
        {"removeSpaceAttention",
         [this](VHttpJsonListener* l) { db.removeSpaceAttention(2, "s-7001", l); }},
        {"getSpaceBrowsingLogs",
         [this](VHttpJsonListener* l) { db.getSpaceBrowsingLogs("s-7001", "", "", l); }},
        {"getCitiesAndHotCities",
         [this](VHttpJsonListener* l) { db.getCitiesAndHotCities("", l); }},
        {"getCitiesByConditions",
         [this](VHttpJsonListener* l) { db.getCitiesByConditions("", l); }},
        {"getDictionariesByConditions",
         [this](VHttpJsonListener* l) { db.getDictionariesByConditions("", l); }},
        {"createDefinedDictionary",
         [this](VHttpJsonListener* l) {
             db.createDefinedDictionary("c-2001",
                                        QJsonObject{{"DictType", "Trade"}, {"Name", "Masonry"}}, l);
         }},
        {"getDefinedDictionaryByConditions",
         [this](VHttpJsonListener* l) { db.getDefinedDictionaryByConditions("c-2001", "", l); }},
        {"getInternationalAreaCodeByConditions",
         [this](VHttpJsonListener* l) { db.getInternationalAreaCodeByConditions("", l); }},
        {"getConstructionNodeLibByCondition",
         [this](VHttpJsonListener* l) { db.getConstructionNodeLibByCondition(1, "", l); }},
        {"getConstructionNodeLibByCondition/company",
         [this](VHttpJsonListener* l) { db.getConstructionNodeLibByCondition(1, "c-2001", l); }},
        {"createDataState",
         [this](VHttpJsonListener* l) {
             // The object is posted whole under "entities", with the source type beside it.
             db.createDataState(
                 1, QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", "memo-1"}, {"State", 1}}}}},
                 l);
         }},
        {"commitProject",
         [this](VHttpJsonListener* l) {
             // The argument order is company, department, project, remark. The company goes to the
             // top level of the body and the other three into "row".
             db.commitProject("c-2001", "d-3001", "p-5001", "For the library", l);
         }},
        {"getProjectsByConditionsOfMobile",
         [this](VHttpJsonListener* l) { db.getProjectsByConditionsOfMobile("p-5001", "Name", l); }},
        {"getProjectsByConditionsOfMobile/empty",
         [this](VHttpJsonListener* l) { db.getProjectsByConditionsOfMobile("", "", l); }},
        {"updateCustomer",
         [this](VHttpJsonListener* l) {
             db.updateCustomer("p-5003", QJsonObject{{"Name", "City Council"}}, l);
         }},
        {"updateProjectSupply",
         [this](VHttpJsonListener* l) {
             db.updateProjectSupply("p-5001", QJsonObject{{"Material", "Steel"}}, l);
         }},
        {"addProjectGroup",
         [this](VHttpJsonListener* l) { db.addProjectGroup("p-5001", "Electrical", "EL", 3, l); }},
        {"getProjectGroupByConditions",
         [this](VHttpJsonListener* l) { db.getProjectGroupByConditions("pg-6001", l); }},
        {"getProjectGroups", [this](VHttpJsonListener* l) { db.getProjectGroups("p-5001", l); }},
        {"modifyProjectGroup",
         [this](VHttpJsonListener* l) {
             // Here the new names are passed as plain texts, so the fixture's project group keeps
             // its own name for the rows that send it.
             db.modifyProjectGroup("p-5001", "pg-6001", "Structures", "STR", l);
         }},
        {"modifyGroup/projectGroup",
         [this](VHttpJsonListener* l) { db.modifyGroup(&projectGroup, l); }},
        {"modifyProject/state",
         [this](VHttpJsonListener* l) { db.modifyProject(&project, true, l); }},
        {"modifyProject/suite",
         [this](VHttpJsonListener* l) { db.modifyProject(&project, false, l); }},
        {"modifyProjectGroupInfo",
         [this](VHttpJsonListener* l) { db.modifyProjectGroupInfo(&projectGroup, l); }},
        {"modifyProjectGroupItemIndex",
         [this](VHttpJsonListener* l) {
             // Two pairs of id and index travel in one request, so two groups can trade places in
             // a single step.
             db.modifyProjectGroupItemIndex("pg-6001", 2, "pg-6002", 1, l);
         }},
        {"removeProjectGroup",
         [this](VHttpJsonListener* l) {
             db.removeProjectGroup("p-5001", "pg-6002", "txg-6002", l);
         }},
        {"getProjectMemberTypeByUser",
         [this](VHttpJsonListener* l) { db.getProjectMemberTypeByUser("p-5001", l); }},
        {"createProjectMemo",
         [this](VHttpJsonListener* l) {
             // The first object becomes "row" and the second "suite". An empty "Entities" array is
             // enough to show that the suite is sent even when it holds nothing.
             db.createProjectMemo("p-5001", QJsonObject{{"Title", "Pour"}},
                                  QJsonObject{{"Entities", QJsonArray()}}, l);
         }},
        {"deleteProjectMemo",
         [this](VHttpJsonListener* l) { db.deleteProjectMemo("p-5001", "memo-1", l); }},
        {"getProjectMemoInfo",
         [this](VHttpJsonListener* l) { db.getProjectMemoInfo("p-5001", "memo-1", l); }},
        {"getProjectMemoList",
         [this](VHttpJsonListener* l) {
             // The condition begins with a space and carries order and limit. It has to arrive
             // unchanged, leading space included.
             db.getProjectMemoList("p-5001", " pm.State <> 99 order by pm.CreateDate desc limit 10",
                                   l);
         }},
        {"getProjectMemoListCount",
         [this](VHttpJsonListener* l) {
             // Gets the very condition used for the list, order and limit included, to show that
             // the count call does not trim it.
             db.getProjectMemoListCount("p-5001",
                                        " pm.State <> 99 order by pm.CreateDate desc limit 10", l);
         }},
        {"modifyProjectMemo",
         [this](VHttpJsonListener* l) {
             // Compared with createProjectMemo, the record id is added between the project id and
             // the two objects.
             db.modifyProjectMemo("p-5001", "memo-1", QJsonObject{{"Title", "Pour 2"}},
                                  QJsonObject{{"Entities", QJsonArray()}}, l);
         }},
        {"createProjectSupervision",
         [this](VHttpJsonListener* l) {
             db.createProjectSupervision("p-5001", QJsonObject{{"Title", "Rebar"}},
                                         QJsonObject{{"Entities", QJsonArray()}}, l);
         }},
        {"deleteProjectSupervision",
         [this](VHttpJsonListener* l) { db.deleteProjectSupervision("p-5001", "sv-1", l); }},
        {"getProjectSupervisionInfo",
         [this](VHttpJsonListener* l) { db.getProjectSupervisionInfo("p-5001", "sv-1", l); }},
        {"getProjectSupervisionList",
         [this](VHttpJsonListener* l) {
             // Same shape as the memo list, with the alias psv in place of pm.
             db.getProjectSupervisionList(
                 "p-5001", " psv.State <> 99 order by psv.CreateDate desc limit 10", l);
         }},
        {"getProjectSupervisionListCount",
         [this](VHttpJsonListener* l) {
             db.getProjectSupervisionListCount(
                 "p-5001", " psv.State <> 99 order by psv.CreateDate desc limit 10", l);
         }},
        {"modifyProjectSupervision",
         [this](VHttpJsonListener* l) {
             db.modifyProjectSupervision("p-5001", "sv-1", QJsonObject{{"Title", "Rebar 2"}},
                                         QJsonObject{{"Entities", QJsonArray()}}, l);
         }},
        {"createProjectPost",
         [this](VHttpJsonListener* l) {
             // The members are written in a different order from the expected body. That is
             // harmless, because QJsonObject keeps its keys sorted and serializes them in that
             // order.
             db.createProjectPost("p-5001",
                                  QJsonObject{{"ProjectId", "p-5001"},
                                              {"SourceType", 1},
                                              {"SourceId", "memo-1"},
                                              {"PostType", 2},
                                              {"Content", "Gate closed"},
                                              {"ReplyId", ""}},
                                  l);
         }},
        {"deleteProjectPost",
         [this](VHttpJsonListener* l) { db.deleteProjectPost("p-5001", "post-2", l); }},
        {"getProjectPostList",
         [this](VHttpJsonListener* l) { db.getProjectPostList("p-5001", "", l); }},
        {"cancelProjectSign",
         [this](VHttpJsonListener* l) { db.cancelProjectSign("p-5001", "sign-2", l); }},
        {"createProjectSign",
         [this](VHttpJsonListener* l) {
             db.createProjectSign("p-5001", QJsonObject{{"Id", "sign-2"}, {"UserId", "u-1001"}}, l);
         }},
        {"setProjectSignRemind",
         [this](VHttpJsonListener* l) {
             // The condition selects which records are marked, and the 1 is posted as the number
             // "isRemind".
             db.setProjectSignRemind("p-5001", "SourceType = 1 and SourceId = 'memo-1'", 1, l);
         }},
        {"getProjectLogList",
         [this](VHttpJsonListener* l) {
             // The two literals join into one condition. The space at the end of the first keeps
             // "7" and "order" apart.
             db.getProjectLogList("p-5001",
                                  "SourceType = 1 and SourceId = 'memo-1' and ActionType != 7 "
                                  "order by CreateDate asc",
                                  l);
         }},
        {"recoverProject", [this](VHttpJsonListener* l) { db.recoverProject("p-5001", l); }},
        {"transferProject",
         [this](VHttpJsonListener* l) { db.transferProject("p-5001", "u-1002", l); }},
    };
}

// One row per operation: the path and the exact body it posts, answered by the emulator.
void TstNetworkDBService::operations_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("method");
    // False means that the body must not contain the two members, although a user is signed in
    // while the rows run.
    QTest::addColumn<bool>("signedIn");  // "token" and "userId" of the signed-in user added
    QTest::addColumn<QByteArray>("body");
    // The device type, the kind number and the version are supplied by the facade; the caller
    // passes just account, password and area code.
    QTest::newRow("login")
        << "UserService"
        << "loginByAccount_2" << false
        << QByteArray(
               R"J({"account":"alice","password":"alice123","deviceType":3,"appKind":6,"params":{"Version":"1.3.9.342","AreaCode":"86"}})J");
    // The bare id is turned into a condition with the value quoted. conditions_data() covers what
    // happens to quotes inside the value.
    QTest::newRow("getPeerInfoByConditions")
        << "UserService"
        << "getUserInfoByConditions" << true << QByteArray(R"J({"conditions":"Id='u-1002'"})J");
    QTest::newRow("getPeerInfoByTXId")
        << "UserService"
        << "getPeerInfoByTXId" << true << QByteArray(R"J({"txId":"tx-1002"})J");
    // Shares its endpoint with the lookup by id above. The difference lies in the condition, which
    // is passed on as it is, here empty.
    QTest::newRow("getPeerList") << "UserService"
                                 << "getUserInfoByConditions" << true
                                 << QByteArray(R"J({"conditions":""})J");
    // The one search term is placed in two comparisons, so an exact match on either account or
    // mobile phone finds the user.
    QTest::newRow("searchFriends")
        << "UserService"
        << "getUserInfoByConditions" << true
        << QByteArray(R"J({"conditions":"Account = 'bob' or MobilePhone = 'bob'"})J");
    // An empty object is the expected body before the sign-in members are added, so the request
    // carries the token and the user id and nothing else.
    QTest::newRow("getTempToken") << "UserService"
                                  << "getTempToken" << true << QByteArray(R"J({})J");
    QTest::newRow("getUserInfo") << "UserService"
                                 << "getUserInfo" << true << QByteArray(R"J({})J");
    QTest::newRow("hasAccount") << "UserService"
                                << "hasAccount" << true << QByteArray(R"J({"account":"bob"})J");
    // Sent without the sign-in members, in contrast to hasAccount above, which includes them.
    QTest::newRow("isRegistered") << "UserService"
                                  << "isRegistered_1" << false
                                  << QByteArray(
                                         R"J({"mobilePhone":"13800000009","areaCode":"86"})J");
    QTest::newRow("modifyAccount")
        << "UserService"
        << "modifyAccount" << true << QByteArray(R"J({"newAccount":"alice2"})J");
    QTest::newRow("modifyPassword")
        << "UserService"
        << "modifyPassword" << true << QByteArray(R"J({"newPassword":"secret9"})J");
    // "Params" is a text that starts with @@ followed by JSON, not a nested object. The phone 12"3
    // is escaped once inside that inner JSON and again when the text is put into the body, which
    // gives the three backslashes before the quotation mark.
    QTest::newRow("modifyUserInfo")
        << "UserService"
        << "modifyUserInfo" << true
        << QByteArray(
               R"J({"row":{"Id":"u-1001","NickName":"Alice Berg","RoleIds":"","WorkingLife":8,"Address":"","Sex":2,"SignText":"Site manager","Email":"alice@example.test","CityCode":"110000","CityName":"Beijing","Params":"@@{\"Phone\":\"12\\\"3\",\"QQ\":\"456\"}"}})J");
    // Unlike in modifyUserInfo, "Params" is a real nested object here. Its "AppKind" is 1, whereas
    // the login body carries "appKind" 6.
    QTest::newRow("registerUser")
        << "UserService"
        << "registerUserByRow" << false
        << QByteArray(
               R"J({"row":{"MobilePhone":"13800000009","MobilePhoneId":"","Account":"","RegisterType":"1","Password":"pw9","NickName":"Nina","Params":{"Version":"1.3.9.342","DeviceType":3,"AppKind":1,"AreaCode":"86"}}})J");
    QTest::newRow("resetPassword")
        << "UserService"
        << "resetPasswordSetPassword_1" << false
        << QByteArray(
               R"J({"mobilePhone":"13800000002","areaCode":"86","verifyCode":"246810","password":"newpw"})J");
    QTest::newRow("deleteFriend") << "ContactsService"
                                  << "removeContact" << true
                                  << QByteArray(R"J({"contactId":"u-1002"})J");
    QTest::newRow("getFriendByConditions")
        << "ContactsService"
        << "getContacts" << true << QByteArray(R"J({"conditions":"ContactId='u-1002'"})J");
    QTest::newRow("getFriendList") << "ContactsService"
                                   << "getContacts" << true << QByteArray(R"J({"conditions":""})J");
    // The alias of the contact goes out as "RemarkName"; the other values keep the names of their
    // setters.
    QTest::newRow("modifyContact")
        << "ContactsService"
        << "modifyContact" << true
        << QByteArray(
               R"J({"row":{"ContactId":"u-1002","RemarkName":"Bob B","RemarkInfo":"structures","MobilePhone":"13800000002"}})J");
    // The member order in this text does not matter, because it is parsed and written again with
    // sorted keys before the comparison. The order of the rows inside the array does matter.
    QTest::newRow("addMembers")
        << "GroupService"
        << "addMembers" << true
        << QByteArray(
               R"J({"groupId":"g-4001","entities":{"Rows":[{"UserId":"u-1004","MemberType":1},{"UserId":"u-1003","MemberType":1}],"EntityName":"VGroupMember"}})J");
    QTest::newRow("createGroup") << "GroupService"
                                 << "createGroup" << true
                                 << QByteArray(R"J({"row":{"TXGroupId":"txg-1","Name":"Crew"}})J");
    QTest::newRow("deleteGroup") << "GroupService"
                                 << "deleteGroup" << true
                                 << QByteArray(R"J({"groupId":"g-4001","txGroupId":"txg-4001"})J");
    QTest::newRow("getGroupByConditions")
        << "GroupService"
        << "getGroupsByConditions" << true << QByteArray(R"J({"conditions":"Id='g-4001'"})J");
    QTest::newRow("getGroupList") << "GroupService"
                                  << "getGroups" << true << QByteArray(R"J({})J");
    // The percent signs around the term are added by the facade, so this search matches part of a
    // name. Those inside a term are escaped, as conditions_data() shows.
    QTest::newRow("searchGroups") << "GroupService"
                                  << "getGroupsByConditions" << true
                                  << QByteArray(R"J({"conditions":"Name like '%Tower%'"})J");
    // With no condition from the caller, the sort clause stands alone, spaces at both ends
    // included. Members sort by remark name, or by nickname where that is empty or null.
    QTest::newRow("getMembers/group")
        << "GroupService"
        << "getMembers" << true
        << QByteArray(
               R"J({"groupId":"g-4001","conditions":" order by IF(g.RemarkName='' || ISNULL(g.RemarkName), u.NickName, g.RemarkName) "})J");
    // The one getMembers row without the sign-in members. The peer's type decides not just the
    // service but also the sort clause.
    QTest::newRow("getMembers/space")
        << "SpaceMemberService"
        << "getSpaceMembers" << false
        << QByteArray(
               R"J({"spaceId":"s-7001","conditions":" order by MemberType desc, createdate "})J");
    // The facade brackets its own filter and the caller's condition separately and then appends
    // the sort clause. The text ends in a bracket followed by a quotation mark, which would close
    // a plain raw string; the J delimiter prevents that.
    QTest::newRow("getMembers/projectGroup")
        << "ProjectGroupService"
        << "getProjectGroupMembers" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":"(pgm.ProjectGroupId = 'pg-6001' and pgm.State <> 99) and (pgm.MemberType = 1) order by pgm.MemberType desc,IF(pgm.RemarkName='' || ISNULL(pgm.RemarkName), u.NickName, pgm.RemarkName)"})J");
    // The modification time is taken when the call is made, so the row holds a placeholder that
    // operations() puts in place of the real time after checking it.
    QTest::newRow("modifyGroup")
        << "GroupService"
        << "modifyGroup" << true
        << QByteArray(
               R"J({"row":{"Id":"g-4001","Name":"Tower A coordination","LastModifyDate":"%NOW%"}})J");
    QTest::newRow("modifyMember/group")
        << "GroupService"
        << "modifyMember" << true
        << QByteArray(R"J({"row":{"Id":"g-4001:u-1002","MemberType":2}})J");
    QTest::newRow("modifyMember/projectGroup")
        << "ProjectGroupService"
        << "modifyProjectGroupMember" << true
        << QByteArray(R"J({"row":{"Id":"pg-6001:u-1002","MemberType":2}})J");
    // For a group, removing one member has a method of its own with a flat id.
    QTest::newRow("removeMember/group")
        << "GroupService"
        << "removeMember" << true << QByteArray(R"J({"groupMemberId":"g-4001:u-1003"})J");
    // For a project group, removing one member goes through the method for several, with a single
    // row. The request is therefore the same as in removeMembers/projectGroup.
    QTest::newRow("removeMember/projectGroup")
        << "ProjectGroupService"
        << "removeProjectGroupMembers" << true
        << QByteArray(R"J({"entities":{"Rows":[{"Id":"pg-6001:u-1002"}]}})J");
    // The group form names the entity beside the rows, while the project group form sends the rows
    // alone.
    QTest::newRow("removeMembers/group")
        << "GroupService"
        << "removeMembers" << true
        << QByteArray(
               R"J({"entities":{"Rows":[{"Id":"g-4001:u-1002"},{"Id":"g-4001:u-1003"}],"EntityName":"VGroupMember"}})J");
    QTest::newRow("removeMembers/projectGroup")
        << "ProjectGroupService"
        << "removeProjectGroupMembers" << true
        << QByteArray(R"J({"entities":{"Rows":[{"Id":"pg-6001:u-1002"}]}})J");
    QTest::newRow("getChatRoom") << "ChatMessageService"
                                 << "getChatRoom" << true
                                 << QByteArray(R"J({"peerId":"u-1002","peerType":1})J");
    QTest::newRow("getMessages") << "ChatMessageService"
                                 << "getMessages" << true
                                 << QByteArray(R"J({"chatRoomId":"r-8001","conditions":""})J");
    QTest::newRow("getMessagesCount") << "ChatMessageService"
                                      << "getChatMessageCount" << true
                                      << QByteArray(R"J({"chatRoomId":"r-8001","conditions":""})J");
    // The nickname is taken from the signed-in user and stays plain, while the message text is
    // percent-encoded from its UTF-8 bytes.
    QTest::newRow("sendMessage")
        << "ChatMessageService"
        << "sendMessage" << true
        << QByteArray(
               R"J({"nickName":"Alice Berg","chatRoomId":"r-8001","messageType":1,"message":"Hi%20%E4%BD%A0%E5%A5%BD%20a-b.c_d~e%21"})J");
    // An empty company id leaves "CompanyId" out of the condition altogether instead of sending it
    // empty. The next row shows it present.
    QTest::newRow("checkProjectByCondition")
        << "ProjectService"
        << "checkProjectByCondition" << true
        << QByteArray(R"J({"condition":{"ProjectId":"p-5001","Name":"Tower A"}})J");
    QTest::newRow("checkProjectByCondition/company")
        << "ProjectService"
        << "checkProjectByCondition" << true
        << QByteArray(
               R"J({"condition":{"ProjectId":"p-5001","Name":"Tower A","CompanyId":"c-2001"}})J");
    QTest::newRow("checkProjectData")
        << "ProjectService"
        << "checkProjectData" << true << QByteArray(R"J({"projectId":"p-5001"})J");
    QTest::newRow("createProject")
        << "ProjectService"
        << "createProject_1" << true
        << QByteArray(
               R"J({"suite":{"Entities":[{"EntityName":"VProject","Rows":[{"Name":"Depot"}]}]}})J");
    QTest::newRow("getMyProjectInfo")
        << "ProjectService"
        << "getMyProjectInfo" << true << QByteArray(R"J({"projectId":"p-5001"})J");
    // The id is qualified with the alias p, and a fixed second test on "CustomerRegistration" is
    // added that the caller does not pass.
    QTest::newRow("getProjectInfo")
        << "ProjectService"
        << "getProjects_2" << true
        << QByteArray(R"J({"conditions":"p.Id='p-5001' and p.CustomerRegistration<>-1"})J");
    QTest::newRow("getProjectList")
        << "ProjectService"
        << "getProjects_3" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("getProjectsByConditions")
        << "ProjectService"
        << "getProjectsByConditions_1" << true << QByteArray(R"J({"conditions":""})J");
    // This search compares the number exactly, without wildcards, so part of a number finds
    // nothing.
    QTest::newRow("searchProjects") << "ProjectService"
                                    << "getProjectsByConditions_1" << true
                                    << QByteArray(R"J({"conditions":"IDNumber = 'TA-2026'"})J");
    QTest::newRow("modifyProjectMemberSetting")
        << "ProjectService"
        << "modifyProjectMemberSetting" << true
        << QByteArray(R"J({"projectId":"p-5001","row":{"IsTop":1}})J");
    QTest::newRow("modifyProjectSuperAdmin")
        << "ProjectService"
        << "modifyProjectSuperAdmin" << true
        << QByteArray(R"J({"projectId":"p-5001","superAdminId":"u-1002"})J");
    QTest::newRow("removeProject")
        << "ProjectService"
        << "removeProject" << true << QByteArray(R"J({"projectId":"p-5001"})J");
    QTest::newRow("getVerifyApply")
        << "VerifyApplyService"
        << "getVerifyApply" << true
        << QByteArray(R"J({"conditions":"ApplyType = 1 order by v.CreateDate desc"})J");
    // The flag is posted inside a "row" together with the id, whereas receiveVerifyApply below
    // posts id and state at the top level.
    QTest::newRow("modifyVerifyApply")
        << "VerifyApplyService"
        << "modifyVerifyApply" << true << QByteArray(R"J({"row":{"Id":"v-1","IsRead":1}})J");
    QTest::newRow("receiveVerifyApply")
        << "VerifyApplyService"
        << "receiveVerifyApply" << true << QByteArray(R"J({"verifyApplyId":"v-1","state":1})J");
    QTest::newRow("sendProjectVerifyApply")
        << "VerifyApplyService"
        << "sendProjectVerifyApply" << true
        << QByteArray(
               R"J({"projectId":"p-5001","projectTXGroupId":"txg-p5001","projectGroupIds":"pg-6001","projectGroupTXGroupIds":"txg-6001","projectGroupNames":"Structure","userIds":"u-1004","userTXUserIds":"tx-1004","message":"Join us"})J");
    QTest::newRow("sendVerifyApply")
        << "VerifyApplyService"
        << "sendVerifyApply" << true
        << QByteArray(
               R"J({"applyType":1,"senderPeerId":"u-1001","senderPeerTXId":"tx-1001","receivePeerId":"u-1003","receivePeerTXId":"tx-1003","message":"Hello"})J");
    // Sent without the sign-in members, like the request for a code that follows it.
    QTest::newRow("checkVerifyCode")
        << "VerifyCodeService"
        << "checkVerifyCode_1" << false
        << QByteArray(
               R"J({"mobilePhone":"13800000002","codeType":1,"verifyCode":"246810","areaCode":"86"})J");
    QTest::newRow("getVerifyCode")
        << "VerifyCodeService"
        << "getVerifyCode_1" << false
        << QByteArray(R"J({"mobilePhone":"13800000002","codeType":1,"areaCode":"86"})J");
    QTest::newRow("getSystemSetting")
        << "SystemSettingService"
        << "getSystemSetting" << false << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("getLastProductFile")
        << "DVProductFileService"
        << "getLastProductFile" << false
        << QByteArray(R"J({"productCode":"10004","osType":1,"versionKind":1})J");
    // The "userId" in this body is the caller's argument. Because the row is not marked as signed
    // in, nothing is inserted over it and no token is expected.
    QTest::newRow("useInvitationCode")
        << "InvitationCodeService"
        << "useInvitationCode" << false
        << QByteArray(R"J({"codeType":1,"code":"INV-1","userId":"u-1001"})J");
    QTest::newRow("getQRCode") << "QRCodeService"
                               << "getQRCode" << true
                               << QByteArray(R"J({"type":1,"value":"u-1001"})J");
    // The closing user's id is filled in from the signed-in user; the caller passes just the
    // call's id.
    QTest::newRow("closeChatAV")
        << "MessageApplyService"
        << "closeChatAV_1" << true
        << QByteArray(R"J({"chatAVId":"ma-1","params":{"CloseChatAvUserId":"u-1001"}})J");
    QTest::newRow("closeMessageApplyAll")
        << "MessageApplyService"
        << "closeMessageApplyAll" << true << QByteArray(R"J({"chatRoomId":"r-8001"})J");
    QTest::newRow("getMessageApply")
        << "MessageApplyService"
        << "getMessageApply" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("getMessageApply_1")
        << "MessageApplyService"
        << "getMessageApply_1" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("receiveMessageApply")
        << "MessageApplyService"
        << "receiveMessageApply" << true << QByteArray(R"J({"applyId":"ma-1","state":1})J");
    QTest::newRow("sendMessageApplyNotice")
        << "MessageApplyService"
        << "sendMessageApplyNotice" << true
        << QByteArray(R"J({"chatRoomId":"r-8001","applyType":1})J");
    // "txUserId" also comes from the signed-in user, so this row depends on the sign-in having
    // filled more than id and token.
    QTest::newRow("sendMessageApply_1")
        << "MessageApplyService"
        << "sendMessageApply_1" << true
        << QByteArray(
               R"J({"txUserId":"tx-1001","chatRoomId":"r-8001","applyType":1,"entities":{"Rows":[]}})J");
    QTest::newRow("addBlackContact")
        << "BlackContactsService"
        << "addBlackContact" << true << QByteArray(R"J({"row":{"BlackUserId":"u-1003"}})J");
    QTest::newRow("getBlackContacts")
        << "BlackContactsService"
        << "getBlackContacts" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("removeBlackContact")
        << "BlackContactsService"
        << "removeBlackContact" << true << QByteArray(R"J({"blackUserId":"u-1004"})J");
    // The id is quoted into a condition without an alias, in contrast to the department lookup
    // further down.
    QTest::newRow("getCompaniesByConditions")
        << "CRCompanyService"
        << "getCompaniesByConditions" << true << QByteArray(R"J({"conditions":"Id='c-2001'"})J");
    QTest::newRow("getCompanyList")
        << "CRCompanyService"
        << "getMyCompaniesOfQt" << true << QByteArray(R"J({"conditions":""})J");
    // Same endpoint as the lookup by id, with an exact comparison on "IDNumber" instead.
    QTest::newRow("searchCompanies") << "CRCompanyService"
                                     << "getCompaniesByConditions" << true
                                     << QByteArray(R"J({"conditions":"IDNumber = 'NB001'"})J");
    QTest::newRow("signOutCompany")
        << "CRCompanyService"
        << "signOutCompany" << true << QByteArray(R"J({"companyId":"c-2001"})J");
    // Uses the same method as getDepartments but leaves "companyId" empty and selects by id
    // through the alias d. The space at the start of the condition is part of the expected text.
    QTest::newRow("getDepartmentByConditions")
        << "CRDepartmentService"
        << "getDepartments" << true
        << QByteArray(R"J({"companyId":"","conditions":" d.Id='d-3001'"})J");
    QTest::newRow("getDepartmentMembers")
        << "CRDepartmentService"
        << "getDepartmentMembers" << true
        << QByteArray(R"J({"companyId":"c-2001","departmentId":"d-3002","conditions":""})J");
    QTest::newRow("getDepartmentMembersAndChildMembers")
        << "CRDepartmentService"
        << "getDepartmentMembersAndChildMembers" << true
        << QByteArray(R"J({"companyId":"c-2001","departmentId":"d-3001"})J");
    QTest::newRow("getDepartments")
        << "CRDepartmentService"
        << "getDepartments" << true << QByteArray(R"J({"companyId":"c-2001","conditions":""})J");
    QTest::newRow("getMyDepartmentByConditions")
        << "CRDepartmentService"
        << "getMyDepartmentByConditions" << true
        << QByteArray(R"J({"companyId":"c-2001","conditions":""})J");
    QTest::newRow("getEmployees") << "CREmployeeService"
                                  << "getEmployees" << true
                                  << QByteArray(R"J({"companyId":"c-2001","conditions":""})J");
    QTest::newRow("getExternalContacts")
        << "CRExternalContactsService"
        << "getExternalContacts" << true
        << QByteArray(R"J({"companyId":"c-2001","conditions":""})J");
    QTest::newRow("getSpaceList") << "SpaceService"
                                  << "getMemberSpaces" << true
                                  << QByteArray(R"J({"conditions":""})J");
    // The source type and the conditions travel side by side, and an empty condition is still sent
    // as a member.
    QTest::newRow("getUserAttentionSpaces") << "SpaceAttentionMemberService"
                                            << "getUserAttentionSpaces_1" << true
                                            << QByteArray(R"J({"sourceType":1,"conditions":""})J");
    QTest::newRow("removeSpaceAttention") << "SpaceAttentionMemberService"
                                          << "removeSpaceAttention_1" << true
                                          << QByteArray(R"J({"sourceType":2,"spaceId":"s-7001"})J");
    QTest::newRow("getSpaceBrowsingLogs")
        << "SpaceBrowsingLogService"
        << "getSpaceBrowsingLogs" << true
        << QByteArray(R"J({"spaceId":"s-7001","conditions":"","userConditions":""})J");
    QTest::newRow("getCitiesAndHotCities")
        << "CityService"
        << "getCitiesAndHotCities" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("getCitiesByConditions")
        << "CityService"
        << "getCitiesByConditions" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("getDictionariesByConditions")
        << "DictionaryService"
        << "getDictionariesByConditions" << true << QByteArray(R"J({"conditions":""})J");
    QTest::newRow("createDefinedDictionary")
        << "DefinedDictionaryService"
        << "createDefinedDictionary" << true
        << QByteArray(R"J({"companyId":"c-2001","row":{"DictType":"Trade","Name":"Masonry"}})J");
    QTest::newRow("getDefinedDictionaryByConditions")
        << "DefinedDictionaryService"
        << "getDefinedDictionaryByConditions" << true
        << QByteArray(R"J({"companyId":"c-2001","conditions":""})J");
    // Carries no sign-in members, because the dialling codes are needed before a user has signed
    // in. signInGuard() checks the same from the other side.
    QTest::newRow("getInternationalAreaCodeByConditions")
        << "InternationalAreaCodeService"
        << "getInternationalAreaCodeByConditions" << false << QByteArray(R"J({"conditions":""})J");
    // The condition is an object here, not a text, and the missing company is left out of it. The
    // row after this one adds "CompanyId".
    QTest::newRow("getConstructionNodeLibByCondition")
        << "PJSysConstructionNodeLibService"
        << "getSysConstructionNodeLibByCondition" << true
        << QByteArray(R"J({"condition":{"LibType":1}})J");
    QTest::newRow("getConstructionNodeLibByCondition/company")
        << "PJSysConstructionNodeLibService"
        << "getSysConstructionNodeLibByCondition" << true
        << QByteArray(R"J({"condition":{"LibType":1,"CompanyId":"c-2001"}})J");
    QTest::newRow("createDataState")
        << "DataStateService"
        << "createDataState" << true
        << QByteArray(R"J({"sourceType":1,"entities":{"Rows":[{"Id":"memo-1","State":1}]}})J");
    // The project, remark and department are gathered in "row", while the company stays beside it.
    QTest::newRow("commitProject")
        << "CRProjectLibService"
        << "commitProject_1" << true
        << QByteArray(
               R"J({"companyId":"c-2001","row":{"ProjectId":"p-5001","Remark":"For the library","DepartmentId":"d-3001"}})J");
    // The id and the order are members of a condition object, so no SQL text is built for them on
    // this side.
    QTest::newRow("getProjectsByConditionsOfMobile")
        << "CRProjectLibService"
        << "getProjectsByConditionsOfMobile" << true
        << QByteArray(R"J({"conditions":{"OrderBy":"Name","Id":"p-5001"}})J");
    // Both members disappear when their arguments are empty, but "conditions" itself is still sent
    // as an empty object.
    QTest::newRow("getProjectsByConditionsOfMobile/empty")
        << "CRProjectLibService"
        << "getProjectsByConditionsOfMobile" << true << QByteArray(R"J({"conditions":{}})J");
    QTest::newRow("updateCustomer")
        << "CRCustomerService"
        << "updateCustomer" << true
        << QByteArray(R"J({"companyId":"p-5003","row":{"Name":"City Council"}})J");
    QTest::newRow("updateProjectSupply")
        << "ProjectSupplyService"
        << "updateProjectSupply" << true
        << QByteArray(R"J({"projectId":"p-5001","row":{"Material":"Steel"}})J");
    // The project id appears twice, at the top level and inside the row, and an empty "InnerCode"
    // is included although the caller does not pass one.
    QTest::newRow("addProjectGroup")
        << "ProjectGroupService"
        << "addProjectGroup" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"ProjectId":"p-5001","InnerCode":"","Name":"Electrical","BriefName":"EL","ItemIndex":3}})J");
    QTest::newRow("getProjectGroupByConditions")
        << "ProjectGroupService"
        << "getProjectGroupsByConditions" << true
        << QByteArray(R"J({"conditions":"Id='pg-6001'"})J");
    // The caller gives just the project; the filter on the state and the sort by index are fixed
    // by the facade.
    QTest::newRow("getProjectGroups")
        << "ProjectGroupService"
        << "getProjectGroups" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":" pg.State <> 99 order by pg.ItemIndex"})J");
    // Three rows post to this method. This one builds its row from the arguments, the other two
    // from a project group object.
    QTest::newRow("modifyProjectGroup")
        << "ProjectGroupService"
        << "modifyProjectGroup" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"Id":"pg-6001","Name":"Structures","BriefName":"STR"}})J");
    // Calling modifyGroup with a project group sends the full set, including "InnerCode" and
    // "ItemIndex". The project id is taken from the group's parent project.
    QTest::newRow("modifyGroup/projectGroup")
        << "ProjectGroupService"
        << "modifyProjectGroup" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"Id":"pg-6001","Name":"Structure","BriefName":"ST","InnerCode":"S1","ItemIndex":1}})J");
    // The flag picks the method. With true a short row with the state goes to modifyProject; with
    // false, in the row below, the entity suite goes to modifyProject_1.
    QTest::newRow("modifyProject/state")
        << "ProjectService"
        << "modifyProject" << true
        << QByteArray(R"J({"row":{"Id":"p-5001","State":1,"IsCreateLog":true}})J");
    // The suite is the project's own entity suite.
    QTest::newRow("modifyProject/suite")
        << "ProjectService"
        << "modifyProject_1" << true << QByteArray(R"J({"projectId":"p-5001","suite":"SUITE"})J");
    // Takes the same object as modifyGroup/projectGroup but leaves out the inner code and the
    // index.
    QTest::newRow("modifyProjectGroupInfo")
        << "ProjectGroupService"
        << "modifyProjectGroup" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"Id":"pg-6001","Name":"Structure","BriefName":"ST"}})J");
    // The pairs become two numbered rows, and no project id is sent with them.
    QTest::newRow("modifyProjectGroupItemIndex")
        << "ProjectGroupService"
        << "modifyProjectGroupItemIndex" << true
        << QByteArray(
               R"J({"projectGroupRow1":{"Id":"pg-6001","ItemIndex":2},"projectGroupRow2":{"Id":"pg-6002","ItemIndex":1}})J");
    QTest::newRow("removeProjectGroup")
        << "ProjectGroupService"
        << "removeProjectGroup" << true
        << QByteArray(
               R"J({"projectId":"p-5001","projectGroupId":"pg-6002","projectGroupTXId":"txg-6002"})J");
    QTest::newRow("getProjectMemberTypeByUser")
        << "ProjectGroupRoleGroupService"
        << "getProjectMemberTypeByUser" << true << QByteArray(R"J({"projectId":"p-5001"})J");
    QTest::newRow("createProjectMemo")
        << "PJProjectMemoService"
        << "createProjectMemo" << true
        << QByteArray(R"J({"projectId":"p-5001","row":{"Title":"Pour"},"suite":{"Entities":[]}})J");
    QTest::newRow("deleteProjectMemo")
        << "PJProjectMemoService"
        << "deleteProjectMemo" << true << QByteArray(R"J({"projectId":"p-5001","id":"memo-1"})J");
    QTest::newRow("getProjectMemoInfo")
        << "PJProjectMemoService"
        << "getProjectMemoInfo" << true << QByteArray(R"J({"projectId":"p-5001","id":"memo-1"})J");
    // The expected text keeps the caller's leading space, so the facade may not trim or rebuild
    // the condition.
    QTest::newRow("getProjectMemoList")
        << "PJProjectMemoService"
        << "getProjectMemoList" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":" pm.State <> 99 order by pm.CreateDate desc limit 10"})J");
    QTest::newRow("getProjectMemoListCount")
        << "PJProjectMemoService"
        << "getProjectMemoListCount" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":" pm.State <> 99 order by pm.CreateDate desc limit 10"})J");
    QTest::newRow("modifyProjectMemo")
        << "PJProjectMemoService"
        << "modifyProjectMemo" << true
        << QByteArray(
               R"J({"projectId":"p-5001","id":"memo-1","row":{"Title":"Pour 2"},"suite":{"Entities":[]}})J");
    QTest::newRow("createProjectSupervision")
        << "PJProjectSupervisionService"
        << "createProjectSupervision" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"Title":"Rebar"},"suite":{"Entities":[]}})J");
    QTest::newRow("deleteProjectSupervision")
        << "PJProjectSupervisionService"
        << "deleteProjectSupervision" << true
        << QByteArray(R"J({"projectId":"p-5001","id":"sv-1"})J");
    QTest::newRow("getProjectSupervisionInfo")
        << "PJProjectSupervisionService"
        << "getProjectSupervisionInfo" << true
        << QByteArray(R"J({"projectId":"p-5001","id":"sv-1"})J");
    QTest::newRow("getProjectSupervisionList")
        << "PJProjectSupervisionService"
        << "getProjectSupervisionList" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":" psv.State <> 99 order by psv.CreateDate desc limit 10"})J");
    QTest::newRow("getProjectSupervisionListCount")
        << "PJProjectSupervisionService"
        << "getProjectSupervisionListCount" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":" psv.State <> 99 order by psv.CreateDate desc limit 10"})J");
    QTest::newRow("modifyProjectSupervision")
        << "PJProjectSupervisionService"
        << "modifyProjectSupervision" << true
        << QByteArray(
               R"J({"projectId":"p-5001","id":"sv-1","row":{"Title":"Rebar 2"},"suite":{"Entities":[]}})J");
    // The expected members are in sorted order. An empty "ReplyId" is kept, since the caller's row
    // is passed on as it is.
    QTest::newRow("createProjectPost")
        << "PJProjectPostService"
        << "createProjectPost" << true
        << QByteArray(
               R"J({"projectId":"p-5001","row":{"Content":"Gate closed","PostType":2,"ProjectId":"p-5001","ReplyId":"","SourceId":"memo-1","SourceType":1}})J");
    QTest::newRow("deleteProjectPost")
        << "PJProjectPostService"
        << "deleteProjectPost" << true << QByteArray(R"J({"projectId":"p-5001","id":"post-2"})J");
    QTest::newRow("getProjectPostList")
        << "PJProjectPostService"
        << "getProjectPostList" << true
        << QByteArray(R"J({"projectId":"p-5001","conditions":""})J");
    QTest::newRow("cancelProjectSign")
        << "PJProjectSignService"
        << "cancelProjectSign" << true << QByteArray(R"J({"projectId":"p-5001","id":"sign-2"})J");
    QTest::newRow("createProjectSign")
        << "PJProjectSignService"
        << "createProjectSign" << true
        << QByteArray(R"J({"projectId":"p-5001","row":{"Id":"sign-2","UserId":"u-1001"}})J");
    QTest::newRow("setProjectSignRemind")
        << "PJProjectSignService"
        << "setProjectSignRemind" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":"SourceType = 1 and SourceId = 'memo-1'","isRemind":1})J");
    // The operator stays a plain != in the body; neither the facade nor the JSON writer changes
    // the characters of the condition.
    QTest::newRow("getProjectLogList")
        << "PJProjectLogService"
        << "getProjectLogList" << true
        << QByteArray(
               R"J({"projectId":"p-5001","conditions":"SourceType = 1 and SourceId = 'memo-1' and ActionType != 7 order by CreateDate asc"})J");
    // Recovery and transfer go to the storage service, not to the project service that handles
    // removal.
    QTest::newRow("recoverProject")
        << "StorageService"
        << "recoverProject" << true << QByteArray(R"J({"projectId":"p-5001"})J");
    QTest::newRow("transferProject")
        << "StorageService"
        << "transferProject" << true
        << QByteArray(R"J({"projectId":"p-5001","destUserId":"u-1002"})J");
}

void TstNetworkDBService::operations()
{
    QFETCH(QString, service);
    QFETCH(QString, method);
    QFETCH(bool, signedIn);
    QFETCH(QByteArray, body);
    // Looking up a missing key would give an empty function, and calling that throws, so a row
    // without its call is reported here instead.
    QVERIFY(ops.contains(QTest::currentDataTag()));
    // Rows change the data, for instance by deleting a group or altering a password. Seeding
    // before each row makes the result independent of the order and lets a single row run alone.
    QVERIFY(emu.seedFile("demo.json"));
    QVERIFY(emu.clearLog());

    VHttpJsonListener listener;
    QSignalSpy ok(&listener, &VHttpJsonListener::returnSuccess);
    QSignalSpy failed(&listener, &VHttpJsonListener::returnError);
    ops.value(QTest::currentDataTag())(&listener);
    // The outcome may already have been delivered during the call, and waiting for it then would
    // last until the timeout.
    if (ok.isEmpty() && failed.isEmpty())
        waitForOutcome(&listener);
    // Demands exactly one signal, so neither a timeout nor a success together with an error
    // passes.
    QCOMPARE(ok.size() + failed.size(), 1);
    // The message expression may be evaluated even when the check passes, so the empty case is
    // handled before first() is called. Argument 3 of the error signal holds the bytes shown as
    // the reason.
    QVERIFY2(failed.isEmpty(),
             failed.isEmpty() ? "" : failed.first().at(3).toByteArray().constData());

    const QJsonArray log = emu.requestLog();
    // One logged request rules out retries and side requests, and makes it valid to look at the
    // first entry alone.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().toObject().value("path").toString(),
             "/tolvane/services/" + service + "/" + method);
    QJsonObject expected = QJsonDocument::fromJson(body).object();
    // A mistake in a row's JSON would parse to an empty object and turn into a confusing mismatch
    // later. Just the text {} is allowed to be empty.
    QVERIFY2(!expected.isEmpty() || body == "{}", "the expected body is not JSON");
    // The placeholder stands for a value that is easier to ask the project for than to write down.
    // It is replaced before serializing, so it is compared like the rest.
    if (expected.value("suite") == QJsonValue("SUITE"))
        expected.insert("suite", project.getEntities());
    // Inserted after parsing, so the rows need not repeat them and need not know a token that is
    // issued at run time.
    if (signedIn) {
        expected.insert("token", token);
        expected.insert("userId", user.id());
    }
    QString actual = log.first().toObject().value("body").toString();
    // The one value that changes with the clock.
    static const QRegularExpression now(R"R("LastModifyDate":"([^"]*)")R");
    const QRegularExpressionMatch m = now.match(actual);
    if (m.hasMatch()) {
        // The time is sent as text in Qt's text format. It must lie within a minute of now, in
        // either direction, before it is swapped for the placeholder.
        const QDateTime sent = QDateTime::fromString(m.captured(1), Qt::TextDate);
        QVERIFY(qAbs(sent.secsTo(QDateTime::currentDateTime())) < 60);
        actual.replace(m.capturedStart(1), m.capturedLength(1), "%NOW%");
    }
    // Compares text and not parsed objects, so a number sent as a string, an extra member or a
    // different key order would fail. The expected side is compact with sorted keys, and the
    // posted body must be too.
    QCOMPARE(actual, QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
}

// The synchronous result of each kind for replies with "Code" 0, none, "0" as a text, 7,
// and a body that is not JSON.
void TstNetworkDBService::results_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("exactOk");    // "Code" is the number 0
    QTest::addColumn<bool>("integerOk");  // "Code" read as an integer is 0
    QTest::addColumn<int>("code");        // the code a failure records
    QTest::addColumn<QString>("error");   // the "Error" text a failure records
    // Shared by the rows that are valid JSON. It stays in the refused replies as well, to show
    // that a failing code keeps the data from being returned.
    const QByteArray data = R"("Data":{"Rows":[{"Id":"x-1"}]})";
    QTest::newRow("Code 0") << "{\"Code\":0," + data + ",\"Error\":\"\"}" << true << true << 0
                            << "";
    // A missing number reads as integer 0, so the integer test accepts this reply and the exact
    // test refuses it. The refusal records code 0 together with the error text.
    QTest::newRow("Code missing") << "{" + data + ",\"Error\":\"no code\"}" << false << true << 0
                                  << "no code";
    // A JSON string is not converted to a number, so this also reads as integer 0 but is not
    // exactly the number 0.
    QTest::newRow("Code \"0\" as text")
        << "{\"Code\":\"0\"," + data + ",\"Error\":\"text\"}" << false << true << 0 << "text";
    QTest::newRow("Code 7") << "{\"Code\":7," + data + ",\"Error\":\"refused\"}" << false << false
                            << 7 << "refused";
    // This text parses to an empty envelope. The integer test still sees 0, while the data is
    // empty, so the two kinds of result have to be told apart by the envelope in results().
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << false << true << 0 << "";
}

void TstNetworkDBService::results()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, exactOk);
    QFETCH(bool, integerOk);
    QFETCH(int, code);
    QFETCH(QString, error);
    // The wildcards cover services and methods alike, so each call below receives the row's reply,
    // whatever it asked for.
    QVERIFY(emu.setFault("*", "*", {{"action", "notJson"}, {"body", QString::fromUtf8(reply)}}));
    // Parsed with the same helper family as the expected error text below, so for a reply that is
    // not JSON the comparison is against an empty object.
    const QJsonObject envelope = VUtils::bytesToJsonObject(reply);
    const QJsonObject data = envelope.value("Data").toObject();
    // A failed call must not return 0, which means success. Code 7 is returned as 7, while a
    // failure whose code reads as 0 becomes -1.
    const int failure = code != 0 ? code : -1;

    // data, exact test, the whole reply kept
    QCOMPARE(db.getFriendList("", nullptr), exactOk ? data : QJsonObject());
    if (!exactOk) {
        // The recorded code is the raw one, so it can be 0 for a refused reply; the -1 above
        // applies to return values alone.
        QCOMPARE(db.getContactsService()->lastErrorCode(), code);
        QCOMPARE(db.getContactsService()->lastError(), VUtils::toJsonString(envelope));
    }
    // data, exact test, the "Error" text kept
    db.getVerifyApply("", nullptr);
    if (!exactOk) {
        QCOMPARE(db.getVerifyApplyService()->lastErrorCode(), code);
        QCOMPARE(db.getVerifyApplyService()->lastError(), error);
    }
    // first row, room id, status, code
    QCOMPARE(db.getUserInfo(nullptr), (exactOk ? QJsonObject{{"Id", "x-1"}} : QJsonObject()));
    QCOMPARE(db.getPeerInfoByConditions("x-1", nullptr),
             (exactOk ? QJsonObject{{"Id", "x-1"}} : QJsonObject()));
    // From the same reply just the row's id is taken, and a refused reply gives an empty text.
    QCOMPARE(db.getChatRoom("u-1002", 1, nullptr), exactOk ? QString("x-1") : QString());
    // Called on the service and not through the facade. It reports a plain -1 for any refusal, so
    // the row with code 7 gives -1 here and 7 in the next two checks.
    QCOMPARE(db.getGroupService()->removeMember(token, user.id(), "m", nullptr), exactOk ? 0 : -1);
    QCOMPARE(db.sendVerifyApply(1, "u-1001", "tx-1001", "u-1003", "tx-1003", "Hi", nullptr),
             exactOk ? 0 : failure);
    QCOMPARE(db.deleteFriend("u-1002", nullptr), exactOk ? 0 : failure);
    // Returns the whole envelope on success, code and error text included, and not just its data.
    QCOMPARE(db.modifyProjectSuperAdmin("p-5001", "u-1002", nullptr),
             exactOk ? envelope : QJsonObject());
    // integer test: a data result, and a code result that never reads a failure as 0
    QCOMPARE(db.getUserService()->getServiceURL(3, "", "", nullptr),
             integerOk ? data : QJsonObject());
    // The extra test on the envelope catches the reply that is not JSON: its code reads as 0, but
    // the result must be -1. With code 7 the result is 7.
    QCOMPARE(db.closeMessageApplyAll("r-8001", nullptr),
             integerOk && !envelope.isEmpty() ? 0 : failure);
    if (!integerOk) {
        QCOMPARE(db.getMessageApplyService()->lastErrorCode(), code);
        QCOMPARE(db.getMessageApplyService()->lastError(), error);
    }
    // message applies: "Data" only for a "Code" of exactly 0; with a listener an empty object at
    // once
    QCOMPARE(db.getMessageApply_1("", nullptr), exactOk ? data : QJsonObject());
    VHttpJsonListener listener;
    QCOMPARE(db.receiveMessageApply("ma-1", 1, &listener), QJsonObject());
    // The empty object alone could also mean a refusal. A tag other than 0 shows that a request
    // was really started.
    QVERIFY(listener.requestTag() != 0);
    // Ends the open request before the faults are cleared, since the listener goes out of scope at
    // the end of this function.
    listener.abortRequest();
    QVERIFY(emu.clearFaults());
}

// Values go into conditions as SQL string literals; LIKE wildcards of a search term are escaped.
void TstNetworkDBService::conditions_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("sent");  // empty: refused before sending
    QTest::addColumn<int>("matches");
    // In a plain comparison the quote and the backslash are doubled, but the percent sign is left
    // alone because it has no special meaning there.
    QTest::newRow("by id") << "getPeerInfoByConditions"
                           << R"(O'Br\ien%)"
                           << R"(Id='O''Br\\ien%')" << 1;
    // The same term is escaped for both comparisons, and the one match is by account.
    QTest::newRow("friend search") << "searchFriends"
                                   << R"(a'b\c)"
                                   << R"(Account = 'a''b\\c' or MobilePhone = 'a''b\\c')" << 1;
    QTest::newRow("group search") << "searchGroups"
                                  << R"(50%_a'b\c)"
                                  << R"(Name like '%50\\%\\_a''b\\\\c%')" << 1;
    // With its quotes doubled the whole term stays one literal, so it is compared as a number text
    // and finds nothing, instead of adding a condition that matches each row.
    QTest::newRow("injection") << "searchProjects"
                               << "x' or '1'='1"
                               << "IDNumber = 'x'' or ''1''=''1'" << 0;
    // The character is appended separately because a C string would end at it. The empty expected
    // text marks the term as one that is refused without a request.
    QTest::newRow("NUL") << "searchGroups" << QString("a") + QChar(0) << QString() << 0;
}

void TstNetworkDBService::conditions()
{
    QFETCH(QString, op);
    QFETCH(QString, value);
    QFETCH(QString, sent);
    QFETCH(int, matches);
    bool ok = false;
    // Reads the present data first, so that the extra records are added to the existing users and
    // groups and do not replace them.
    QJsonObject data = emu.control("GET", "/data", QJsonObject(), &ok);
    QVERIFY(ok);
    QJsonArray users = data.value("users").toArray();
    // This record holds the exact special characters that are searched for, in both id and
    // account. The one after it is a near miss without the backslash, which must not be counted.
    users.append(QJsonObject{{"Id", R"(O'Br\ien%)"}, {"Account", R"(a'b\c)"}, {"NickName", "X"}});
    users.append(QJsonObject{{"Id", "O'Brien"}, {"Account", "ab"}, {"NickName", "Y"}});
    QJsonArray groups = data.value("groups").toArray();
    // The signed-in user is listed as a member of both groups, so membership cannot be what
    // separates them.
    groups.append(QJsonObject{
        {"Id", "g-1"}, {"Name", R"(Lot 50%_a'b\c yard)"}, {"Members", QJsonArray{"u-1001"}}});
    // Here x and y stand where the term has % and _. If those were taken as wildcards, this group
    // would match too and the count would be 2 instead of 1.
    groups.append(QJsonObject{
        {"Id", "g-2"}, {"Name", R"(Lot 50xya'b\c yard)"}, {"Members", QJsonArray{"u-1001"}}});
    QVERIFY(emu.seed(QJsonObject{{"users", users}, {"groups", groups}}, true));
    QVERIFY(emu.clearLog());

    VHttpJsonListener listener;
    QSignalSpy done(&listener, &VHttpJsonListener::returnSuccess);
    QSignalSpy failed(&listener, &VHttpJsonListener::returnError);
    // An operation name not listed here falls through to searchProjects, so a new kind of row
    // needs its own branch.
    if (op == "getPeerInfoByConditions")
        db.getPeerInfoByConditions(value, &listener);
    else if (op == "searchFriends")
        db.searchFriends(value, &listener);
    else if (op == "searchGroups")
        db.searchGroups(value, &listener);
    else
        db.searchProjects(value, &listener);
    if (done.isEmpty() && failed.isEmpty())
        waitForOutcome(&listener);
    QCOMPARE(done.size() + failed.size(), 1);
    if (sent.isEmpty()) {
        // The refusal is reported to the listener with -1, and the empty log proves that it was
        // decided before anything was sent.
        QCOMPARE(failed.first().at(1).toInt(), -1);
        QCOMPARE(emu.requestLog().size(), 0);
        return;
    }
    QCOMPARE(failed.size(), 0);
    // The condition is taken from the parsed body, so the JSON escaping is already undone and the
    // text can be compared directly with the SQL form.
    QCOMPARE(TestEmulator::requestBody(emu.requestLog().first()).value("conditions").toString(),
             sent);
    const QJsonObject reply = done.first().first().toJsonObject();
    // The first argument of the success signal is the whole reply, so the rows are reached through
    // "Data".
    QCOMPARE(reply.value("Data").toObject().value("Rows").toArray().size(), matches);
    // Removes the extra users and groups again for the tests that follow.
    QVERIFY(emu.seedFile("demo.json"));
}

// Guarded reads while signed out report 2001 once and send nothing; sign-out.
void TstNetworkDBService::signInGuard()
{
    // A separate user and facade keep the sign-out below from resetting the user that the other
    // tests share.
    VTolVaneUser guestUser;
    VNetworkDBService guest;
    guest.setServer(&guestUser, "1.3.9.342");
    guest.initServiceUrl(&urls);
    QVERIFY(emu.clearLog());
    // Wrapping the calls lets one loop run them with and without a listener. They refer to the
    // guest facade by reference and are used within this function alone.
    const QList<std::function<QJsonObject(VHttpJsonListener*)>> guarded = {
        [&](VHttpJsonListener* l) { return guest.getPeerInfoByConditions("u-1", l); },
        [&](VHttpJsonListener* l) { return guest.getPeerList("", l); },
        [&](VHttpJsonListener* l) { return guest.getUserInfo(l); },
        [&](VHttpJsonListener* l) { return guest.getFriendByConditions("u-1", l); },
        [&](VHttpJsonListener* l) { return guest.getFriendList("", l); },
        [&](VHttpJsonListener* l) { return guest.getGroupByConditions("g-1", l); },
        [&](VHttpJsonListener* l) { return guest.getGroupList(l); },
        [&](VHttpJsonListener* l) { return guest.getProjectInfo("p-1", l); },
        [&](VHttpJsonListener* l) { return guest.getProjectList("", l); },
        [&](VHttpJsonListener* l) { return guest.getProjectsByConditions("", l); },
        [&](VHttpJsonListener* l) { return guest.getCompaniesByConditions("c-1", l); },
        [&](VHttpJsonListener* l) { return guest.getCompanyList("", l); },
        [&](VHttpJsonListener* l) { return guest.getDepartmentByConditions("d-1", l); },
        [&](VHttpJsonListener* l) { return guest.getSpaceList("", l); },
        [&](VHttpJsonListener* l) { return guest.getCitiesAndHotCities("", l); },
        [&](VHttpJsonListener* l) { return guest.getCitiesByConditions("", l); },
        [&](VHttpJsonListener* l) { return guest.getDictionariesByConditions("", l); },
        [&](VHttpJsonListener* l) { return guest.getProjectGroupByConditions("pg-1", l); },
    };
    for (int i = 0; i < guarded.size(); ++i) {
        VHttpJsonListener listener;
        QSignalSpy failed(&listener, &VHttpJsonListener::returnError);
        QCOMPARE(guarded.at(i)(&listener), QJsonObject());
        // Checked right after the call with no event loop in between, so the refusal is reported
        // before the call returns.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 0);
        QCOMPARE(failed.first().at(1).toInt(), 2001);
        // The last two arguments are fixed texts, one as a string and the other as UTF-8 bytes,
        // and they must match character for character.
        QCOMPARE(failed.first().at(2).toString(), QStringLiteral("用户未登录或连接已断开"));
        QCOMPARE(failed.first().at(3).toByteArray(), QStringLiteral("操作失败").toUtf8());
        // Without a listener there is nobody to report to, and the same empty object is the whole
        // answer.
        QCOMPARE(guarded.at(i)(nullptr), QJsonObject());
    }
    // Covers both passes of the loop above, so a guard that reported the error but still sent the
    // request would be caught.
    QCOMPARE(emu.requestLog().size(), 0);

    // Not guarded: the dialling codes are read before anyone signs in.
    QVERIFY(!guest.getInternationalAreaCodeByConditions("", nullptr).isEmpty());
    // Signing out while signed out sends nothing and still resets the user.
    guest.logout(nullptr);
    // Looks for logout requests alone, because the dialling code request just made is in the log
    // by now.
    QCOMPARE(emu.requestsTo("UserService", "logout").size(), 0);
    QCOMPARE(guestUser.loginStatus(), VTolVaneUser::WaitLogin);

    // Signed in: "logout" carries the token alone, then the user is reset.
    signIn(&guest, &guestUser);
    // Has to be copied first, since logout() clears the user's token before it returns.
    const QString guestToken = guestUser.getToken();
    QVERIFY(!guestToken.isEmpty());
    VHttpJsonListener listener;
    QSignalSpy done(&listener, &VHttpJsonListener::returnSuccess);
    guest.logout(&listener);
    // The user is reset before the answer arrives, so a slow or failing server cannot keep the
    // user signed in locally.
    QVERIFY(guestUser.getToken().isEmpty());
    QTRY_COMPARE(done.size(), 1);
    const QJsonArray sent = emu.requestsTo("UserService", "logout");
    QCOMPARE(sent.size(), 1);
    // Compared as complete text, which also shows that no "userId" is sent, unlike in the ordinary
    // signed-in operations.
    QCOMPARE(sent.first().toObject().value("body").toString(),
             QString(R"({"token":"%1"})").arg(guestToken));
}

// Peers an operation cannot serve: the stated result, no request, and the listener told only
// where the operation says so.
void TstNetworkDBService::refusedPeers()
{
    // A person is a valid peer but has no members, so the member operations below have nothing to
    // work on.
    VFriendInfo person;
    person.setId("u-1002");
    VGroupInfo orphan;  // a project group without its project
    orphan.setId("pg-6001");
    // A real project group, but created without a parent, so there is no project id to send.
    VProjectGroup orphanGroup;
    orphanGroup.setId("pg-6001");
    QVERIFY(emu.clearLog());
    VHttpJsonListener listener;
    QSignalSpy failed(&listener, &VHttpJsonListener::returnError);
    // The refusals differ in their return value: -1 for adding and for removing several, 0 for
    // removing one, and an empty object for the calls that return data. Callers that test for 0
    // need to know this.
    QCOMPARE(db.addMembers(&person, {"u-1003"}, &listener), -1);
    QCOMPARE(db.removeMember(&person, "m", &listener), 0);
    QCOMPARE(db.removeMembers(&person, {"m"}, &listener), -1);
    QCOMPARE(db.modifyMember(&person, QJsonObject{{"Id", "m"}}, &listener), QJsonObject());
    QCOMPARE(db.getMembers(&person, "", "", &listener), QJsonObject());
    QCOMPARE(db.getMembers(&orphanGroup, "", "", &listener), QJsonObject());
    // Having a project as parent is not enough: the type must be a project group as well.
    VGroupInfo parented(nullptr, &project);
    QCOMPARE(db.modifyGroup(&parented, &listener), -1);  // parented, not a project group
    // One listener was passed to the seven calls above, so this single check shows that none of
    // them reported an error.
    QCOMPARE(failed.size(), 0);
    // The exception among these calls: it returns an empty object and also tells the listener,
    // with -1 and a text about an illegal argument.
    QCOMPARE(db.modifyProjectGroupInfo(&orphan, &listener), QJsonObject());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), -1);
    QCOMPARE(failed.first().at(2).toString(), QStringLiteral("参数不合法"));
    QCOMPARE(emu.requestLog().size(), 0);
}

// Each service gets its URL from the list, the user service keeps the default; abortAll
// cancels the services it lists and leaves the project records running.
void TstNetworkDBService::routingAndCancel()
{
    {
        VTolVaneUser someone;
        VNetworkDBService facade;
        facade.setServer(&someone, "v");
        // Read before a list is given: the user service already has its default address, while the
        // group service has none yet.
        QCOMPARE(facade.getUserService()->baseUrl(), emu.serviceUrl());
        QCOMPARE(facade.getGroupService()->baseUrl(), QString());
        VServiceUrl list;
        // The addresses differ from one another, so a service that took the wrong entry would fail
        // its comparison. The checks below read stored addresses and do not need a server behind
        // them.
        list.setTolvaneServiceUrl("http://127.0.0.1:9/tolvane/");
        list.setMessageServiceUrl("http://127.0.0.1:9");
        list.setCorporationServiceUrl("http://127.0.0.1:9/corporation/");
        list.setProjectServiceUrl("http://127.0.0.1:9/project/");
        list.setAppCenterServiceUrl("http://127.0.0.1:9/apps/");
        facade.initServiceUrl(&list);
        // The list offers an address that the contacts service takes up, yet the user service
        // keeps the one it had.
        QCOMPARE(facade.getUserService()->baseUrl(), emu.serviceUrl());
        QCOMPARE(facade.getContactsService()->baseUrl(), list.tolvaneServiceUrl());
        QCOMPARE(facade.getCRDepartmentService()->baseUrl(), list.corporationServiceUrl());
        QCOMPARE(facade.getPJProjectMemoService()->baseUrl(), list.projectServiceUrl());
        QCOMPARE(facade.getUserAppService()->baseUrl(), list.appCenterServiceUrl());
        QCOMPARE(facade.getMessageService()->url(), list.messageServiceUrl());
    }

    // The two upload endpoints.
    QTemporaryDir dir;
    QFile file(dir.filePath("face.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("png");
    // Closing writes the buffered bytes to disk, so the uploads find a complete file under that
    // name.
    file.close();
    QVERIFY(emu.clearLog());
    // Each upload gets its own listener, so the two outcomes can be waited for independently.
    VHttpJsonListener face, projectFile;
    QSignalSpy faceDone(&face, &VHttpJsonListener::returnError);
    QSignalSpy fileDone(&projectFile, &VHttpJsonListener::returnError);
    db.uploadFaceImage(file.fileName(), "{\"token\":\"t\"}", &face);
    db.uploadProjectFile(file.fileName(), "{\"token\":\"t\"}", &projectFile);
    QTRY_COMPARE(faceDone.size() + fileDone.size(), 2);  // the emulator has no upload methods
    // Checks the multipart header: the field is called "uploadedFile", and the file name is sent
    // without the path of the temporary directory.
    QVERIFY(emu.requestsTo("FileService", "uploadFaceImage")
                .first()
                .toObject()
                .value("body")
                .toString()
                .contains("name=\"uploadedFile\"; filename=\"face.png\""));
    QCOMPARE(emu.requestsTo("PJProjectFileService", "uploadFile").size(), 1);

    // A silent method keeps its request open, which gives the cancellation below something to
    // cancel.
    QVERIFY(emu.setFault("GroupService", "getGroups", {{"action", "silence"}}));
    QVERIFY(emu.setFault("PJProjectMemoService", "getProjectMemoList", {{"action", "silence"}}));
    VHttpJsonListener groups, memos;
    QSignalSpy groupsFailed(&groups, &VHttpJsonListener::returnError);
    QSignalSpy memosFailed(&memos, &VHttpJsonListener::returnError);
    db.getGroupList(&groups);
    db.getProjectMemoList("p-5001", "", &memos);
    // Waiting until both requests are in the emulator's log makes sure that they are really under
    // way. Cancelling earlier would not test requests in flight.
    QTRY_COMPARE(emu.requestsTo("PJProjectMemoService", "getProjectMemoList").size(), 1);
    QTRY_COMPARE(emu.requestsTo("GroupService", "getGroups").size(), 1);
    db.abortAll();
    QTRY_COMPARE(groupsFailed.size(), 1);
    QCOMPARE(groupsFailed.first().at(1).toInt(), 5);
    // Lets a failure that is already queued be delivered, so the zero that follows is not just a
    // signal that had no chance to arrive.
    QCoreApplication::processEvents();
    QCOMPARE(memosFailed.size(), 0);
    // The memo request has its own cancel call. It ends with the same code 5 as the one cancelled
    // by abortAll(), which shows it was still open until now.
    db.abortProjectMemoService();
    QTRY_COMPARE(memosFailed.size(), 1);
    QCOMPARE(memosFailed.first().at(1).toInt(), 5);
    QVERIFY(emu.clearFaults());
}

// The REST services run on one connection pool: a connection kept after one
// service's answer carries the next service's call. A request still in flight
// when the services go ends with them, before the manager they share.
void TstNetworkDBService::servicesShareConnections()
{
    LoopbackServer server;
    QVERIFY(server.isListening());
    // Without this the server would close after each answer, and there would be no open connection
    // for the next service to take over.
    server.keepAlive = true;
    server.responseHeaders = "Content-Type: application/json\r\n";
    // The code must be the number 0 and the data present for the listener to report success, which
    // the waits below depend on.
    server.responseBody = R"({"Code":0,"Data":{"Rows":[]},"Error":""})";
    // Created on the heap because the test deletes it while a request is still open.
    auto* services = new VNetworkDBService;
    const QString base = server.baseUrl() + "/tolvane/services/";
    services->getUserService()->setBaseUrl(base);
    services->getContactsService()->setBaseUrl(base);
    services->getGroupService()->setBaseUrl(base);
    VHttpJsonListener first;
    QSignalSpy firstAnswered(&first, &VHttpJsonListener::returnSuccess);
    // Posts through the services directly, so the facade's sign-in guard plays no part and no user
    // is needed.
    services->getUserService()->postAsync("getServiceURL", QJsonObject(), &first);
    // Each call waits for its answer before the next one starts. Requests running at the same time
    // would need connections of their own and break the count below.
    QVERIFY(firstAnswered.wait(5000));
    services->getContactsService()->postAsync("getContacts", QJsonObject(), &first);
    QVERIFY(firstAnswered.wait(5000));
    VHttpJsonListener listener;
    QSignalSpy answered(&listener, &VHttpJsonListener::returnSuccess);
    services->getGroupService()->postAsync("getGroups", QJsonObject(), &listener);
    QVERIFY(answered.wait(30000));
    QCOMPARE(server.requests.size(), 3);
    // Three requests from three services over one connection are possible only if the services
    // share a network access manager.
    QCOMPARE(server.connections, 1);

    // Makes the server send the answer in slow pieces, so the fourth request is received but not
    // finished when the services are deleted.
    server.trickleIntervalMs = 100;
    services->getGroupService()->postAsync("getGroups", QJsonObject(), &listener);
    // The deletion must not come before the server has the request, or nothing would be in flight.
    QTRY_COMPARE(server.requests.size(), 4);
    delete services;
    // Longer than one 100 ms step of the server, so data arriving after the deletion would show up
    // as a crash or an extra signal. The listener is still alive to receive one.
    QTest::qWait(150);
    // The one success belongs to the earlier group request; the interrupted request must not add
    // another.
    QCOMPARE(answered.size(), 1);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the program to link.
QTEST_MAIN(TstNetworkDBService)
#include "tst_networkdbservice.moc"
