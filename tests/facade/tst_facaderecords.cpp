// The facade's project records against the emulator: the record-list
// condition, saving while files upload, confirmations, memo reminders, file
// results, reminder conditions and counts, read flags, likes.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "PeerHost.h"
#include "ProgramSetup.h"
#include "SignedInFacade.h"
#include "TestEmulator.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VLiveInfo.h"
#include "VLocalDBService.h"
#include "VMemoInfo.h"
#include "VNetworkDBService.h"
#include "VProjectFile.h"
#include "VProjectInfo.h"
#include "VProjectSign.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VServiceUrl.h"
#include "VUtils.h"

namespace {
// Wraps the data in the answer envelope used by the injected replies below: Code 0 and an empty
// Error mark success, so a test supplies only the Data part.
QJsonObject reply(const QJsonObject& data)
{
    return QJsonObject{{"Code", 0}, {"Error", ""}, {"Data", data}};
}
// The session fields are removed so that a test can compare the rest of a request body exactly,
// without knowing the token of the current sign-in.
QJsonObject body(const QJsonValue& entry)
{
    QJsonObject b = TestEmulator::requestBody(entry);
    b.remove("token");
    b.remove("userId");
    return b;
}

// Record files reach the project file store and their cache folders here.
class RecordHost : public PeerHost
{
public:
    VServiceUrl urls;
    QString imageDir, fileDir;
    // The override is const but has to hand out a mutable pointer, hence the cast. The object
    // stays a member of this host, so the caller must not delete it.
    VServiceUrl* serviceUrl() const override { return const_cast<VServiceUrl*>(&urls); }
    // Only imageDir decides the result: while it is empty the host reports no cache folders,
    // although both output strings have been written by then.
    bool cacheFolders(QString* images, QString* files) override
    {
        *images = imageDir;
        *files = fileDir;
        return !imageDir.isEmpty();
    }
};
}  // namespace

class TestFacadeRecords : public QObject, private SignedInFacade
{
    Q_OBJECT
private:
    RecordHost peers;

    // Counts what the emulator has logged for one method. The number can still grow while a
    // request is under way, so tests wait with QTRY_COMPARE, or pause first when they expect none.
    int requests(const char* service, const char* method)
    {
        return emulator.requestsTo(service, method).size();
    }
    // A failed QVERIFY in a helper leaves only the helper. The failure is recorded, but the
    // calling test goes on.
    void fault(const char* service, const char* method, const QJsonObject& f)
    {
        QVERIFY(emulator.setFault(service, method, f));
    }
    // The flag true makes the project when it is not cached yet. Later calls in the same test give
    // the same object, which is why tests call this again instead of keeping the pointer.
    VProjectInfo* towerA() { return facade->getProjectInfo("p-5001", true); }
    // A memo of Tower A with sign entries "<user>:<state>[:reminded]".
    VMemoInfo* memoWithSigns(const QStringList& entries, int isNeedSign = 1)
    {
        // isNeedSign 1 asks the readers for confirmation and 2 asks for none. The quotes in the
        // title show whether text built from it is escaped properly.
        VMemoInfo* m = towerA()->createMemo();
        m->setTitle("Pour \"B2\"");
        m->setIsNeedSign(isNeedSign);
        for (const QString& e : entries) {
            // "u-1002:2:reminded" gives entry sg-u-1002 with SignState 2 and IsRemind 1. State 1
            // means confirmed, 2 not yet confirmed. The third part is optional, so it is read with
            // value(2), which gives an empty string where at(2) would be out of range.
            const QStringList f = e.split(':');
            m->addProjectSign(QJsonObject{{"Id", "sg-" + f.at(0)},
                                          {"UserId", f.at(0)},
                                          {"SourceId", m->id()},
                                          {"SignState", f.at(1).toInt()},
                                          {"IsRemind", f.value(2) == "reminded" ? 1 : 0}});
        }
        return m;
    }
    QString tempFile(const QString& name)
    {
        // The content is 64 bytes of 'x' whatever the name says, so a ".png" made here can be
        // uploaded but not decoded as a picture. The file is flushed and closed when f goes out of
        // scope, before the caller uses the path.
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(64, 'x'));
        return path;
    }

