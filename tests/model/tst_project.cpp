// Projects: reading project rows, the rows and save bodies sent back, the state
// rule with and without a dictionary, the customer and sales key mapping, and
// project groups and members.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "PictureServer.h"
#include "SignalRecorder.h"
#include "VCustomer.h"
#include "VDictionary.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VProjectMember.h"
#include "VProjectSupply.h"
#include "VServiceUrl.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Title of the dictionary group that limits a project's state. setStateGroup files its rows under
// this title and stateRule asks the dictionary with it, so both must use the same text.
const QString kStateGroup = QStringLiteral("项目状态");

// Text that is not a JSON object yields an empty object rather than an error, so a typing slip in
// a test row looks like a row without keys.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Gives the keys in a fixed order, so that a comparison with a sorted list catches a missing key
// and an unexpected one alike.
QStringList sortedKeys(const QJsonObject& json)
{
    QStringList keys = json.keys();
    keys.sort();
    return keys;
}

// Builds the text form in which rows carry dates: the mark, then milliseconds since the epoch.
// date(1500000000000) gives "@Date@1500000000000", and the same form with 0 stands for a null
// date.
QString date(qint64 ms)
{
    return QStringLiteral("@Date@%1").arg(ms);
}

// Loads the state group into the application's shared dictionary, so the effect outlasts the
// calling test. An empty list sends no rows, which is how the tests get the case without a
// dictionary. Each call has to replace the previous values: the stateRule row with {2, 3} expects
// 2, not the 1 of the list loaded before it.
void setStateGroup(const QList<int>& values)
{
    QJsonArray rows;
    for (int v : values)
        rows.append(QJsonObject{{"GroupTitle", kStateGroup}, {"Value", v}, {"Name", QString::number(v)}});
    VTolVaneApp::instance()->dictionary()->fill(QJsonObject{{"Rows", rows}});
}
}  // namespace

// Drives the project entities through rows in the server's form and checks what can be read, which
// signals are emitted and what is written back. Slots ending in _data fill a table, and the slot
// of the same name runs once per table row and fetches its columns by name. The application object
// with its dictionary and user is shared by the slots, so a test that depends on the state group
// sets it first. Pictures come from the local server held by the class, whose address initTestCase
// installs before a member asks for one.
class TestProject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fillInfo_data();
    void fillInfo();
    void mainRoles();
    void stateRule_data();
    void stateRule();
    void freshProjectSavesDefinedFields();
    void getJsonKeys();
    void saveBody();
    void recordKeyMapping_data();
    void recordKeyMapping();
    void recordRules();
    void hiddenAndManager();
    void groupsAndMembers();
    void memberFaceImage();
    void memberDownloads();

private:
    // Lives as long as the test object, so its hit counts add up over the whole run. Tests
    // therefore use a separate path for each picture they count.
    PictureServer m_server;
};

void TestProject::initTestCase()
{
    // Makes the pointer type known to Qt's meta-type system at run time, which values of this type
    // need when they travel as signal arguments or in a QVariant.
    qRegisterMetaType<VPeerInfo*>();
    // Shortens the pause between download attempts, so that the failed download in memberDownloads
    // runs through its retries within the time that test waits.
    VProjectMember::setRetryDelay(1);
    QVERIFY(m_server.isListening());
    // A picture already on disk could be used without a request, and the hit counts in
    // memberDownloads would come out too low.
    QDir(QDir::homePath() + "/.tolvane").removeRecursively();  // no cache of an earlier run
    // Relative picture names are completed with this base. It ends in a slash, as memberFaceImage
    // expects base() followed directly by "head/1.png".
    VTolVaneApp::instance()->serviceUrl()->setTolvaneCloudFileUrl(m_server.base());
}

