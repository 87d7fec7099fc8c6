/*
 * Runs the cloud storage client against a local emulator and compares what the server received,
 * what the client reported and what was logged. A small flow class, queued through execute(),
 * reads one folder by id and turns the outcome into a signal that the tests spy on. The emulator,
 * settings and message log are set up once, while user, service and token are made anew before
 * each test row. Tests that need a failure must set the fault before they send, because the
 * emulator answers as soon as the event loop runs.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "ClosedPort.h"
#include "MessageLog.h"
#include "ProgramSetup.h"
#include "TestEmulator.h"
#include "VCloudAPIService.h"
#include "VCloudBaseFlow.h"
#include "VCloudUser.h"
#include "VHttpJsonListener.h"
#include "VHttpRequestManager.h"
#include "VLogHandler.h"
#include "VRedaction.h"
#include "VSqlConditions.h"
#include "VStorageService.h"

// A cloud flow on the frame: reads one folder by id.
class VSampleCloudFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    // Passed to setup() as the flow's own error code. The frameFaults() row for server code -1
    // expects this number back in sampleError.
    enum
    {
        SampleErrorCode = 2999
    };
    using VCloudBaseFlow::VCloudBaseFlow;

    // Second construction step: the inherited constructors know nothing of the user or the
    // service, so this must run before execute().
    void init(VCloudUser* user, VCloudAPIService* service)
    {
        // The three SLOT() strings are looked up by name and signature at run time, so a renamed
        // slot or a changed parameter type still compiles but no longer connects. The last text is
        // the retry log line; frameFaults() counts it literally, so change both together.
        setup(user, service,
              {"VSampleCloudFlow", "onSampleSuccess", "onSampleError", SampleErrorCode, "样例失败",
               "样例超时", "样例失败", " --> 重试中, 剩余次数:"},
              SLOT(onSampleSuccess(QJsonObject)),
              SLOT(onSampleError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
    }

    // Only queues the read; the outcome arrives later through sampleSuccess or sampleError. The
    // target ties the record to an object's life: timeoutLeavesOthersAnswered() expects a queued
    // record to be dropped unsent once its target is deleted.
    void execute(QObject* target, const QString& folderId)
    {
        auto record = std::make_shared<Request>();
        record->targets << target;
        record->folderId = folderId;
        enqueue(record);
    }

signals:
    // Carries the number of rows, not the rows, so a test can tell a found folder (1) from an
    // answer with none (0).
    void sampleSuccess(QString folderId, int rows);
    // The argument order matters to the spies, which read by position: 0 is the code, 1 the text,
    // 2 the data.
    void sampleError(int code, QString error, QString data);

public slots:
    // These slots exist because the SLOT() strings in init() name them in this class. They hold no
    // logic and hand the reply, the error or the time-out to the base class, which calls back into
    // the overrides below.
    void onSampleSuccess(QJsonObject json) { handleSuccess(json); }
    void onSampleError(int errorSource, int code, QString error, QByteArray data)
    {
        handleError(errorSource, code, error, data);
    }
    void onConnectionTimeout() { handleTimeout(); }

protected:
    // Adds the folder id to the base record, so that it is still known when the answer is reported
    // and on each retry.
    struct Request : Record
    {
        QString folderId;
    };

    // Sends one queued record. The id goes in through the conditions builder, not by joining
    // strings, so its quoting is handled there; the answer comes back through the flow's own
    // listener.
    void sendRecord(Record& record) override
    {
        // The unchecked cast holds because execute() is the one place that queues records here,
        // and it makes a Request. Queueing another record type would break this and
        // reportSuccess().
        const auto& r = static_cast<Request&>(record);
        api->getFolderList(VSqlConditions("Id = %1").arg(r.folderId).toString(), &m_listener);
    }
    // Takes the folder id from the record, since the reply is used for its row count alone.
    void reportSuccess(Record& record, const QJsonObject& json) override
    {
        // A reply without "Data" or "Rows" doesn't fail here: Qt turns a missing value into an
        // empty object or array, and the count becomes 0.
        emit sampleSuccess(static_cast<Request&>(record).folderId,
                           json.value("Data").toObject().value("Rows").toArray().size());
    }
    // Gets no record, so a test with several queued requests can't tell from the signal which of
    // them failed.
    void reportError(int code, const QString& error, const QString& data) override
    {
        emit sampleError(code, error, data);
    }
};

// The test object also owns what the tests create: user, service and flows are its children. Qt
// Test runs its private slots as tests, apart from the reserved setup, cleanup and _data names.
class TestCloudApi : public QObject
{
    Q_OBJECT

    TestEmulator emulator;
    // Lives as long as the test object; the settings, and later the log home of
    // sessionLogHoldsNoSecret(), are kept inside it.
    QTemporaryDir dir;
    // Made once in initTestCase() and shared by all tests, so a value one test writes is still
    // there for the next unless init() overwrites it.
    QSettings* settings = nullptr;
    // User and service are null outside a running test: init() makes them and cleanup() deletes
    // them.
    VCloudUser* user = nullptr;
    VCloudAPIService* service = nullptr;
    // The session of the current test row. calls() copies it into the expected bodies, so a table
    // built before init() holds an outdated token.
    QString token;

    // One row of the request table: what to call and what the server should then have received.
    struct Call
    {
        // Serves twice, as the name of the data row and as the method name looked up in the
        // emulator's log, so it must match the name on the wire exactly.
        const char* method;
        // Reads the service member when it runs, not when the table is built, so it uses whatever
        // service is current at that time.
        std::function<void(VHttpJsonListener*)> send;
        // The complete expected body. It is compared as a whole, so an extra key fails just as a
        // missing one does.
        QJsonObject body;
    };

    // Builds the table anew on each call, because the expected bodies contain the current token.
    // Values carry the row's index, and integers add the argument's position: in row 12, the third
    // argument (position 2) is 122. Two swapped arguments therefore show up in the comparison.
    // Token and user id are expected in the bodies although most calls don't pass them;
    // getStorageStates is the one row with neither.
    std::vector<Call> calls()
    {
        // Static: the calls run after this function has returned.
        static const QJsonObject object{{"Rows", QJsonArray{QJsonObject{{"Id", "x"}}}}};
        // Order matters: requestBodies() finds a row by its index here, and the values are
        // numbered to match. Add new rows at the end, or renumber those that follow.
        return {
            {"activeStorage", [&](VHttpJsonListener* l) { service->activeStorage(l); },
             QJsonObject{{"token", token}, {"userId", "u-1001"}}},
            {"addDepartmentFolder",
             [&](VHttpJsonListener* l) {
                 // The four ids and names are all strings, so the compiler can't notice a wrong
                 // order; the distinct values do.
                 service->addDepartmentFolder(
                     QStringLiteral("storageId-1"), QStringLiteral("departmentId-1"),
                     QStringLiteral("parentId-1"), QStringLiteral("folderName-1"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-1"},
                         {"departmentId", "departmentId-1"},
                         {"parentId", "parentId-1"},
                         {"folderName", "folderName-1"}}},
            {"addFolder",
             [&](VHttpJsonListener* l) {
                 service->addFolder(QStringLiteral("storageId-2"), QStringLiteral("parentId-2"),
                                    QStringLiteral("folderName-2"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-2"},
                         {"parentId", "parentId-2"},
                         {"folderName", "folderName-2"}}},
            {"addProjectFolder",
             [&](VHttpJsonListener* l) {
                 // Storage, parent and folder name come first and the three project values last,
                 // the same order as the expected keys.
                 service->addProjectFolder(
                     QStringLiteral("storageId-3"), QStringLiteral("parentId-3"),
                     QStringLiteral("folderName-3"), QStringLiteral("projectId-3"),
                     QStringLiteral("projectName-3"), QStringLiteral("projectOwner-3"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-3"},
                         {"parentId", "parentId-3"},
                         {"folderName", "folderName-3"},
                         {"projectId", "projectId-3"},
                         {"projectName", "projectName-3"},
                         {"projectOwner", "projectOwner-3"}}},
            {"copyChildTo",
             [&](VHttpJsonListener* l) {
                 // The entities object must arrive as nested JSON. Sent as a string holding JSON
                 // text, it would differ from the expected value in type.
                 service->copyChildTo(QStringLiteral("storageId-4"),
                                      QStringLiteral("destFolderId-4"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-4"},
                         {"destFolderId", "destFolderId-4"},
                         {"entities", object}}},
            {"copyChildToProject",
             [&](VHttpJsonListener* l) {
                 // Unlike copyChildTo, the destination is named by a project id and no folder id
                 // is expected in the body.
                 service->copyChildToProject(QStringLiteral("storageId-5"),
                                             QStringLiteral("projectId-5"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-5"},
                         {"projectId", "projectId-5"},
                         {"entities", object}}},
            {"deleteChildFolderAndFileList",
             [&](VHttpJsonListener* l) {
                 service->deleteChildFolderAndFileList(QStringLiteral("storageId-6"),
                                                       QStringLiteral("parentId-6"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-6"},
                         {"parentId", "parentId-6"},
                         {"entities", object}}},
            {"deleteFile",
             [&](VHttpJsonListener* l) {
                 service->deleteFile(QStringLiteral("storageId-7"), QStringLiteral("fileId-7"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-7"},
                         {"fileId", "fileId-7"}}},
            {"deleteFileOnly",
             [&](VHttpJsonListener* l) {
                 // Takes the same arguments and sends the same keys as deleteFile, so only the
                 // method name in the emulator's log tells the two apart.
                 service->deleteFileOnly(QStringLiteral("storageId-8"), QStringLiteral("fileId-8"),
                                         l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-8"},
                         {"fileId", "fileId-8"}}},
            {"deleteFolder",
             [&](VHttpJsonListener* l) {
                 service->deleteFolder(QStringLiteral("storageId-9"), QStringLiteral("folderId-9"),
                                       l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-9"},
                         {"folderId", "folderId-9"}}},
            {"getAllLeaderByFolderId",
             [&](VHttpJsonListener* l) {
                 service->getAllLeaderByFolderId(QStringLiteral("companyId-10"),
                                                 QStringLiteral("folderId-10"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"companyId", "companyId-10"},
                         {"folderId", "folderId-10"}}},
            {"getChildAll",
             [&](VHttpJsonListener* l) {
                 service->getChildAll(QStringLiteral("storageId-11"), QStringLiteral("folderId-11"),
                                      l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-11"},
                         {"folderId", "folderId-11"}}},
            {"getChildFileList",
             [&](VHttpJsonListener* l) {
                 // The integers are expected as JSON numbers: 122 sent as the string "122" would
                 // not compare equal.
                 service->getChildFileList(QStringLiteral("storageId-12"),
                                           QStringLiteral("parentId-12"), 122, 123,
                                           QStringLiteral("conditions-12"), 125, 126, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-12"},
                         {"parentId", "parentId-12"},
                         {"orderField", 122},
                         {"orderMode", 123},
                         {"conditions", "conditions-12"},
                         {"offset", 125},
                         {"limitCount", 126}}},
            {"getChildFolderAndFileList",
             [&](VHttpJsonListener* l) {
                 // Has no conditions argument, so offset and limit directly follow the order mode;
                 // their values are 134 and 135 here, against 125 and 126 in the row above.
                 service->getChildFolderAndFileList(QStringLiteral("storageId-13"),
                                                    QStringLiteral("parentId-13"), 132, 133, 134,
                                                    135, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-13"},
                         {"parentId", "parentId-13"},
                         {"orderField", 132},
                         {"orderMode", 133},
                         {"offset", 134},
                         {"limitCount", 135}}},
            {"getChildFolderList",
             [&](VHttpJsonListener* l) {
                 // Has the same parameter list as getChildFileList. A mix-up of the two would send
                 // a valid-looking body under the wrong method name.
                 service->getChildFolderList(QStringLiteral("storageId-14"),
                                             QStringLiteral("parentId-14"), 142, 143,
                                             QStringLiteral("conditions-14"), 145, 146, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-14"},
                         {"parentId", "parentId-14"},
                         {"orderField", 142},
                         {"orderMode", 143},
                         {"conditions", "conditions-14"},
                         {"offset", 145},
                         {"limitCount", 146}}},
            {"getCompanyFolderAll",
             [&](VHttpJsonListener* l) {
                 service->getCompanyFolderAll(QStringLiteral("companyId-15"), l);
             },
             QJsonObject{{"token", token}, {"userId", "u-1001"}, {"companyId", "companyId-15"}}},
            {"getCompanyStorage",
             [&](VHttpJsonListener* l) {
                 service->getCompanyStorage(QStringLiteral("companyId-16"),
                                            QStringLiteral("companyName-16"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"companyId", "companyId-16"},
                         {"companyName", "companyName-16"}}},
            {"getDepartmentChildList",
             [&](VHttpJsonListener* l) {
                 // The company id comes last here, whereas getAllLeaderByFolderId and
                 // getCompanyStorage take it first.
                 service->getDepartmentChildList(QStringLiteral("storageId-17"),
                                                 QStringLiteral("departmentId-17"),
                                                 QStringLiteral("companyId-17"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-17"},
                         {"departmentId", "departmentId-17"},
                         {"companyId", "companyId-17"}}},
            {"getFileLocation",
             [&](VHttpJsonListener* l) {
                 service->getFileLocation(QStringLiteral("storageId-18"),
                                          QStringLiteral("fileId-18"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-18"},
                         {"fileId", "fileId-18"}}},
            {"getFileSharePathByGroupId",
             [&](VHttpJsonListener* l) {
                 service->getFileSharePathByGroupId(QStringLiteral("storageId-19"),
                                                    QStringLiteral("fileId-19"),
                                                    QStringLiteral("targetGroupId-19"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-19"},
                         {"fileId", "fileId-19"},
                         {"targetGroupId", "targetGroupId-19"}}},
            {"getFileSharePathByUserId",
             [&](VHttpJsonListener* l) {
                 // Needs one value more than the variant by group: the user's group ids go along
                 // with the user id, as one string.
                 service->getFileSharePathByUserId(
                     QStringLiteral("storageId-20"), QStringLiteral("fileId-20"),
                     QStringLiteral("targetUserId-20"), QStringLiteral("targetUserGroupIds-20"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-20"},
                         {"fileId", "fileId-20"},
                         {"targetUserId", "targetUserId-20"},
                         {"targetUserGroupIds", "targetUserGroupIds-20"}}},
            {"getFolderList",
             [&](VHttpJsonListener* l) {
                 // The conditions text is passed on as it stands. Building it from an id is a
                 // separate step, tested in storageIdWithQuote().
                 service->getFolderList(QStringLiteral("conditions-21"), l);
             },
             QJsonObject{{"token", token}, {"userId", "u-1001"}, {"conditions", "conditions-21"}}},
            {"getFolderLocation",
             [&](VHttpJsonListener* l) {
                 service->getFolderLocation(QStringLiteral("storageId-22"),
                                            QStringLiteral("folderId-22"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-22"},
                         {"folderId", "folderId-22"}}},
            {"getFolderShareInfo",
             [&](VHttpJsonListener* l) {
                 service->getFolderShareInfo(QStringLiteral("storageId-23"),
                                             QStringLiteral("folderId-23"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-23"},
                         {"folderId", "folderId-23"}}},
            {"getFolderShareMode",
             [&](VHttpJsonListener* l) {
                 // Project id comes before folder id in this call; both are strings, so a swap
                 // would compile.
                 service->getFolderShareMode(
                     QStringLiteral("storageId-24"), QStringLiteral("projectId-24"),
                     QStringLiteral("folderId-24"), QStringLiteral("groupIds-24"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-24"},
                         {"projectId", "projectId-24"},
                         {"folderId", "folderId-24"},
                         {"groupIds", "groupIds-24"}}},
            {"getProjectShareFolderList",
             [&](VHttpJsonListener* l) {
                 // The expected body also has a groupIds key, for which this call passes no
                 // argument: the client adds it by itself.
                 service->getProjectShareFolderList(QStringLiteral("projectId-25"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"projectId", "projectId-25"},
                         {"groupIds", ""}}},
            {"getShareItemAuth",
             [&](VHttpJsonListener* l) {
                 // The item type is an integer between two string ids and is expected as the JSON
                 // number 262.
                 service->getShareItemAuth(QStringLiteral("storageId-26"),
                                           QStringLiteral("parentId-26"), 262,
                                           QStringLiteral("itemId-26"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-26"},
                         {"parentId", "parentId-26"},
                         {"itemType", 262},
                         {"itemId", "itemId-26"}}},
            {"getStorage", [&](VHttpJsonListener* l) { service->getStorage(l); },
             QJsonObject{{"token", token}, {"userId", "u-1001"}}},
            {"getStorageStates",
             [&](VHttpJsonListener* l) { service->getStorageStates(object, l); },
             QJsonObject{{"entities", object}}},
            {"modifyFileName",
             [&](VHttpJsonListener* l) {
                 service->modifyFileName(QStringLiteral("storageId-29"),
                                         QStringLiteral("fileId-29"), QStringLiteral("fileName-29"),
                                         l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-29"},
                         {"fileId", "fileId-29"},
                         {"fileName", "fileName-29"}}},
            {"modifyFolder",
             [&](VHttpJsonListener* l) {
                 service->modifyFolder(QStringLiteral("storageId-30"),
                                       QStringLiteral("folderId-30"),
                                       QStringLiteral("folderName-30"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-30"},
                         {"folderId", "folderId-30"},
                         {"folderName", "folderName-30"}}},
            {"modifyFolderByDepartment",
             [&](VHttpJsonListener* l) {
                 // The object travels under "row" here, not under "entities" as in the other rows
                 // that send it along with a token.
                 service->modifyFolderByDepartment(object, QStringLiteral("oldName-31"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"row", object},
                         {"oldName", "oldName-31"}}},
            {"moveChildList",
             [&](VHttpJsonListener* l) {
                 service->moveChildList(QStringLiteral("storageId-32"),
                                        QStringLiteral("destFolderId-32"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-32"},
                         {"destFolderId", "destFolderId-32"},
                         {"entities", object}}},
            {"prepareDownloadFileList",
             [&](VHttpJsonListener* l) {
                 service->prepareDownloadFileList(QStringLiteral("storageId-33"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-33"},
                         {"entities", object}}},
            {"prepareUploadDepartmentFileList",
             [&](VHttpJsonListener* l) {
                 // The three upload rows differ in how the destination is given: by department id
                 // here, by parent folder id next, and by project id, name and owner after that.
                 service->prepareUploadDepartmentFileList(
                     QStringLiteral("storageId-34"), QStringLiteral("departmentId-34"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-34"},
                         {"departmentId", "departmentId-34"},
                         {"entities", object}}},
            {"prepareUploadFileList",
             [&](VHttpJsonListener* l) {
                 service->prepareUploadFileList(QStringLiteral("storageId-35"),
                                                QStringLiteral("parentId-35"), object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-35"},
                         {"parentId", "parentId-35"},
                         {"entities", object}}},
            {"prepareUploadProjectFileList",
             [&](VHttpJsonListener* l) {
                 service->prepareUploadProjectFileList(
                     QStringLiteral("storageId-36"), QStringLiteral("projectId-36"),
                     QStringLiteral("projectName-36"), QStringLiteral("projectOwner-36"), object,
                     l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-36"},
                         {"projectId", "projectId-36"},
                         {"projectName", "projectName-36"},
                         {"projectOwner", "projectOwner-36"},
                         {"entities", object}}},
            {"recoverProject",
             [&](VHttpJsonListener* l) {
                 // Goes to the storage object directly, so token and user id have to be passed by
                 // hand; they are read from the service's user when the call runs.
                 service->storage()->recoverProject(service->user()->token(), service->user()->id(),
                                                    QStringLiteral("projectId-37"), l);
             },
             QJsonObject{{"token", token}, {"userId", "u-1001"}, {"projectId", "projectId-37"}}},
            {"setDepartmentFolderShareInfo",
             [&](VHttpJsonListener* l) {
                 // The share state is expected as a number, and the entities object nested beside
                 // it.
                 service->setDepartmentFolderShareInfo(QStringLiteral("storageId-38"),
                                                       QStringLiteral("departmentId-38"), 382,
                                                       object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-38"},
                         {"departmentId", "departmentId-38"},
                         {"shareState", 382},
                         {"entities", object}}},
            {"setFolderShareInfo",
             [&](VHttpJsonListener* l) {
                 service->setFolderShareInfo(QStringLiteral("storageId-39"),
                                             QStringLiteral("folderId-39"), 392, object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-39"},
                         {"folderId", "folderId-39"},
                         {"shareState", 392},
                         {"entities", object}}},
            {"setProjectFolderShareInfo",
             [&](VHttpJsonListener* l) {
                 // The share state is the fifth argument here, after the project's id, name and
                 // owner, hence 404 and not 402.
                 service->setProjectFolderShareInfo(
                     QStringLiteral("storageId-40"), QStringLiteral("projectId-40"),
                     QStringLiteral("projectName-40"), QStringLiteral("projectOwner-40"), 404,
                     object, l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-40"},
                         {"projectId", "projectId-40"},
                         {"projectName", "projectName-40"},
                         {"projectOwner", "projectOwner-40"},
                         {"shareState", 404},
                         {"entities", object}}},
            {"transferProject",
             [&](VHttpJsonListener* l) {
                 // Like recoverProject, called on the storage object with token and user id given
                 // explicitly.
                 service->storage()->transferProject(
                     service->user()->token(), service->user()->id(),
                     QStringLiteral("projectId-41"), QStringLiteral("destUserId-41"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"projectId", "projectId-41"},
                         {"destUserId", "destUserId-41"}}},
            {"updateFilePreview",
             [&](VHttpJsonListener* l) {
                 // The operation type is an integer ahead of the extension string and is expected
                 // as the number 422.
                 service->updateFilePreview(QStringLiteral("storageId-42"),
                                            QStringLiteral("fileId-42"), 422,
                                            QStringLiteral("previewExt-42"), l);
             },
             QJsonObject{{"token", token},
                         {"userId", "u-1001"},
                         {"storageId", "storageId-42"},
                         {"fileId", "fileId-42"},
                         {"operationType", 422},
                         {"previewExt", "previewExt-42"}}},
        };
    }

    // Returns a flow ready for execute(). It belongs to the test object and so outlives the test
    // function, while the user and service it was given are deleted in cleanup(); use it within
    // that one test only.
    VSampleCloudFlow* sampleFlow(int timeoutMs)
    {
        auto* flow = new VSampleCloudFlow(this);
        flow->init(user, service);
        flow->setRequestTimeout(timeoutMs);
        return flow;
    }

    // Counts what reached the emulator since its log was last cleared, retries included. This can
    // exceed the number of execute() calls.
    int folderListCalls() { return emulator.requestsTo("StorageService", "getFolderList").size(); }

private slots:
    // Runs once, before all tests. A failed check here ends the run early, since nothing below
    // works without the directory and the emulator.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY2(emulator.start("demo.json"), qPrintable(emulator.lastError()));
        // Must come before the first init(), which writes the emulator's addresses through this
        // pointer.
        settings = ProgramSetup::useSettingsIn(dir, this);
        MessageLog::install();
    }

    // Ends the message capture started in initTestCase(); the emulator and the directory are
    // members and go with the test object.
    void cleanupTestCase() { MessageLog::uninstall(); }

    // Runs before each test function and, for data-driven tests, before each row, so rows don't
    // see each other's effects.
    void init()
    {
        // Repeated for each row because frameFaults() may have pointed defaultWebHost in these
        // shared settings at a closed port.
        ProgramSetup::pointAt(settings, emulator);
        // A fault can outlast its test: the "probe down" row arms three failures but uses up one,
        // and the other two would hit the next row.
        emulator.clearFaults();
        // Restores the data after tests such as storageIdWithQuote(), which seed their own
        // storages and folders.
        QVERIFY(emulator.seedFile("demo.json"));
        // Request counts and log searches in the tests are absolute numbers, so both logs have to
        // start empty.
        emulator.clearLog();
        MessageLog::clear();
        // Opened before the user is built, because the user, the service and the expected bodies
        // all need this token.
        token = emulator.openSession("u-1001");
        user = new VCloudUser(this);
        user->setId("u-1001");
        user->setToken(token);
        service = new VCloudAPIService(this);
        service->setUser(user, emulator.serviceUrl());
    }

    // Deletes the service first, as it was given a pointer to the user. Both have the test object
    // as parent; deleting them here detaches them from it, so they neither pile up over the rows
    // nor get deleted twice.
    void cleanup()
    {
        delete service;
        service = nullptr;
        delete user;
        user = nullptr;
    }

    // Every request's body as the server receives it: keys, values and JSON types.
    void requestBodies_data()
    {
        // The column holds just an index into calls(). Qt Test runs this function before init(),
        // so service and token are not ready yet; only the method names of the table may be used
        // here.
        QTest::addColumn<int>("row");
        int i = 0;
        for (const Call& c : calls())
            QTest::newRow(c.method) << i++;
        // After the loop i equals the number of rows, with indices 0 to 42. A change to the table
        // needs a new number here, which keeps a row from vanishing unnoticed.
        QCOMPARE(i, 43);
    }

    // Sends one call and compares the body the emulator logged with the expected one, whether the
    // emulator accepted the call or not.
    void requestBodies()
    {
        QFETCH(int, row);
        // The table is built again here, after init(), so that the expected body carries this
        // row's token. The copy is needed because the vector is a temporary.
        const Call call = calls().at(size_t(row));
        VHttpJsonListener listener;
        // Both spies must be attached before the call is sent, or an early answer would be missed.
        QSignalSpy successes(&listener, &VHttpJsonListener::returnSuccess);
        QSignalSpy errors(&listener, &VHttpJsonListener::returnError);
        call.send(&listener);
        // Success and error count alike: the made-up ids need not exist on the server, and only
        // the request is under test. The wait runs the event loop, without which no reply would
        // come in.
        QTRY_COMPARE(successes.size() + errors.size(), 1);
        const QJsonArray log = emulator.requestsTo("StorageService", call.method);
        QCOMPARE(log.size(), 1);
        // Key order doesn't matter in this comparison, but value types do.
        QCOMPARE(TestEmulator::requestBody(log.first()), call.body);
        // The emulator checks keys and types too.
        if (!errors.isEmpty()) {
            // Index 2 of returnError is the text. Only wording that complains about a key or a
            // value's type fails the test; other refusals are accepted.
            const QString error = errors.first().at(2).toString();
            QVERIFY2(!error.contains(QRegularExpression("key \"|must be")), qPrintable(error));
        }
    }

    // The storage-id condition keeps a quoted id inside its literal, so only that
    // storage's fixed folders come back.
    void storageIdWithQuote()
    {
        // Checks the text alone first. The quote is doubled, so s'q becomes 's''q' and the literal
        // ends where it should, leaving the FolderType condition outside it.
        QCOMPARE(VCloudAPIService::storageFolderConditions("s'q"),
                 QStringLiteral("StorageId = 's''q' and FolderType <= 20"));
        // The one folder that should be found: its storage id has the quote, and its type 2 is
        // within the limit of 20.
        const QJsonObject folder{{"Id", "f-q"},
                                 {"StorageId", "s'q"},
                                 {"ParentId", ""},
                                 {"FolderType", 2},
                                 {"LevelCode", "001"}};
        // Fails the storage condition only: same type, but storage "s".
        QJsonObject other = folder;
        other["Id"] = "f-s";
        other["StorageId"] = "s";
        // Fails the type condition only: same storage, but 99 is above 20. Each half of the
        // condition thus has a folder of its own to keep out.
        QJsonObject child = folder;
        child["Id"] = "f-q-common";
        child["FolderType"] = 99;
        QVERIFY(emulator.seed(
            {{"cloudStorages", QJsonArray{QJsonObject{{"Id", "s'q"}, {"UserId", "u-1001"}},
                                          QJsonObject{{"Id", "s"}, {"UserId", "u-1001"}}}},
             {"cloudFolders", QJsonArray{folder, other, child}}},
            true));
        // A null listener selects the waiting form, which returns the reply's "Data" directly.
        const QJsonObject data = service->getStorageFolderList("s'q", nullptr);
        // One of the three seeded folders is left. Both storages belong to the signed-in user, so
        // the conditions have to do the sorting out.
        QCOMPARE(data.value("Rows").toArray().size(), 1);
        QCOMPARE(data.value("Rows").toArray().first().toObject().value("Id").toString(),
                 QString("f-q"));
        // An id the conditions builder refuses never leaves the client.
        emulator.clearLog();
        VHttpJsonListener listener;
        QSignalSpy errors(&listener, &VHttpJsonListener::returnError);
        // The null character is appended as a QChar because a C string literal would end at it.
        service->getStorageFolderList(QString("s") + QChar(0), &listener);
        // Compared without waiting, so the refusal has to be reported before the call returns.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(1).toInt(), -1);
        // The log was cleared after the first half, so 0 means that the refused id caused no
        // request at all.
        QCOMPARE(folderListCalls(), 0);
    }

    // The waiting form: "Data" on success; a reply without "Code" gives an empty
    // object with last error code 0 and an empty text; a failure keeps its code.
    void synchronousCalls()
    {
        // The plain case comes first, with no fault set, to show that the waiting form returns the
        // demo data.
        QJsonObject data = service->getStorage(nullptr);
        QCOMPARE(data.value("Rows").toArray().first().toObject().value("Id").toString(),
                 QString("s-1001"));
        QVERIFY(emulator.setFault(
            "StorageService", "getStorage",
            {{"action", "reply"}, {"reply", QJsonObject{{"Data", QJsonObject{{"Rows", 1}}}}}}));
        // Plants an old error text. Without it, the check for an empty text below would pass even
        // if the call never reset it.
        service->storage()->setLastError("stale");
        // The reply did hold "Data" with "Rows", yet the result is empty: without "Code" the data
        // is not handed on.
        QCOMPARE(service->getStorage(nullptr), QJsonObject());
        QCOMPARE(service->storage()->lastErrorCode(), 0);
        QCOMPARE(service->storage()->lastError(), QString());
        QVERIFY(emulator.setFault("StorageService", "getStorage",
                                  {{"action", "code"}, {"code", 1009}, {"error", "gone"}}));
        // The same empty object as in the case before, so a caller has to look at the last error
        // code to tell the two apart: 0 there, 1009 here.
        QCOMPARE(service->getStorage(nullptr), QJsonObject());
        QCOMPARE(service->storage()->lastErrorCode(), 1009);
        QCOMPARE(service->storage()->lastError(), QString("gone"));
    }

    // The frame's outcomes on one flow.
    void frameFaults_data()
    {
        // Each row pairs a fault with the one outcome the flow should report and the number of
        // requests it should take.
        QTest::addColumn<QJsonObject>("fault");
        // False moves only the host used for the reachability probe to a closed port; the storage
        // service itself still answers.
        QTest::addColumn<bool>("hostReachable");
        QTest::addColumn<int>("code");  // 0: success
        // An asterisk means that the text is not compared, only the code and the data.
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("data");
        // The first request plus its retries: two retries make 3.
        QTest::addColumn<int>("requests");
        // The reply of the "no Code" row as compact JSON, because the flow reports the raw reply
        // as error data.
        const QString noCode = QStringLiteral("{\"Data\":{}}");
        // Server code -1 is replaced by the flow's SampleErrorCode, and the server's text "x" by
        // the failure text given in init().
        QTest::newRow("server -1: the flow's code")
            << QJsonObject{{"action", "code"}, {"code", -1}, {"error", "x"}} << true << 2999
            << "样例失败"
            << "操作失败" << 1;
        // Any server code that is kept brings its own text along, and the whole reply becomes the
        // data, with its keys in alphabetical order.
        QTest::newRow("server code passed on")
            << QJsonObject{{"action", "code"}, {"code", 1009}, {"error", "gone"}} << true << 1009
            << "gone"
            << "{\"Code\":1009,\"Data\":null,\"Error\":\"gone\"}" << 1;
        // Differs from the waiting form in synchronousCalls(), where a reply without "Code" leaves
        // the last error code at 0.
        QTest::newRow("no Code: 2002")
            << QJsonObject{{"action", "reply"}, {"reply", QJsonObject{{"Data", QJsonObject()}}}}
            << true << 2002 << "JSON格式错误" << noCode << 1;
        // Two failures use up both retries, and the third request gets the normal answer: 1 + 2 =
        // 3 requests and no error.
        QTest::newRow("transient twice, then answered")
            << QJsonObject{{"action", "http500"}, {"times", 2}} << true << 0 << ""
            << "" << 3;
        // One failure more than the row above: the third request fails too, no retry is left, and
        // the error is reported after 3 requests.
        QTest::newRow("transient a third time: reported")
            << QJsonObject{{"action", "http500"}, {"times", 3}} << true << 401 << "*"
            << "网络异常" << 3;
        // The same fault as above, but a failed probe stops the retries, so the first failure is
        // reported after 1 request.
        QTest::newRow("probe down: no retry")
            << QJsonObject{{"action", "http500"}, {"times", 3}} << false << 401 << "*"
            << "网络异常" << 1;
        // The host is reachable here, yet no retry follows: for this error the flow reports at
        // once.
        QTest::newRow("final code: not probed")
            << QJsonObject{{"action", "close"}, {"times", 3}} << true << 2 << "*"
            << "网络异常" << 1;
    }

    // Runs one request through the flow under the row's fault and checks the signals, the request
    // count, the retry log and the final state.
    void frameFaults()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, hostReachable);
        QFETCH(int, code);
        QFETCH(QString, error);
        QFETCH(QString, data);
        QFETCH(int, requests);
        // The service got its address in init(), so the request still reaches the emulator; this
        // setting affects the probe.
        if (!hostReachable)
            settings->setValue("defaultWebHost",
                               QStringLiteral("http://127.0.0.1:%1").arg(closedLocalPort()));
        QVERIFY(emulator.setFault("StorageService", "getFolderList", fault));
        VSampleCloudFlow* flow = sampleFlow(5000);
        QSignalSpy errors(flow, &VSampleCloudFlow::sampleError);
        QSignalSpy successes(flow, &VSampleCloudFlow::sampleSuccess);
        // Has to stay alive until the outcome is in, because records of deleted targets are
        // dropped.
        QObject target;
        flow->execute(&target, "s-1001-mine");
        QTRY_COMPARE(errors.size() + successes.size(), 1);
        // Leaves time for a wrong second signal, so that the repeated check proves exactly one
        // outcome.
        QTest::qWait(50);
        QCOMPARE(errors.size() + successes.size(), 1);
        // The access manager itself may resend once on a closed connection.
        QVERIFY(folderListCalls() >= requests);
        // This count is exact because the flow writes the line itself, once per retry: 2 lines for
        // 3 requests, none for 1.
        QCOMPARE(MessageLog::count(" --> 重试中, 剩余次数:"), requests - 1);
        if (code == 0) {
            // Index 1 is the row count: the id condition matches a single folder.
            QCOMPARE(successes.first().at(1).toInt(), 1);
        } else {
            QCOMPARE(errors.first().at(0).toInt(), code);
            if (error != "*")
                QCOMPARE(errors.first().at(1).toString(), error);
            QCOMPARE(errors.first().at(2).toString(), data);
        }
        // Checked after success and failure alike: the flow must return to state 1, or it could
        // not be used again.
        QCOMPARE(flow->state(), 1);
    }

    // Retries are a budget of the busy period: two between all queued requests.
    void retryBudgetIsShared()
    {
        // Four failures cover two first attempts and two retries. With two retries per request,
        // the first would use three failures, and the second would fail once and then succeed.
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  {{"action", "http500"}, {"times", 4}}));
        VSampleCloudFlow* flow = sampleFlow(5000);
        QSignalSpy errors(flow, &VSampleCloudFlow::sampleError);
        QSignalSpy successes(flow, &VSampleCloudFlow::sampleSuccess);
        QObject target;
        flow->execute(&target, "s-1001-mine");
        // Queued while the first is still under way, so both belong to the same busy period.
        flow->execute(&target, "s-1001-projects");
        QTRY_COMPARE(errors.size(), 2);
        QCOMPARE(successes.size(), 0);
        // 2 requests + 2 shared retries = 4; separate budgets would not leave both requests failed
        // after four.
        QCOMPARE(folderListCalls(), 4);
        // The budget is back at 2 once the queue is empty, ready for the next busy period.
        QCOMPARE(flow->retriesLeft(), 2);
    }

    // A time-out ends only its own request: another flow's request on the same
    // service is answered, the aborted answer is only logged, and a record whose
    // object is gone is dropped unsent.
    void timeoutLeavesOthersAnswered()
    {
        // Silences one request only, so the order of the execute() calls matters: the first flow's
        // request has to be the one that meets it.
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  {{"action", "silence"}, {"times", 1}}));
        // The limits are far apart, so that the first flow times out while the second is still
        // well within its time.
        VSampleCloudFlow* first = sampleFlow(200);
        VSampleCloudFlow* second = sampleFlow(5000);
        QSignalSpy firstErrors(first, &VSampleCloudFlow::sampleError);
        QSignalSpy firstSuccesses(first, &VSampleCloudFlow::sampleSuccess);
        QSignalSpy secondSuccesses(second, &VSampleCloudFlow::sampleSuccess);
        QSignalSpy secondErrors(second, &VSampleCloudFlow::sampleError);
        QObject target;
        // On the heap, so that it can be deleted while its record is still waiting in the queue.
        auto* gone = new QObject;
        first->execute(&target, "s-1001-mine");
        first->execute(gone, "s-1001-projects");
        second->execute(&target, "s-1001-root");
        // Must follow execute() and precede the wait below, the point where the event loop runs
        // and the queue moves on.
        delete gone;
        QTRY_COMPARE(secondSuccesses.size(), 1);
        QCOMPARE(secondErrors.size(), 0);
        // Compared without a wait, so the first flow's time-out must already be reported when the
        // second flow's answer arrives.
        QCOMPARE(firstErrors.size(), 1);
        // A time-out has a code of its own, and its text is the time-out text from init(); the
        // general failure text goes into the data.
        QCOMPARE(firstErrors.first().at(0).toInt(), 991);
        QCOMPARE(firstErrors.first().at(1).toString(), QStringLiteral("样例超时"));
        QCOMPARE(firstErrors.first().at(2).toString(), QStringLiteral("样例失败"));
        // Gives the aborted request time to wrongly report a success.
        QTest::qWait(100);
        QCOMPARE(firstSuccesses.size(), 0);
        // Three records were queued but two requests were sent, one by each flow; the record of
        // the deleted object is the missing one.
        QCOMPARE(folderListCalls(), 2);
        QCOMPARE(first->state(), 1);
        QVERIFY(MessageLog::contains("code: 997"));
        // The aborted request must leave the manager's pending list too, not just the flow.
        QCOMPARE(service->storage()->requestManager()->pendingCount(), 0);
    }

    // Secrets in replies, URLs and bodies never reach a log line or an error's data.
    void redaction_data()
    {
        // Each row gives a text and its masked form; text around a secret has to survive
        // unchanged.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        // Sign, PreviewSign and token lose their values, while Id next to them keeps its own.
        QTest::newRow("json")
            << "{\"Sign\":\"s1\",\"PreviewSign\":\"p1\",\"token\":\"t1\",\"Id\":\"a\"}"
            << "{\"Sign\":\"***\",\"PreviewSign\":\"***\",\"token\":\"***\",\"Id\":\"a\"}";
        // JSON held in a JSON string, so its quotes carry backslashes. The secret itself contains
        // an escaped quote, and masking must not stop there, or the rest of the value would stay
        // readable.
        QTest::newRow("escaped once")
            << "\"{\\\"Sign\\\":\\\"s\\\\\\\"1\\\",\\\"Bucket\\\":\\\"b\\\"}\""
            << "\"{\\\"Sign\\\":\\\"***\\\",\\\"Bucket\\\":\\\"b\\\"}\"";
        // The value runs up to the next ampersand, percent escape included; the parameters on both
        // sides and the fragment stay.
        QTest::newRow("url") << "http://h/f?a=1&sign=abc%2F&b=2#x"
                             << "http://h/f?a=1&sign=***&b=2#x";
        // Here the key follows the question mark and not an ampersand, and the value runs to the
        // end of the text.
        QTest::newRow("first query key") << "http://h/f?sign=abc"
                                         << "http://h/f?sign=***";
        // Both keys merely contain the letters of a secret key, so key names must match as a
        // whole.
        QTest::newRow("nothing secret") << "{\"Signature2\":\"x\",\"design\":\"y\"}"
                                        << "{\"Signature2\":\"x\",\"design\":\"y\"}";
    }

    void redaction()
    {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(VRedaction::redactText(text), masked);
    }

    // A session with secrets in every kind of answer: its log lines and the
    // flows' error data hold none of them.
    void sessionLogHoldsNoSecret()
    {
        // Holds one distinct secret per form: two plain fields, a URL parameter and JSON inside a
        // string. A failure at the end then names the form that leaked.
        const QJsonObject secretReply{
            {"Code", 1009},
            {"Error", "denied"},
            {"Data", QJsonObject{{"Sign", "SIGNVALUE1"},
                                 {"PreviewSign", "PREVIEWVALUE1"},
                                 {"FileUrl", "http://h/a.bin?sign=URLSIGN1"},
                                 {"Inner", QString("{\"token\":\"INNERTOKEN1\"}")}}}};
        // The limit of 150 ms is shorter than the 400 ms delay set for the third request, which
        // makes that one time out.
        VSampleCloudFlow* flow = sampleFlow(150);
        QSignalSpy errors(flow, &VSampleCloudFlow::sampleError);
        QObject target;
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  {{"action", "reply"}, {"reply", secretReply}, {"times", 1}}));
        flow->execute(&target, "s-1001-mine");
        // Each step waits for its error before the next fault is set, so that every fault meets
        // the request meant for it.
        QTRY_COMPARE(errors.size(), 1);
        // Secrets in an HTTP error's body, and in a late answer.
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  {{"action", "http500Envelope"},
                                   {"code", 500},
                                   {"error", "see http://h/x?sign=SIGNVALUE1"},
                                   {"times", 1}}));
        flow->execute(&target, "s-1001-mine");
        // The fault applies once, so a retry would be answered normally and give no error; the
        // test expects this failure to be reported directly.
        QTRY_COMPARE(errors.size(), 2);
        QVERIFY(emulator.setFault("StorageService", "getFolderList",
                                  {{"action", "delay"}, {"delayMs", 400}, {"times", 1}}));
        flow->execute(&target, "s-1001-mine");
        // This error comes from the time-out, not from the delayed answer.
        QTRY_COMPARE(errors.size(), 3);

        // The program's log file gets the same lines.
        const QString home = dir.path() + "/home";
        // Set before the handler is used below, and left in place for the rest of the process.
        qputenv("HOME", home.toUtf8());
        for (const QString& line : MessageLog::lines())
            VLogHandler::handleMessage(QtDebugMsg, QMessageLogContext(), line);
        // The raw reply has not passed through the flow, so its secrets are still readable here
        // and the handler has to mask them itself.
        VLogHandler::handleMessage(QtDebugMsg, QMessageLogContext(),
                                   QString::fromUtf8(QJsonDocument(secretReply).toJson()));
        QFile file(VLogHandler::logFolder() + "/" + VLogHandler::logFileName(QDate::currentDate()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        // Shows that the reply did reach the file in masked form; otherwise an empty file would
        // pass the search for secrets. The space after the colon comes from Qt's indented JSON
        // output.
        QVERIFY(written.contains("\"Sign\": \"***\""));

        // Joins captured messages, the log file and the error data, so that one search covers all
        // three.
        QString all = MessageLog::text() + written;
        for (const QList<QVariant>& e : errors)
            all += e.at(2).toString();
        // The live session token is searched for along with the planted values, since the requests
        // carried it. On failure the message names the secret found.
        for (const QString& secret : {token, QString("SIGNVALUE1"), QString("PREVIEWVALUE1"),
                                      QString("URLSIGN1"), QString("INNERTOKEN1")})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }
};

QTEST_GUILESS_MAIN(TestCloudApi)
#include "tst_cloudapi.moc"