private slots:
    void initTestCase()
    {
        // Signal spies keep arguments as QVariant, which needs these pointer types registered
        // before the first spy or queued connection uses them.
        qRegisterMetaType<VProjectInfo*>();
        qRegisterMetaType<VChatMessageInfo*>();
        QVERIFY2(start(this, QStringLiteral("records")), qPrintable(lastError()));
    }

    void init()
    {
        // Uploads are kept apart from the request log and are counted in several tests, so each
        // test and each data row has to start with none.
        emulator.control("DELETE", "/uploads");
        QVERIFY2(signIn(), qPrintable(lastError()));
        // The nick carries quotes because it ends up inside the JSON of the reminder cards, where
        // reminders() looks for it unchanged.
        user->setNick("Alice \"A\" Berg");
    }

    void cleanup()
    {
        signOut();
        // Lets the event loop run once, so that work posted during sign-out is handled before the
        // host's settings are emptied.
        QTest::qWait(1);
        peers.urls.setProjectCloudFileUrl(QString());
        peers.imageDir.clear();
        peers.fileDir.clear();
    }

    void listConditions_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<qlonglong>("count");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QString>("sent");  // empty: refused, nothing sent
        // The leading space is part of the expected text. The conditions are compared as whole
        // strings, so spacing and clause order count.
        const QString order = " order by pm.CreateDate desc";
        // A count of 0 adds no limit clause, and a null QDateTime adds no cursor clause. The State
        // filter and the order are there in every accepted row.
        QTest::newRow("no options, no limit")
            << "" << qlonglong(0) << QDateTime() << " pm.State <> 99" + order;
        QTest::newRow("count 10") << "" << qlonglong(10) << QDateTime()
                                  << " pm.State <> 99" + order + " limit 10";
        // The quote inside the id is doubled, so u'1001 becomes 'u''1001' and stays within the SQL
        // string literal.
        QTest::newRow("creator with a quote")
            << "{\"CreatePersonId\":\"u'1001\"}" << qlonglong(10) << QDateTime()
            << " pm.State <> 99 and pm.CreatePersonId = 'u''1001'" + order + " limit 10";
        // Both ends belong to the range, because SQL between is inclusive. The two times lie
        // 432000 seconds apart, which is five days.
        QTest::newRow("group and time range")
            << "{\"ProjectGroupId\":\"pg-6001\",\"StartTime\":1796083200,\"EndTime\":1796515200}"
            << qlonglong(0) << QDateTime()
            << " pm.State <> 99 and pm.ProjectGroupId = 'pg-6001' and "
               "UNIX_TIMESTAMP(pm.CreateDate) between 1796083200 and 1796515200" +
                   order;
        // This is a valid date, 28800 seconds after the epoch, yet it has to be treated like no
        // cursor at all: the expected text equals that of the row "count 10".
        QTest::newRow("cursor on 1970-01-01")
            << "" << qlonglong(10) << QDateTime(QDate(1970, 1, 1), QTime(8, 0), Qt::UTC)
            << " pm.State <> 99" + order + " limit 10";
        // The comparison is strictly less than, so the record at the cursor itself is not fetched
        // again with the next page. The space after the number and the one that opens the order
        // clause make two in a row, and the check expects both.
        QTest::newRow("real cursor")
            << "" << qlonglong(10) << QDateTime::fromSecsSinceEpoch(1796400000, Qt::UTC)
            << " pm.State <> 99 and UNIX_TIMESTAMP(pm.CreateDate) < 1796400000 " + order +
                   " limit 10";
        // Options have to be a JSON object with known keys and fitting value types. This row and
        // the next three each break one part of that, and the call must return false without
        // sending anything.
        QTest::newRow("SQL text refused")
            << "pm.State = 1 or 1=1" << qlonglong(10) << QDateTime() << "";
        QTest::newRow("unknown key refused")
            << "{\"Where\":\"1=1\"}" << qlonglong(10) << QDateTime() << "";
        QTest::newRow("id that is not a text refused")
            << "{\"CreatePersonId\":7}" << qlonglong(10) << QDateTime() << "";
        // StartTime is accepted only together with EndTime, since the between clause needs both
        // ends.
        QTest::newRow("half a range refused")
            << "{\"StartTime\":1}" << qlonglong(10) << QDateTime() << "";
    }

    // The condition from the request log; the emulator reads it as the server.
    void listConditions()
    {
        QFETCH(QString, options);
        QFETCH(qlonglong, count);
        QFETCH(QDateTime, last);
        QFETCH(QString, sent);
        VProjectInfo* project = towerA();
        QSignalSpy loaded(project, &VProjectInfo::memoLoaded);
        const bool started = facade->getProjectMemoList(project, options, true, count, last);
        QCOMPARE(started, !sent.isEmpty());
        if (sent.isEmpty()) {
            // A request that was sent by mistake needs time to reach the log. Without the pause
            // the count would be 0 in any case.
            QTest::qWait(100);
            QCOMPARE(requests("PJProjectMemoService", "getProjectMemoList"), 0);
            return;
        }
        // Waiting for the answer also guarantees a log entry, without which first() below would be
        // called on an empty list.
        QTRY_COMPARE(loaded.size(), 1);
        QCOMPARE(body(emulator.requestsTo("PJProjectMemoService", "getProjectMemoList").first())
                     .value("conditions")
                     .toString(),
                 sent);
        // The same for site-live records over their own alias.
        QVERIFY(facade->getProjectSupervisionList(project, options, false, count, last));
        QTRY_COMPARE(requests("PJProjectSupervisionService", "getProjectSupervisionList"), 1);
        // Only the alias differs between the two lists, so " pm.State <> 99" is expected here as "
        // psv.State <> 99" and the table needs no second column.
        QCOMPARE(
            body(emulator.requestsTo("PJProjectSupervisionService", "getProjectSupervisionList")
                     .first())
                .value("conditions")
                .toString(),
            QString(sent).replace("pm.", "psv."));
    }

    // Two files uploading, one fails: the memo is sent once, after the last.
    void saveWhileUploading()
    {
        VMemoInfo* memo = towerA()->createMemo();
        memo->setTitle("Slab pour");
        QSignalSpy uploadFailed(memo, &VProjectBaseInfo::uploadFileError);
        QSignalSpy reported(facade, &VTolVaneService::errorOccurred);
        // The fault serves a single request, so one upload ends with code -1 and the other
        // succeeds. The checks on second further down rely on the first file's request being the
        // one that meets it.
        fault("PJProjectFileService", "uploadFile",
              {{"action", "code"}, {"code", -1}, {"times", 1}});
        // The id comes back at once, while the upload is still running, and an empty id means that
        // nothing was started. The missing file below shows the second case.
        const QString first = facade->uploadMemoFile(memo, tempFile("first.png"));
        const QString second = facade->uploadMemoFile(memo, tempFile("second.png"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QCOMPARE(facade->uploadMemoFile(memo, dir.filePath("missing.png")), QString());
        // What had ended when the memo went out (state 2): both uploads, whatever their order.
        QList<int> states;
        // -1 stands for "state 2 was never seen", so it can't be mistaken for a memo that went out
        // after 0 failures.
        int failuresWhenSent = -1;
        bool keptWhenSent = false;
        // The states are recorded at the moment of each change. Looking after the save has ended
        // could not tell whether the memo waited for its uploads or overtook them.
        connect(memo, &VProjectBaseInfo::saveStateChanged, this, [&](int s) {
            states << s;
            if (s != 2)
                return;
            failuresWhenSent = uploadFailed.size();
            VProjectFile* kept = memo->getProjectFileByFileId(second);
            keptWhenSent = kept && kept->filePathUrl().endsWith("/second.png");
        });
        // Both ids are put in the memo's file list before saving, including the one whose upload
        // is going to fail.
        memo->saveProjectFileList(VUtils::toJsonString(
            QJsonObject{{"Rows", QJsonArray{QJsonObject{{"FileId", first}},
                                            QJsonObject{{"FileId", second}}}}}));
        facade->saveMemoInfo(memo);
        // State 1 is waiting for files, 2 is sending and 0 is at rest. Both uploads are still open
        // here, so the save may not have sent a request yet.
        QCOMPARE(memo->saveState(), 1);
        QCOMPARE(requests("PJProjectMemoService", "createProjectMemo"), 0);
        QTRY_COMPARE(memo->saveState(), 0);
        QCOMPARE(uploadFailed.size(), 1);
        QCOMPARE(failuresWhenSent, 1);
        QVERIFY(keptWhenSent);
        // Sent once: a second send would show in the log.
        QTest::qWait(100);
        QCOMPARE(requests("PJProjectMemoService", "createProjectMemo"), 1);
        // The failed upload is reported once.
        QCOMPARE(reported.size(), 1);
        QCOMPARE(states, (QList<int>{1, 2, 0}));
        // The failed upload was answered by the fault; the other one kept.
        const QJsonArray uploads = emulator.control("GET", "/uploads").value("entries").toArray();
        // The emulator stores only the upload it really handled. The one answered by the fault
        // leaves no entry, which makes one of two.
        QCOMPARE(uploads.size(), 1);
        QVERIFY(memo->getProjectFileByFileId(second));
        QCOMPARE(memo->getProjectFileByFileId(second)->fileType(), 1);
        QVERIFY(memo->getProjectFileByFileId(second)->filePathUrl().endsWith("/second.png"));
        QCOMPARE(towerA()->getMemo(0), memo);
    }

    // An uploaded picture shows as a thumbnail: the thumbnail address the
    // file derives from the upload's answer is served.
    void uploadedPictureThumbnail()
    {
        // The file store address has to lead to the emulator, and both cache folders have to be
        // set before the upload, or the thumbnail could be neither fetched nor stored.
        peers.urls.setProjectCloudFileUrl(emulator.url("/files/"));
        peers.imageDir = dir.filePath("images");
        peers.fileDir = dir.filePath("files");
        VLiveInfo* live = towerA()->createLive();
        const QString path = dir.filePath("site.png");
        // tempFile() would not do here, because its bytes are no picture and the last check
        // decodes the thumbnail.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        const QString fileId = facade->uploadLiveFile(live, path);
        QVERIFY(!fileId.isEmpty());
        live->saveProjectFileList(VUtils::toJsonString(
            QJsonObject{{"Rows", QJsonArray{QJsonObject{{"FileId", fileId}}}}}));
        VProjectFile* file = live->getProjectFileByFileId(fileId);
        QVERIFY(file);
        // The address changes to the server's path once the upload is answered, and the thumbnail
        // can be fetched only after that. Hence the two waits in this order, the second with 20
        // seconds instead of the default five.
        QTRY_VERIFY(file->filePathUrl().contains("/files/project/uploads/"));
        QTRY_VERIFY_WITH_TIMEOUT(file->localThumbPath().endsWith("_la.png"), 20000);
        // QImage is null for a file it can't decode, so this also catches an error page that was
        // saved under the thumbnail's name.
        QVERIFY(!QImage(file->localThumbPath()).isNull());
    }

    // The memo upload names its project among the server parameters; the
    // site-live upload does not. The token goes only there.
    void uploadParameters()
    {
        VMemoInfo* memo = towerA()->createMemo();
        VLiveInfo* live = towerA()->createLive();
        QVERIFY(!facade->uploadMemoFile(memo, tempFile("m.png")).isEmpty());
        QVERIFY(!facade->uploadLiveFile(live, tempFile("l.png")).isEmpty());
        QTRY_COMPARE(emulator.control("GET", "/uploads").value("entries").toArray().size(), 2);
        QList<QJsonObject> params;
        for (const QJsonValue& e : emulator.control("GET", "/uploads").value("entries").toArray()) {
            // An upload is logged as its multipart parts. The one named "fileParams" holds a JSON
            // object, which the log gives in base64.
            for (const QJsonValue& p : e.toObject().value("parts").toArray()) {
                if (p.toObject().value("name") == "fileParams")
                    params << QJsonDocument::fromJson(
                                  QByteArray::fromBase64(
                                      p.toObject().value("bytes").toString().toLatin1()))
                                  .object();
            }
        }
        QCOMPARE(params.size(), 2);
        // QJsonObject returns its keys sorted, so the expected lists are alphabetical. The first
        // entry is the memo's upload and the second the site-live record's, in the order they were
        // started.
        QCOMPARE(QStringList(params.at(0).keys()),
                 (QStringList{"FileIds", "ProjectId", "Token", "UserId"}));
        QCOMPARE(QStringList(params.at(1).keys()), (QStringList{"FileIds", "Token", "UserId"}));
    }

    // Upload results that name no record change nothing.
    void fileResultsWithoutRecord()
    {
        VMemoInfo* memo = towerA()->createMemo();
        // Registers the file with the memo without going through the facade. From here canUpload()
        // stays false until a result for this file arrives.
        const QString fileId = memo->addUploadFile(tempFile("a.png"));
        const QJsonObject row{{"FilePath", "project/a.png"}, {"FileType", 1}};
        // The three calls differ only in how they name their target: no record and no file, then
        // the right file under an unknown record, then both correct. Only the last may release the
        // memo.
        facade->updateProjectFileState(row, {{"ProjectId", "p-5001"}, {"SourceType", 1}});
        QVERIFY(!memo->canUpload());
        facade->updateProjectFileState(
            row,
            {{"ProjectId", "p-5001"}, {"SourceType", 1}, {"SourceId", "gone"}, {"FileId", fileId}});
        QVERIFY(!memo->canUpload());
        facade->updateProjectFileState(row, {{"ProjectId", "p-5001"},
                                             {"SourceType", 1},
                                             {"SourceId", memo->id()},
                                             {"FileId", fileId}});
        memo->saveProjectFileList(VUtils::toJsonString(
            QJsonObject{{"Rows", QJsonArray{QJsonObject{{"FileId", fileId}}}}}));
        QVERIFY(memo->canUpload());
    }

    void signRefusals_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("memo");  // "null", "needs none", or sign entries
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("started");
        QTest::newRow("confirm offline") << false << "u-1001:2" << false << false;
        QTest::newRow("confirm null") << false << "null" << true << false;
        QTest::newRow("confirm, needs none") << false << "needs none" << true << false;
        QTest::newRow("confirm, no own entry") << false << "u-1002:2" << true << false;
        QTest::newRow("confirm, already confirmed") << false << "u-1001:1" << true << false;
        QTest::newRow("confirm") << false << "u-1001:2" << true << true;
        QTest::newRow("withdraw, not confirmed") << true << "u-1001:2" << true << false;
        // The memo is built with isNeedSign 2, so a confirmation that was already given can be
        // withdrawn even when the memo no longer asks for one.
        QTest::newRow("withdraw, needs none but confirmed") << true << "u-1001:1" << true << true;
    }

    void signRefusals()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, memo);
        QFETCH(bool, online);
        QFETCH(bool, started);
        user->setIsOnline(online);
        VMemoInfo* m = nullptr;
        // The user has an open entry of their own here, so the refusal can come only from the memo
        // asking for no confirmation.
        if (memo == "needs none")
            m = memoWithSigns({"u-1001:2"}, 2);
        else if (memo != "null")
            m = memoWithSigns({memo}, withdraw ? 2 : 1);
        QCOMPARE(withdraw ? facade->cancelSignMemo(m) : facade->signMemo(m), started);
        // Gives a request time to appear, both for the rows that expect one and for those that
        // expect none.
        QTest::qWait(50);
        QCOMPARE(
            requests("PJProjectSignService", withdraw ? "cancelProjectSign" : "createProjectSign"),
            started ? 1 : 0);
    }

    void reminders_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QStringList>("signs");
        QTest::addColumn<QStringList>("reminded");  // users that get a card
        QTest::addColumn<int>("flags");             // remind-flag requests
        QTest::newRow("setting off") << false << QStringList{"u-1002:2"} << QStringList() << 0;
        // Of the three entries u-1001 is the signed-in user and u-1002 has had a reminder, which
        // leaves one card, for u-1004, and one remind-flag request.
        QTest::newRow("own and reminded signs skipped")
            << true << QStringList{"u-1001:2", "u-1002:2:reminded", "u-1004:2"}
            << QStringList{"u-1004"} << 1;
        QTest::newRow("no signs") << true << QStringList() << QStringList() << 0;
    }

    // Cards as type-8 chat messages, built as JSON; a second modify sends none.
    void reminders()
    {
        QFETCH(bool, setting);
        QFETCH(QStringList, signs);
        QFETCH(QStringList, reminded);
        QFETCH(int, flags);
        facade->setValue("SendMessageWhereWriteMemo", setting);
        VMemoInfo* m = memoWithSigns(signs);
        QStringList to;
        QList<QJsonObject> cards;
        // The handler runs directly inside sendMemoReminders(), so the list of receivers is
        // complete when that call returns and is compared without waiting.
        connect(facade, &VTolVaneService::newMessage, this, [&](VChatMessageInfo* msg) {
            QCOMPARE(msg->messageType(), 8);
            cards << QJsonDocument::fromJson(msg->message().toUtf8()).object();
            to << msg->getParent()->getPeerId();
        });
        facade->sendMemoReminders(m);
        QCOMPARE(to, reminded);
        QTRY_COMPARE(requests("PJProjectSignService", "setProjectSignRemind"), flags);
        if (!cards.isEmpty()) {
            const QJsonObject data = cards.first().value("Data").toObject();
            QCOMPARE(cards.first().value("Code").toInt(), 2);
            QCOMPARE(data.value("Title").toString(), QString("提醒阅读备忘录"));
            QVERIFY(data.value("Abstract").toString().contains("Alice \"A\" Berg"));
            QVERIFY(data.value("Abstract").toString().endsWith("\"Pour \"B2\"\"。"));
            // ModuleInfo is JSON text inside a JSON string, so it has to be parsed a second time.
            // It names the memo that the card leads to, with source type 1 for memos.
            const QJsonObject module =
                QJsonDocument::fromJson(data.value("ModuleInfo").toString().toUtf8()).object();
            QCOMPARE(module.value("SourceId").toString(), m->id());
            QCOMPARE(module.value("SourceType").toInt(), 1);
        }
        to.clear();
        // The first call marks the entries as reminded, so the same memo has nobody left to
        // remind.
        facade->sendMemoReminders(m);
        QCOMPARE(to, QStringList());
    }

    void reminderConditions_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QJsonObject>("conditions");
        // These three conditions are sent whatever the limits are. The rows add StartLimit and
        // EndLimit only where a value is given.
        const QJsonObject base{{"ProjectId", "p-5001"}, {"Attention", 1}, {"State", 0}};
        QJsonObject both = base;
        both.insert("StartLimit", 0);
        both.insert("EndLimit", 20);
        QJsonObject start = base;
        start.insert("StartLimit", 0);
        // -1 leaves a limit out. An offset of 0 is a real value and is sent, while 0 rows counts
        // as no limit: offset 0 with rows 0 sends StartLimit alone.
        QTest::newRow("defaults") << -1 << -1 << base;
        QTest::newRow("offset 0, rows 20") << 0 << 20 << both;
        QTest::newRow("offset 0, rows 0") << 0 << 0 << start;
    }

    void reminderConditions()
    {
        QFETCH(int, offset);
        QFETCH(int, rows);
        QFETCH(QJsonObject, conditions);
        // The project has to be cached before the list arrives, because the count checked at the
        // end is kept on it.
        towerA();
        QSignalSpy listed(facade, &VTolVaneService::getReadingReminderListSuccess);
        facade->getReadingReminderList("p-5001", 1, offset, rows);
        QTRY_COMPARE(listed.size(), 1);
        QCOMPARE(
            body(emulator.requestsTo("PJReadingReminderService", "getReadingReminderList").first())
                .value("conditions")
                .toObject(),
            conditions);
        QVERIFY(towerA()->getReadingReminderCount() > 0);
    }

    // A 3, X 2 (not cached), B reset to 0; the total is 5.
    void groupedCounts()
    {
        facade->updateProjectByJson("A", {{"Id", "A"}, {"CustomerRegistration", 10}}, false, -1);
        facade->updateProjectByJson("B", {{"Id", "B"}, {"CustomerRegistration", 10}}, false, -1);
        // B starts at 4 and is absent from the answer below. A project without a row has no
        // reminders left, so its old count must not survive.
        facade->getProjectInfo("B", false)->setReadingReminderCount(4);
        fault("PJReadingReminderService", "getReadingReminderCountGroupByProject",
              {{"action", "reply"},
               {"reply", reply({{"Rows", QJsonArray{QJsonObject{{"ProjectId", "A"},
                                                                {"ReadingReminderCount", 3}},
                                                    QJsonObject{{"ProjectId", "X"},
                                                                {"ReadingReminderCount", 2}}}}})}});
        QSignalSpy total(facade, &VTolVaneService::getAllReadingReminderCount);
        facade->getReadingReminderCountGroupByProject();
        QTRY_COMPARE(total.size(), 1);
        // 3 for A and 2 for X. X counts towards the total although no cached project can hold its
        // number, and the answer must not create one for it.
        QCOMPARE(total.first().at(0).toInt(), 5);
        QCOMPARE(facade->getProjectInfo("A", false)->readingReminderCount(), 3);
        QCOMPARE(facade->getProjectInfo("B", false)->readingReminderCount(), 0);
        QVERIFY(!facade->getProjectInfo("X", false));
        QCOMPARE(body(emulator
                          .requestsTo("PJReadingReminderService",
                                      "getReadingReminderCountGroupByProject")
                          .first()),
                 QJsonObject({{"conditions", QJsonObject{{"Attention", 1},
                                                         {"State", 0},
                                                         {"CustomerRegistration", 10}}}}));
    }

    void readFlags_data()
    {
        // Each type stands for a row of unseen records: 1 for memos, 2 for site-live records. A
        // type without a row counts as read.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("memoRead");
        QTest::addColumn<bool>("liveRead");
        QTest::newRow("no rows") << QList<int>() << true << true;
        QTest::newRow("memos unseen") << QList<int>{1} << false << true;
        QTest::newRow("site-live unseen") << QList<int>{2} << true << false;
        QTest::newRow("both unseen") << QList<int>{1, 2} << false << false;
    }

    void readFlags()
    {
        QFETCH(QList<int>, types);
        QFETCH(bool, memoRead);
        QFETCH(bool, liveRead);
        VProjectInfo* project = towerA();
        // The project made by id is re-read as a relation, which asks its data
        // states once by itself; that answer settles first.
        QTRY_COMPARE(requests("DataStateService", "getDataStateList"), 1);
        // The log shows the request, not that its answer has been applied. A late answer could
        // overwrite the flags set below.
        QTest::qWait(200);
        emulator.clearLog();
        // Both flags start opposite to the expected values, so the test passes only if the answer
        // sets each of them, including the one that has no row.
        project->setHasMemoRead(!memoRead);
        project->setHasLiveRead(!liveRead);
        QJsonArray rows;
        for (int t : types)
            rows.append(QJsonObject{{"SourceType", t}, {"SourceId", "p-5001"}});
        // Set only after the project's own query is over, so that this answer goes to the request
        // made by the test.
        fault("DataStateService", "getDataStateList",
              {{"action", "reply"}, {"reply", reply({{"Rows", rows}})}});
        facade->getDataStateList("p-5001");
        QTRY_COMPARE(requests("DataStateService", "getDataStateList"), 1);
        QTRY_COMPARE(project->hasMemoRead(), memoRead);
        QTRY_COMPARE(project->hasLiveRead(), liveRead);
        // Only the start of the condition is compared: the user and the two source types. The text
        // after it is left open.
        QVERIFY(body(emulator.requestsTo("DataStateService", "getDataStateList").first())
                    .value("conditions")
                    .toString()
                    .startsWith("UserId = 'u-1001' and (SourceType = 1 or SourceType = 2)"));
    }

    // An unread answer for a project of another category leaves its mark.
    void unreadOtherCategory()
    {
        facade->updateProjectByJson("A", {{"Id", "A"}, {"CustomerRegistration", 10}}, false, -1);
        facade->updateProjectByJson("V", {{"Id", "V"}, {"CustomerRegistration", 20}}, false, -1);
        VProjectInfo* a = facade->getProjectInfo("A", false);
        VProjectInfo* v = facade->getProjectInfo("V", false);
        // Both start as unread. The answer names only V, so A has to turn to read, while V, which
        // belongs to category 20, keeps the value given here.
        a->setHasRead(false);
        v->setHasRead(false);
        fault("DataStateService", "getMyProjectUnReadDataState",
              {{"action", "reply"},
               {"reply",
                reply({{"Rows", QJsonArray{QJsonObject{{"SourceId", "V"}, {"SourceType", 1}}}}})}});
        QSignalSpy flag(facade, &VTolVaneService::getMyProjectUnReadDataStateSuccess);
        facade->getMyProjectUnReadDataState();
        QTRY_COMPARE(flag.size(), 1);
        QCOMPARE(flag.first().at(0).toBool(), false);
        QCOMPARE(a->hasRead(), true);
        QCOMPARE(v->hasRead(), false);
    }

    // A like sets thumbId and record state 0; deleting it clears thumbId.
    void likes()
    {
        VProjectInfo* project = towerA();
        project->fillMemos(QJsonObject{{"Rows", QJsonArray{QJsonObject{{"Id", "memo-2"}}}}}, false);
        VMemoInfo* memo = project->getMemoById("memo-2");
        QVERIFY(facade->createProjectPost(memo, 1));
        // The like's id comes with the server's answer, so it is empty until then. Deleting needs
        // this id, and an empty one is refused below without a request being started.
        QTRY_VERIFY(!memo->thumbId().isEmpty());
        QCOMPARE(memo->recordState(), 0);
        QCOMPARE(memo->thumbCount(), 1);
        QVERIFY(!facade->deleteProjectPost(memo, QString()));
        QVERIFY(facade->deleteProjectPost(memo, memo->thumbId()));
        QTRY_COMPARE(memo->thumbId(), QString());
        QCOMPARE(memo->thumbCount(), 0);
        QCOMPARE(memo->recordState(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for the test slots to be found.
QTEST_MAIN(TestFacadeRecords)
#include "tst_facaderecords.moc"