// The second read shows what a key that is absent from a later row does to a value already held.
// The rules differ by field: numbers such as Quote and IntFiled1 are kept, Remark is emptied and
// attention returns to 1. An empty prefill skips the first read.
void TestProject::fillInfo_data()
{
    // prefill is read first, then row; property is read afterwards.
    QTest::addColumn<QJsonObject>("prefill");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    const QJsonObject none;
    QTest::newRow("IDNumber") << none << obj(R"({"IDNumber":"2001"})") << "idNumber"
                              << QVariant("2001");
    // The account is the letter P followed by IDNumber, so 2001 gives "P2001". TXGroupId is in the
    // row to show that it plays no part, and without IDNumber the bare "P" remains.
    QTest::newRow("account from IDNumber")
        << none << obj(R"({"IDNumber":"2001","TXGroupId":"t#g"})") << "account"
        << QVariant("P2001");
    QTest::newRow("account without IDNumber")
        << none << obj(R"({"TXGroupId":"t#g"})") << "account" << QVariant("P");
    // Three rows cover the flag: absent and 0 both give 1, and 1 gives 2. An absent flag must not
    // leave the value undefined.
    QTest::newRow("belongTo without flag")
        << none << obj(R"({"Name":"x"})") << "belongTo" << QVariant(1);
    QTest::newRow("belongTo flag 0")
        << none << obj(R"({"IsCorporationProject":0})") << "belongTo" << QVariant(1);
    QTest::newRow("belongTo flag 1")
        << none << obj(R"({"IsCorporationProject":1})") << "belongTo" << QVariant(2);
    // The prefill sets 0 and a row without the key brings back 1, so a row that does not mention
    // attention makes the project show again. Only an explicit 0 hides it here.
    QTest::newRow("attention absent shows")
        << obj(R"({"Attention":0})") << obj(R"({"Name":"x"})") << "attention" << QVariant(1);
    QTest::newRow("attention 0") << none << obj(R"({"Attention":0})") << "attention" << QVariant(0);
    // A StartDate that is present but null is replaced by CreateDate. The next row shows the other
    // case: with the key missing altogether, the date read earlier stays.
    QTest::newRow("null StartDate takes CreateDate")
        << none << QJsonObject{{"CreateDate", date(1500000000000)}, {"StartDate", "@Date@0"}}
        << "startDate" << QVariant(QDateTime::fromMSecsSinceEpoch(1500000000000));
    QTest::newRow("missing StartDate keeps")
        << QJsonObject{{"StartDate", date(1600000000000)}} << obj(R"({"Name":"x"})") << "startDate"
        << QVariant(QDateTime::fromMSecsSinceEpoch(1600000000000));
    QTest::newRow("contract dates")
        << none << QJsonObject{{"ContractHouseDate", date(1700000000000)}} << "pactCompletionDate"
        << QVariant(QDateTime::fromMSecsSinceEpoch(1700000000000));
    // The fraction is cut off, not rounded: 12.9 gives 12, where rounding would give 13.
    QTest::newRow("IntFiled2 truncated")
        << none << obj(R"({"IntFiled2":12.9})") << "familyCount" << QVariant(12);
    QTest::newRow("missing IntFiled1 keeps")
        << obj(R"({"IntFiled1":7})") << obj(R"({"Name":"x"})") << "buildingCount" << QVariant(7);
    QTest::newRow("missing Quote keeps")
        << obj(R"({"Quote":12.5})") << obj(R"({"Name":"x"})") << "quote" << QVariant(12.5);
    QTest::newRow("missing CustomerRegistration keeps")
        << obj(R"({"CustomerRegistration":30})") << obj(R"({"Name":"x"})") << "customerRegistration"
        << QVariant(30);
    QTest::newRow("absent text is cleared")
        << obj(R"({"Remark":"r"})") << obj(R"({"Name":"x"})") << "remark" << QVariant("");
    QTest::newRow("street from TextField1")
        << none << obj(R"({"TextField1":"Main 1"})") << "street" << QVariant("Main 1");
    QTest::newRow("CanRemoveProject 1")
        << none << obj(R"({"CanRemoveProject":1})") << "canRemoveProject" << QVariant(true);
    // The flag is compared with 1 and not merely tested for being non-zero, so 2 reads as false.
    QTest::newRow("CanRemoveProject 2")
        << none << obj(R"({"CanRemoveProject":2})") << "canRemoveProject" << QVariant(false);
    // Authority is JSON packed into a string behind an "@@" mark, which has to be removed before
    // the text can be parsed.
    QTest::newRow("Authority") << none
                               << obj(R"({"Authority":"@@{\"IsShowNode\":1,\"IsModify\":1}"})")
                               << "isModify" << QVariant(1);
    // The prefill sets isShowNode to 1, and the unreadable text then resets it to 0. Params
    // behaves the other way: there, text that does not parse leaves the roles as they were.
    QTest::newRow("Authority not JSON")
        << obj(R"({"Authority":"@@{\"IsShowNode\":1}"})") << obj(R"({"Authority":"@@oops"})")
        << "isShowNode" << QVariant(0);
    // The key and the property are spelled differently. Properties are looked up by name at run
    // time, so the property name here must match its declaration letter for letter.
    QTest::newRow("Introduction") << none << obj(R"({"Introduction":"i"})") << "introducation"
                                  << QVariant("i");
    // CustomerId decides whether the customer part of a row is read. Without it CustomerName is
    // ignored and the name stays empty; the next row adds the id and gets "c".
    QTest::newRow("customer only with CustomerId")
        << none << obj(R"({"CustomerName":"c"})") << "customer.customerName" << QVariant("");
    QTest::newRow("customer from the row")
        << none << obj(R"({"CustomerId":"k","CustomerName":"c"})") << "customer.customerName"
        << QVariant("c");
    QTest::newRow("sales record from the row")
        << none << obj(R"({"CustomerId":"k","SupplyId":"s","SignMode":1})")
        << "projectSupply.signMode" << QVariant(1);
}

// Fills a fresh project per table row, so no value carries over from one case to the next.
void TestProject::fillInfo()
{
    QFETCH(QJsonObject, prefill);
    QFETCH(QJsonObject, row);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Without a state group the project takes the state it is sent, which keeps the dictionary out
    // of these cases.
    setStateGroup({});
    VProjectInfo project;
    project.setId("p1");
    if (!prefill.isEmpty())
        project.fillInfo(prefill);
    project.fillInfo(row);
    QObject* target = &project;
    QString name = property;
    // A dotted name reaches into a record of the project. For "customer.customerName" the part
    // before the dot fetches the record as a QObject and the rest is read from that; an unknown
    // first part gives null, which the check below stops.
    if (property.contains('.')) {
        target = project.property(qPrintable(property.section('.', 0, 0))).value<QObject*>();
        name = property.section('.', 1);
    }
    QVERIFY(target);
    QCOMPARE(target->property(qPrintable(name)), expected);
}

// Follows the five main roles by code, user id and index. Role ids arrive packed in Params or
// directly through fillMainRoles, and both report a change per role.
void TestProject::mainRoles()
{
    VProjectInfo project;
    QCOMPARE(project.mainRoleCount(), 5);
    SignalRecorder rec(&project);
    project.fillInfo(obj(R"({"Params":"@@{\"Onwer\":\"u1\",\"Supervision\":\"u4\"}"})"));
    // The filter drops the signals of other fields. Roles missing from Params were empty before
    // and stay so, hence two signals and not five.
    QCOMPARE(rec.names.filter("mainRole"),
             (QStringList{"mainRoleChanged(Onwer,u1)", "mainRoleChanged(Supervision,u4)"}));
    rec.clear();
    // A role missing from the object is cleared.
    project.fillMainRoles(obj(R"({"Onwer":"u1"})"));
    // The list is compared whole: Onwer is u1 before and after, so it must emit nothing, while
    // Supervision goes from u4 to empty and reports the empty id.
    QCOMPARE(rec.names, QStringList{"mainRoleChanged(Supervision,)"});
    QCOMPARE(project.getMainRoleUserId("Onwer"), QString("u1"));
    QCOMPARE(project.getMainRoleUserId(QString()), QString());
    // Codes are matched with regard to case, and a code that is not found gives -1.
    QCOMPARE(project.findMainRole("onwer"), -1);
    QCOMPARE(project.getMainRoleName(2), QString("项目经理"));
    // Valid indexes run from 0 to 4, so 5 is the first one past the end and gives an empty code.
    QCOMPARE(project.getMainRoleCode(5), QString());
    rec.clear();
    // An unknown code is ignored: no role is added and no signal is emitted, so the only entry
    // recorded is the one for Tolvane.
    project.setMainRoleUserId("Nobody", "u9");
    project.setMainRoleUserId("Tolvane", "u2");
    QCOMPARE(rec.names, QStringList{"mainRoleChanged(Tolvane,u2)"});
    // A "Params" text that does not parse changes nothing.
    project.fillInfo(obj(R"({"Params":"@@{broken"})"));
    QCOMPARE(project.getMainRoleUserId("Tolvane"), QString("u2"));
}

void TestProject::stateRule_data()
{
    QTest::addColumn<QList<int>>("group");
    QTest::addColumn<int>("rowState");
    QTest::addColumn<int>("expected");
    QTest::newRow("no dictionary keeps the server's state") << QList<int>{} << 5 << 5;
    QTest::newRow("no dictionary keeps a deletion mark") << QList<int>{} << 99 << 99;
    QTest::newRow("listed value stays") << QList<int>{1, 2, 3, 99} << 3 << 3;
    // 5 is not in {1, 2, 3, 99}, so the project falls back to 1. The row after it has no 1 in its
    // group and falls back to 2, which shows that the fallback is the group's lowest value and not
    // a constant.
    QTest::newRow("unlisted value becomes the lowest") << QList<int>{1, 2, 3, 99} << 5 << 1;
    QTest::newRow("lowest of another group") << QList<int>{2, 3} << 0 << 2;
}

// Checks that the state is settled while the row is read, so that the getter and the saved row
// agree on it.
void TestProject::stateRule()
{
    QFETCH(QList<int>, group);
    QFETCH(int, rowState);
    QFETCH(int, expected);
    setStateGroup(group);
    VProjectInfo project;
    project.setId("p1");
    project.fillInfo(QJsonObject{{"Name", "x"}, {"State", rowState}});
    QCOMPARE(project.state(), expected);
    // What is saved back is what was read.
    QCOMPARE(project.getJson(true, true).value("State").toInt(), expected);
    // The dictionary and the project part ways when there is no group. For the state 5 the
    // dictionary answers 0 while the project keeps 5, so the project must not simply take over the
    // dictionary's answer.
    QCOMPARE(VTolVaneApp::instance()->dictionary()->getValidValue(kStateGroup, rowState),
             group.isEmpty() ? 0 : expected);
    // The dictionary is shared, and the slots that run later expect no state group.
    setStateGroup({});
}

// Saves a project that was never filled, which shows that each number checked here has a set
// starting value.
void TestProject::freshProjectSavesDefinedFields()
{
    VProjectInfo project;
    const QJsonObject row = project.getJson(false, false);
    QCOMPARE(row.value("BelongTo").toInt(), 1);
    QCOMPARE(row.value("State").toInt(), 1);
    QCOMPARE(row.value("CustomerRegistration").toInt(), 10);
    // The fallback of -1 tells a missing key from a stored 0, which a plain toInt() would report
    // alike.
    for (const char* key :
         {"ProjectMode", "HousingType", "Floor", "DecorationType", "IntFiled1", "IntFiled2"})
        QCOMPARE(row.value(key).toInt(-1), 0);
    QCOMPARE(project.attention(), 1);
    QCOMPARE(project.memberType(), 99);
    QCOMPARE(project.constructionNodeItemIndex(), -1);
    QCOMPARE(project.customer()->recordState(), 1);
    QCOMPARE(project.projectSupply()->projectSourceCost(), 0.0);
}

// The first argument of getJson chooses the short row, which holds the state and, once it is set,
// the id. The second adds IsCreateLog to either form.
void TestProject::getJsonKeys()
{
    VProjectInfo project;
    // The project has no id yet, and an empty id is left out instead of being written as empty
    // text.
    QCOMPARE(sortedKeys(project.getJson(true, true)), (QStringList{"IsCreateLog", "State"}));
    project.setId("p1");
    QCOMPARE(sortedKeys(project.getJson(true, true)), (QStringList{"Id", "IsCreateLog", "State"}));
    QCOMPARE(project.getJson(true, true).value("IsCreateLog"), QJsonValue(true));
    QCOMPARE(sortedKeys(project.getJson(true, false)), (QStringList{"Id", "State"}));

    // Must stay in sorted order, because it is compared as a list with the output of sortedKeys. A
    // field added to the saved row needs its key here too.
    QStringList full{"Address",
                     "BelongTo",
                     "CityCode",
                     "CityName",
                     "Code",
                     "CompanyId",
                     "CompletionDate",
                     "ConstructionNodeId",
                     "ContractHouseDate",
                     "ContractStartDate",
                     "CustomerRegistration",
                     "DecorationType",
                     "DepartmentId",
                     "Floor",
                     "GuaranteeEndDate",
                     "HousingType",
                     "IntFiled1",
                     "IntFiled2",
                     "Introduction",
                     "Name",
                     "OthersContact",
                     "OthersPhone",
                     "Owner",
                     "Params",
                     "ProjectArea",
                     "ProjectMode",
                     "ProjectStyle",
                     "ProjectType",
                     "Quote",
                     "Remark",
                     "StartDate",
                     "State",
                     "TextField1"};
    VProjectInfo fresh;
    QJsonObject row = fresh.getJson(false, false);
    QCOMPARE(sortedKeys(row), full);
    // All five roles are written even when empty. That matters on reading, where a role missing
    // from the object is cleared. The codes come out alphabetically because QJsonObject keeps its
    // keys sorted.
    QCOMPARE(
        row.value("Params").toString(),
        QString(
            R"(@@{"CustomerService":"","Onwer":"","ProjectManager":"","Supervision":"","Tolvane":""})"));
    // A date that was never set is written as 0 milliseconds, the form that fillInfo reads back as
    // null.
    QCOMPARE(row.value("StartDate").toString(), QString("@Date@0"));

    // IDNumber is read but never saved: the key set checked below grows by Id and IsCreateLog
    // alone.
    project.fillInfo(obj(R"({"IDNumber":"9","Owner":"o","Quote":3.5,"IntFiled1":4,"Name":"n"})"));
    row = project.getJson(false, true);
    // The two keys are appended at the end and the list is sorted again, as Id belongs in the
    // middle.
    full << "Id"
         << "IsCreateLog";
    full.sort();
    QCOMPARE(sortedKeys(row), full);
    QCOMPARE(row.value("Owner").toString(), QString("o"));
    QCOMPARE(row.value("Quote").toDouble(), 3.5);
    QCOMPARE(row.value("IntFiled1").toInt(), 4);
    QCOMPARE(row.value("Name").toString(), QString("n"));
}

// The body for saving holds one suite each for the project, its customer and its sales record, in
// that order, with a single row per suite that asks for a log entry.
void TestProject::saveBody()
{
    VProjectInfo project;
    project.setId("p1");
    const QJsonArray entities = project.getEntities().value("Entities").toArray();
    QCOMPARE(entities.count(), 3);
    QStringList names;
    for (const QJsonValue& suite : entities) {
        names << suite["EntityName"].toString();
        const QJsonArray rows = suite["Rows"].toArray();
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows[0]["IsCreateLog"], QJsonValue(true));
    }
    QCOMPARE(names, (QStringList{"VProject", "VCustomer", "VProjectSupply"}));
    // The customer row carries the id of the owning project, which links the two on the receiving
    // side.
    QCOMPARE(entities[1]["Rows"][0]["ProjectId"].toString(), QString("p1"));

    // Records pointed elsewhere and destroyed are left out.
    delete project.projectSupply();
    // After the deletion the project reports null instead of a stale address, and getEntities
    // relies on that to skip the record: three suites become two.
    QVERIFY(!project.projectSupply());
    QCOMPARE(project.getEntities().value("Entities").toArray().count(), 2);
}

// Each row names the key read from the project row, the property it lands in and the key it is
// saved under. The supply column chooses between the sales record and the customer. Dates are
// given in their text form, so the same value serves for input and output.
void TestProject::recordKeyMapping_data()
{
    QTest::addColumn<bool>("supply");
    QTest::addColumn<QString>("keyRead");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("keyWritten");
    QTest::addColumn<QJsonValue>("value");
    const QJsonValue text("v1");
    const QJsonValue when(date(1650000000000));
    // Customer: keys read and written differ for four fields.
    QTest::newRow("customer id") << false << "CustomerId"
                                 << "id"
                                 << "Id" << text;
    QTest::newRow("customer address") << false << "CustomerAddress"
                                      << "address"
                                      << "Address" << text;
    QTest::newRow("customer remark") << false << "CustomerRemark"
                                     << "remark"
                                     << "Remark" << text;
    // UserName fills the property userName but is saved as Name, while CustomerName keeps its key.
    // Mixing up the two would store the wrong name.
    QTest::newRow("customer user name") << false << "UserName"
                                        << "userName"
                                        << "Name" << text;
    QTest::newRow("customer name") << false << "CustomerName"
                                   << "customerName"
                                   << "CustomerName" << text;
    QTest::newRow("customer type") << false << "CustomerType"
                                   << "customerType"
                                   << "CustomerType" << QJsonValue(4);
    QTest::newRow("customer user id") << false << "UserId"
                                      << "userId"
                                      << "UserId" << text;
    QTest::newRow("customer phone") << false << "Phone"
                                    << "phone"
                                    << "Phone" << text;
    QTest::newRow("customer QQ") << false << "QQ"
                                 << "QQ"
                                 << "QQ" << text;
    QTest::newRow("customer WX") << false << "WX"
                                 << "WX"
                                 << "WX" << text;
    QTest::newRow("customer email") << false << "Email"
                                    << "email"
                                    << "Email" << text;
    QTest::newRow("customer company") << false << "CompanyId"
                                      << "companyId"
                                      << "CompanyId" << text;
    // Sales record.
    QTest::newRow("supply id") << true << "SupplyId"
                               << "id"
                               << "Id" << text;
    QTest::newRow("supply customer") << true << "CustomerId"
                                     << "customerId"
                                     << "CustomerId" << text;
    QTest::newRow("supply signer") << true << "SignUserId"
                                   << "signPersonId"
                                   << "SignUserId" << text;
    QTest::newRow("supply source") << true << "ProjectSource"
                                   << "projectSource"
                                   << "ProjectSource" << text;
    QTest::newRow("supply source info") << true << "ProjectSourceInfo"
                                        << "projectSourceInfo"
                                        << "ProjectSourceInfo" << text;
    QTest::newRow("supply house date") << true << "HouseAmountDate"
                                       << "houseAmountDate"
                                       << "HouseAmountDate" << when;
    QTest::newRow("supply house remark") << true << "HouseAmountRemark"
                                         << "houseAmountRemark"
                                         << "HouseAmountRemark" << text;
    QTest::newRow("supply sign mode") << true << "SignMode"
                                      << "signMode"
                                      << "SignMode" << QJsonValue(1);
    QTest::newRow("supply sign date") << true << "SignDate"
                                      << "signDate"
                                      << "SignDate" << when;
    QTest::newRow("supply sign total") << true << "SignTotal"
                                       << "signTotal"
                                       << "SignTotal" << QJsonValue(1234.5);
    QTest::newRow("supply sign remark") << true << "SignRemark"
                                        << "signRemark"
                                        << "SignRemark" << text;
    QTest::newRow("supply design total") << true << "DesignTotal"
                                         << "designTotal"
                                         << "DesignTotal" << QJsonValue(10.25);
    QTest::newRow("supply soft outfit") << true << "SoftOutfitTotal"
                                        << "softOutfitTotal"
                                        << "SoftOutfitTotal" << QJsonValue(7.0);
    QTest::newRow("supply record date") << true << "RecordDate"
                                        << "recordDate"
                                        << "RecordDate" << when;
    QTest::newRow("supply source order") << true << "ProjectSourceOrder"
                                         << "projectSourceOrder"
                                         << "ProjectSourceOrder" << text;
    QTest::newRow("supply source date") << true << "ProjectSourceDate"
                                        << "projectSourceDate"
                                        << "ProjectSourceDate" << when;
    QTest::newRow("supply source cost") << true << "ProjectSourceCost"
                                        << "projectSourceCost"
                                        << "ProjectSourceCost" << QJsonValue(99.5);
}

// Sends one value through a whole round trip: from the project row into the record's property,
// then out again in the record's own row.
void TestProject::recordKeyMapping()
{
    QFETCH(bool, supply);
    QFETCH(QString, keyRead);
    QFETCH(QString, property);
    QFETCH(QString, keyWritten);
    QFETCH(QJsonValue, value);
    VProjectInfo project;
    project.setId("p1");
    // CustomerId is always present because the customer is not read without it. When the tested
    // key is CustomerId itself, insert replaces "k1" with the tested value.
    QJsonObject row{{"CustomerId", "k1"}};
    row.insert(keyRead, value);
    project.fillInfo(row);
    QObject* record = supply ? static_cast<QObject*>(project.projectSupply())
                             : static_cast<QObject*>(project.customer());
    QVariant read = record->property(qPrintable(property));
    QVariant expected = value.toVariant();
    // The row holds a date as text but the property is a QDateTime, so the expected value needs
    // the same conversion before the two can be compared.
    if (read.type() == QVariant::DateTime)
        expected = VUtils::jsonToDateTime(value.toString());
    QCOMPARE(read, expected);
    const QJsonObject out =
        supply ? project.projectSupply()->getJson(false) : project.customer()->getJson(false);
    // Compares JSON values, so the type counts as well as the content: a number must not come back
    // as text, and a date must return in its "@Date@" form.
    QCOMPARE(out.value(keyWritten), value);
    // The row has no ProjectId; the record takes it from the project that owns it.
    QCOMPARE(out.value("ProjectId").toString(), QString("p1"));
    QVERIFY(!out.contains("IsCreateLog"));
    // A key read under one name is not written back under it.
    if (keyRead != keyWritten && keyRead != "CustomerId")
        QVERIFY(!out.contains(keyRead));
}

void TestProject::recordRules()
{
    VProjectInfo project;
    project.setId("p1");
    project.setCompanyId("co1");
    VCustomer* customer = project.customer();
    // The customer has no company of its own yet and borrows the project's. Once one is set, as
    // "co2" below, it takes precedence.
    QCOMPARE(customer->getJson(true).value("CompanyId").toString(), QString("co1"));
    customer->setCompanyId("co2");
    QCOMPARE(customer->getJson(true).value("CompanyId").toString(), QString("co2"));
    QVERIFY(!customer->getJson(true).contains("Id"));
    QCOMPARE(customer->getJson(true).value("IsCreateLog"), QJsonValue(true));

    VProjectSupply* supply = project.projectSupply();
    project.fillInfo(QJsonObject{{"CustomerId", "k"},
                                 {"SignUserId", "u-sign"},
                                 {"SignUserName", "Signer"},
                                 {"SignMode", 1},
                                 {"ProjectSourceDate", date(1650000000000)}});
    // The second row lacks the signing fields. Signer id, signer name and source date survive it,
    // but signMode falls back to 0, so a partial row does undo a signed state.
    project.fillInfo(QJsonObject{{"CustomerId", "k"}});
    QCOMPARE(supply->signPersonId(), QString("u-sign"));
    QCOMPARE(supply->signPersonName(), QString("Signer"));
    QCOMPARE(supply->projectSourceDate(), QDateTime::fromMSecsSinceEpoch(1650000000000));
    QCOMPARE(supply->signMode(), 0);
    QVERIFY(supply->signPerson());
    // A later id does not replace the person, and the stored name can fall back on it.
    VPeerInfo* signer = supply->signPerson();
    signer->setName("Peer Name");
    supply->setSignPersonId("u-other");
    QCOMPARE(supply->signPerson(), signer);
    // An empty stored name makes the getter answer with the name held by the person object, which
    // is still the first signer although the id has changed.
    supply->setSignPersonName(QString());
    QCOMPARE(supply->signPersonName(), QString("Peer Name"));
    supply->setSignPersonId(QString());
    QVERIFY(!supply->getJson(true).contains("SignUserId"));

    // From state 1 a change to 2 is refused while 3 is accepted. The customer record follows the
    // same rule for 2.
    supply->setRecordState(2);
    QCOMPARE(supply->recordState(), 1);
    supply->setRecordState(3);
    QCOMPARE(supply->recordState(), 3);
    customer->setRecordState(2);
    QCOMPARE(customer->recordState(), 1);

    // Gone project: empty ids.
    VCustomer orphan;
    // Records created without a project have nowhere to take ids from and must still produce a
    // row.
    VProjectSupply orphanSupply;
    QCOMPARE(orphan.getJson(false).value("ProjectId").toString(), QString());
    QCOMPARE(orphan.getJson(false).value("CompanyId").toString(), QString());
    QCOMPARE(orphanSupply.getJson(false).value("ProjectId").toString(), QString());
}

// Covers what hides a project, how the manager is kept, and the fact that a project, unlike a
// project group, takes no members directly.
void TestProject::hiddenAndManager()
{
    VProjectInfo project;
    project.setId("p1");
    SignalRecorder rec(&project);
    project.setAttention(0);
    // The signal carries the project's id beside the new value, so a receiver can tell which
    // project changed.
    QCOMPARE(rec.names, QStringList{"attentionChanged(0,p1)"});
    QVERIFY(project.isHidden());
    project.setAttention(1);
    QVERIFY(!project.isHidden());
    // Attention is 1 at this point, so the sign mode alone is enough to hide the project.
    project.projectSupply()->setSignMode(1);
    QVERIFY(project.isHidden());

    project.fillInfo(obj(R"({"ManagerUserId":"u-mgr"})"));
    QVERIFY(project.managerUser());
    QCOMPARE(project.managerUser()->id(), QString("u-mgr"));
    VPeerInfo* manager = project.managerUser();
    project.setManagerUserId(QString());
    QCOMPARE(project.managerUser(), manager);  // an empty id leaves the peer

    // addMember returns null and the count stays 0, yet createMember still hands out an object of
    // the project member type.
    QVERIFY(!project.addMember(obj(R"({"UserId":"u1","MemberType":1})")));
    QCOMPARE(project.memberCount(), 0);
    QCOMPARE(project.memberLoadState(), 3);
    QVERIFY(qobject_cast<VProjectMember*>(project.createMember()));
    QCOMPARE(project.peerType(), VPeerInfo::Project);
    QCOMPARE(project.typeWord(), QString("Project"));

    // Both values are moved away from their reset state before the recorder is cleared, since
    // otherwise the resets would have nothing to change. resetLiveAndMemoRead adds no signal of
    // its own here.
    project.setHasRead(false);
    project.setReadingReminderCount(4);
    rec.clear();
    project.resetHasRead();
    project.resetReadingReminderCount();
    project.resetLiveAndMemoRead();
    QCOMPARE(rec.names, (QStringList{"hasReadChanged(true)", "readingReminderCountChanged(0)"}));
}

// Shows which data a group takes from its project and how a member's fields depend on the member
// type.
void TestProject::groupsAndMembers()
{
    VProjectInfo project;
    project.fillInfo(obj(R"({"ManagerUserId":"u-mgr2"})"));
    VProjectGroup group(&project, &project);
    group.fillInfo(obj(R"({"Name":"g","InnerCode":"ic","ItemIndex":3,"CreatePersonId":"u-c"})"));
    QCOMPARE(group.peerType(), VPeerInfo::ProjectGroup);
    QCOMPARE(group.innerCode(), QString("ic"));
    QCOMPARE(group.itemIndex(), 3);
    QCOMPARE(group.getProject(), &project);
    // The project's manager wins over the group's CreatePersonId. Only the group without a
    // project, checked next, answers with its creator.
    QCOMPARE(group.getManagerUserId(), QString("u-mgr2"));
    VProjectGroup orphan;
    orphan.fillInfo(obj(R"({"CreatePersonId":"u-c"})"));
    QCOMPARE(orphan.getManagerUserId(), QString("u-c"));

    auto* member = qobject_cast<VProjectMember*>(group.addMember(obj(
        R"({"Id":"m1","UserId":"u-pm","MemberType":1,"MobilePhone":"1","FaceImage":"f.png"})")));
    QVERIFY(member);
    QCOMPARE(group.getProjectMember(member), member);
    QCOMPARE(member->role(), 1);
    // The phone number sent for a member of type 1 is dropped and not written back, and neither is
    // the picture. In memberFaceImage a member of type 0 keeps both.
    QCOMPARE(member->mobilePhone(), QString());
    QVERIFY(!member->getJson().contains("MobilePhone"));
    QVERIFY(!member->getJson().contains("FaceImage"));
    QCOMPARE(member->getJson().value("Role").toInt(), 1);

    SignalRecorder rec(member);
    // Filling changes the role from 1 to 3 and signals the record state twice, but the state ends
    // at 0. Data from the server must not leave the member marked as edited.
    member->fillInfo(obj(R"({"Id":"m1","MemberType":1,"Role":3})"));
    QCOMPARE(member->role(), 3);
    QCOMPARE(member->recordState(), 0);
    QCOMPARE(rec.names.filter("recordState"),
             (QStringList{"recordStateChanged", "recordStateChanged"}));
    // The phone number of this member type is not saved, so setting it does not mark the record.
    // The role is saved, and changing it moves the state to 2.
    member->setMobilePhone("2");
    QCOMPARE(member->recordState(), 0);
    member->setRole(4);
    QCOMPARE(member->recordState(), 2);
}

// Uses a member of type 0, whose phone number and picture belong to the member's own row.
void TestProject::memberFaceImage()
{
    VProjectGroup group;
    auto* member = qobject_cast<VProjectMember*>(
        group.addMember(obj(R"({"Id":"m2","MemberType":0,"MobilePhone":"138","RemarkName":"w"})")));
    QVERIFY(member);
    QCOMPARE(member->mobilePhone(), QString("138"));
    SignalRecorder rec(member);
    member->setFaceImageCache("head/1.png");
    QCOMPARE(member->faceImageCache(), m_server.base() + "head/1.png");
    // The signal passes on the name as it was set, while the getter returns it completed with the
    // server's base.
    QCOMPARE(rec.names, QStringList{"faceImageCacheChanged(head/1.png)"});
    // A full address is returned unchanged. The capital letters check that the scheme is
    // recognised regardless of case and the base is not put in front.
    member->setFaceImageCache("HTTPS://127.0.0.1:9/A.png");
    QCOMPARE(member->faceImageCache(), QString("HTTPS://127.0.0.1:9/A.png"));
    QCOMPARE(member->getJson().value("FaceImage").toString(), member->faceImageUrl());
    QCOMPARE(member->getJson().value("MobilePhone").toString(), QString("138"));
}

// Counts requests at the local server to check that a shared picture is fetched once and that a
// failing one is given up after a fixed number of attempts.
void TestProject::memberDownloads()
{
    // The length is given explicitly and must match the literal: 8 leading bytes plus the 10 of
    // "face-bytes" make 18.
    const QByteArray png("\x89PNG\r\n\x1a\nface-bytes", 18);
    m_server.bodies["/pics/shared.png"] = png;
    m_server.failures["/pics/down.png"] = 100;
    VTolVaneUser* user = VTolVaneApp::instance()->user();
    user->setLoginAccount("me");
    user->setAccount("me");
    // The shared picture is recorded in the user's settings, so these must be ready before the
    // first member is added.
    QVERIFY(user->isSettingsReady());

    // Two informal members with one picture: one download, recorded for the user.
    VProjectGroup group;
    group.addMember(obj(R"({"Id":"i1","MemberType":0,"FaceImage":"pics/shared.png"})"));
    // The download finishes in the event loop, so the check is repeated until the record appears.
    // The second member is added only after that, when the picture can be reused.
    QTRY_COMPARE(user->value("informalitycommonfaceimageurl").toString(),
                 m_server.base() + "pics/shared.png");
    QVERIFY(user->value("informalitycommonfaceimage").toString().startsWith(QDir::homePath()));
    group.addMember(obj(R"({"Id":"i2","MemberType":0,"FaceImage":"pics/shared.png"})"));
    // Gives an unwanted second request time to arrive; read at once, the count would be 1 in
    // either case.
    QTest::qWait(30);
    QCOMPARE(m_server.hits.value("/pics/shared.png"), 1);

    // A download error: the first attempt and three retries.
    group.addMember(obj(R"({"Id":"i3","MemberType":0,"FaceImage":"pics/down.png"})"));
    QTRY_COMPARE(m_server.hits.value("/pics/down.png"), 4);
    // Four hits are one attempt plus three retries. The extra wait shows that no fifth follows.
    QTest::qWait(50);
    QCOMPARE(m_server.hits.value("/pics/down.png"), 4);
}

QTEST_MAIN(TestProject)
#include "tst_project.moc"
