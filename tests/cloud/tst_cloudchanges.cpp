/*
 * Drives each tree-changing flow from the registry against the emulator and checks what the server
 * was asked, what the flow and the tree item signalled, and what the local tree holds afterwards.
 * A test first calls loadTree(), which fills the shared folder and file pointers and clears the
 * request log, so later counts cover only the test's own requests. It then sets a fault where the
 * server should misbehave, attaches its signal spies, and starts the flow with execute(). Outcomes
 * arrive asynchronously, so they are polled with the QTRY macros before the exact codes, texts and
 * request counts are compared.
 */
#include <QtTest>

#include "CloudFlowFixture.h"
#include "VCopyChildToFlow.h"
#include "VDeleteChildFolderAndFileListFlow.h"
#include "VDeleteFileFlow.h"
#include "VDeleteFileOnlyFlow.h"
#include "VDeleteFolderFlow.h"
#include "VModifyFileNameFlow.h"
#include "VModifyFolderFlow.h"
#include "VMoveChildListFlow.h"

// The tree-changing flows against the emulator: deletions, renames, moves and copies.
class TstCloudChanges : public CloudFlowFixture
{
    Q_OBJECT

    VCloudStorage* storage = nullptr;
    // These four point into the tree under storage and are filled by loadTree(), so a test must
    // call that before using them.
    VCloudFolder* mine = nullptr;
    VCloudFolder* drawings = nullptr;
    VCloudFolder* reports = nullptr;
    VCloudFile* plan = nullptr;

    // The personal root with the demo's two folders and plan.txt in the tree.
    void loadTree()
    {
        storage = newStorage();
        QVERIFY(load(storage));
        mine = personalRoot(storage);
        // Children can be looked up only after their parent has been listed, hence mine is
        // refreshed before its folders are fetched and drawings before plan.
        QCOMPARE(refresh(mine, true).ok.count(), 1);
        drawings = mine->getChildFolder("cf-1001-drawings");
        reports = mine->getChildFolder("cf-1001-reports");
        QVERIFY(drawings && reports);
        QCOMPARE(refresh(drawings, true).ok.count(), 1);
        plan = drawings->getChildFile("cfile-1001-plan");
        QVERIFY(plan);
        // The refreshes above were logged too; without this, refreshed() would find them and
        // report a refresh the flow under test never asked for.
        emulator.clearLog();
    }

    void reply(const char* method, const QJsonObject& fault)
    {
        QVERIFY(emulator.setFault("StorageService", method, fault));
    }

    static QJsonObject shareAnswer(int mode)
    {
        // The request itself succeeds with Code 0 and the mode travels in Data, so a refusal has
        // to come from the flow reading the mode, not from a failed call.
        return QJsonObject{{"action", "reply"},
                           {"reply", QJsonObject{{"Code", 0}, {"Data", mode}, {"Error", ""}}}};
    }

    static QJsonObject rowsOf(const QList<QJsonObject>& rows)
    {
        // The flows take their items as an object with a "Rows" array, one entry per item.
        QJsonArray list;
        for (const QJsonObject& row : rows)
            list.append(row);
        return QJsonObject{{"Rows", list}};
    }

    static QJsonObject entity(VCloudItem* item)
    {
        // Id and name are read when this is called, so a row made before a rename or change keeps
        // the earlier values. moveChanged() alters one field of such a row to present an outdated
        // view.
        return QJsonObject{{"Id", item->id()},
                           {"Name", item->name()},
                           {"ItemType", item->itemType()},
                           {"Option", 0}};
    }

    // Refreshes asked for since the log was cleared, by the folder's id in the condition.
    bool refreshed(const QString& folderId)
    {
        // The conditions are sent as a string, so this is a substring search: a folder id that is
        // part of a longer id would match that one as well.
        for (const QJsonValue& request : emulator.requestsTo("StorageService", "getFolderList")) {
            if (TestEmulator::requestBody(request)
                    .value("conditions")
                    .toString()
                    .contains(folderId))
                return true;
        }
        // False only means not asked for yet, which is why callers poll this with QTRY_VERIFY.
        return false;
    }

private slots:
    // QtTest runs initTestCase() and cleanupTestCase() once, but init() and cleanup() around every
    // data row, so each row of a table gets its own setUp() and tearDown().
    void initTestCase() { setUpCase(); }
    void cleanupTestCase() { tearDownCase(); }
    void init()
    {
        setUp();
        // Cleared so that no test starts with the previous test's file.
        plan = nullptr;
    }
    void cleanup()
    {
        // Refreshes a test asked for end within it.
        QTRY_COMPARE(registry()->getRefreshFolderFlow()->queueSize(), 0);
        tearDown();
    }

    // The four deletions: unshared, shared with the answers 2, 0 and -99, a server -1 and code 1.
    void deletions_data()
    {
        // The share column is the answer to the permission check, serverCode the fault for the
        // deletion (0 sets none), and code and text the expected error, with code 0 meaning
        // success.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("share");
        QTest::addColumn<int>("serverCode");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        struct Kind
        {
            // For each kind, code goes with all three texts: failure for a server -1, refusal for
            // a share answer of 0, gone for -99.
            const char* name;
            int code;
            const char* failure;
            const char* refusal;
            const char* gone;
        };
        const QList<Kind> kinds{
            {"file", 2074, "删除文件失败，可能已被其他人移走或删除，请刷新后重试。",
             "您没有删除文件的权限，请联系项目管理员开通。",
             "文件未找到，可能已被他人移走或删除，请刷新后重试。"},
            {"file only", 2068, "删除服务器文件失败",
             "您没有删除服务器文件的权限，请联系项目管理员开通。",
             "文件未找到，可能已被他人移走或删除，请刷新后重试。"},
            {"folder", 2070, "删除目录失败，可能服务器此目录已经被删除，请重新刷新。",
             "您没有删除目录的权限，请联系项目管理员开通。",
             "目录未找到，可能已被他人移走或删除，请刷新后重试。"},
            {"child list", 2075, "删除子项失败", "您没有删除子项的权限，请联系项目管理员开通。",
             "您没有删除子项的权限，请联系项目管理员开通。"}};
        // Marks rows without a share check and must differ from the real answers 2, 0 and -99.
        // deletions() compares with the literal 99, so both places have to change together.
        const int unshared = 99;
        // Four kinds with six rows each give 24 cases.
        for (const Kind& k : kinds) {
            const QString n = QString::fromLatin1(k.name);
            QTest::newRow(qPrintable(n + ", unshared")) << n << unshared << 0 << 0 << "";
            QTest::newRow(qPrintable(n + ", shared 2")) << n << 2 << 0 << 0 << "";
            QTest::newRow(qPrintable(n + ", shared 0")) << n << 0 << 0 << k.code << k.refusal;
            QTest::newRow(qPrintable(n + ", shared -99")) << n << -99 << 0 << k.code << k.gone;
            // A server -1 is replaced by the kind's own code and text: for "file" the expected
            // result is 2074 with its failure text, not -1 with "gone".
            QTest::newRow(qPrintable(n + ", server -1"))
                << n << unshared << -1 << k.code << k.failure;
            // A positive code is passed on unchanged, so code 1 stays 1. The file deletion puts
            // its own text in place of the server's, while the other kinds hand on "gone".
            const QString one =
                n == "file" ? QStringLiteral("服务器上未找到此文件，可能上传失败或者已被删除。")
                            : QStringLiteral("gone");
            QTest::newRow(qPrintable(n + ", code 1")) << n << unshared << 1 << 1 << one;
        }
    }

    void deletions()
    {
        QFETCH(QString, kind);
        QFETCH(int, share);
        QFETCH(int, serverCode);
        QFETCH(int, code);
        QFETCH(QString, text);
        loadTree();
        // The folder that must be refreshed after a refusal: the parent mine when drawings itself
        // is to be deleted, otherwise drawings, which holds the file.
        VCloudFolder* checked = kind == "child list" ? drawings
                                : kind == "folder"   ? mine
                                                     : drawings;
        if (share != 99) {
            // Inside a share (state 4 under 3): a refresh keeps the children.
            storage->root()->setFolderState(3);
            mine->setFolderState(4);
            drawings->setFolderState(4);
            // The child list asks for the mode of the folder, the other three for the rights on
            // the item, so the canned answer must go to the matching method.
            reply(kind == "child list" ? "getFolderShareMode" : "getShareItemAuth",
                  shareAnswer(share));
        }
        const char* method = kind == "file"        ? "deleteFile"
                             : kind == "file only" ? "deleteFileOnly"
                             : kind == "folder"    ? "deleteFolder"
                                                   : "deleteChildFolderAndFileList";
        // With serverCode 0 no fault is set and the emulator carries out the deletion itself.
        if (serverCode != 0)
            reply(method, QJsonObject{{"action", "code"}, {"code", serverCode}, {"error", "gone"}});
        // The casts give both branches of the conditional the common type VCloudItem*, as a folder
        // pointer and a file pointer do not convert to each other.
        QSignalSpy itemErrors(
            kind == "folder" ? static_cast<VCloudItem*>(drawings) : static_cast<VCloudItem*>(plan),
            &VCloudItem::deleteFileError);
        // A successful deletion may destroy the objects, and a QPointer then turns null, whereas
        // the raw pointers plan and drawings would dangle.
        QPointer<VCloudFile> file(plan);
        QPointer<VCloudFolder> folder(drawings);
        // Each branch has spies for a different flow class that end with the branch; their
        // recorded signals are copied here for the common checks below.
        QList<QVariantList> ok;
        QList<QVariantList> failed;
        if (kind == "file") {
            VDeleteFileFlow* flow = registry()->getDeleteFileFlow();
            QSignalSpy s(flow, &VDeleteFileFlow::deleteFileSuccess);
            QSignalSpy e(flow, &VDeleteFileFlow::deleteFileError);
            // The item is marked busy before the flow starts, so that the later check can show
            // that a failure clears the mark.
            plan->setIsDeleting(true);
            flow->execute(plan, false);
            // Waiting for the sum ends the wait on either outcome; waiting for success alone would
            // run into the time-out in every failing row.
            QTRY_COMPARE(s.count() + e.count(), 1);
            ok = s;
            failed = e;
        } else if (kind == "file only") {
            VDeleteFileOnlyFlow* flow = registry()->getDeleteFileOnlyFlow();
            QSignalSpy s(flow, &VDeleteFileOnlyFlow::deleteFileOnlySuccess);
            QSignalSpy e(flow, &VDeleteFileOnlyFlow::deleteFileOnlyError);
            plan->setIsDeleting(true);
            flow->execute(plan);
            QTRY_COMPARE(s.count() + e.count(), 1);
            ok = s;
            failed = e;
        } else if (kind == "folder") {
            VDeleteFolderFlow* flow = registry()->getDeleteFolderFlow();
            QSignalSpy s(flow, &VDeleteFolderFlow::deleteFolderSuccess);
            QSignalSpy e(flow, &VDeleteFolderFlow::deleteFolderError);
            drawings->setIsDeleting(true);
            // The folder flow takes the parent first and then the folder to delete.
            flow->execute(mine, drawings);
            QTRY_COMPARE(s.count() + e.count(), 1);
            ok = s;
            failed = e;
        } else {
            auto* flow = registry()->getDeleteChildFolderAndFileListFlow();
            QSignalSpy s(flow,
                         &VDeleteChildFolderAndFileListFlow::deleteChildFolderAndFileListSuccess);
            QSignalSpy e(flow,
                         &VDeleteChildFolderAndFileListFlow::deleteChildFolderAndFileListError);
            flow->execute(drawings, rowsOf({entity(plan)}));
            QTRY_COMPARE(s.count() + e.count(), 1);
            ok = s;
            failed = e;
        }
        // Answers 0 and -99 stop the flow before the deletion is sent, so the method must have no
        // calls. Answer 2 lets it through, as does an unshared item, giving exactly one.
        const bool refused = share == 0 || share == -99;
        QCOMPARE(calls(method), refused ? 0 : 1);
        if (code == 0) {
            QCOMPARE(ok.count(), 1);
            if (kind == "file")
                QVERIFY(!file);
            // These two kinds leave the local entry in place on success, unlike "file" and
            // "folder", whose objects must be gone.
            if (kind == "file only" || kind == "child list")
                QCOMPARE(drawings->getChildFile("cfile-1001-plan"), plan);
            if (kind == "folder")
                QVERIFY(!folder);
            return;
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), code);
        QCOMPARE(failed.first().at(1).toString(), text);
        if (refused || serverCode == -1)
            QCOMPARE(failed.first().at(2).toByteArray(), QByteArray("操作失败"));
        // Nothing left the tree, nothing is busy.
        QVERIFY(file && folder);
        QVERIFY(!plan->isDeleting() && !drawings->isDeleting());
        // Only the file and folder deletions report a failure on the item as well; for the other
        // two kinds the item's spy must stay empty.
        const bool itemSignals = kind == "file" || kind == "folder";
        QCOMPARE(itemErrors.count(), itemSignals ? 1 : 0);
        if (itemSignals)
            QCOMPARE(itemErrors.first().at(0).toInt(), code);
        // A refusal shows what the server holds.
        if (refused)
            QTRY_VERIFY(refreshed(checked->id()));
    }

    // A local-only file goes without a request; a copy kept on a failure is dropped quietly.
    void deleteLocalAndKept()
    {
        loadTree();
        VDeleteFileFlow* flow = registry()->getDeleteFileFlow();
        QSignalSpy ok(flow, &VDeleteFileFlow::deleteFileSuccess);
        QSignalSpy failed(flow, &VDeleteFileFlow::deleteFileError);
        QPointer<VCloudFile> local(drawings->addFileFromJson(
            fileRow("f-local", "cf-1001-drawings", "local.txt", 1), false));
        flow->execute(local, false);
        QTRY_COMPARE(ok.count(), 1);
        // No server was involved, so the success signal carries an empty object.
        QVERIFY(ok.first().at(0).toJsonObject().isEmpty());
        // The object may outlive the success signal for a moment, so its destruction is waited
        // for.
        QTRY_VERIFY(!local);
        QCOMPARE(calls("deleteFile"), 0);

        reply("deleteFile", QJsonObject{{"action", "code"}, {"code", -1}});
        QSignalSpy itemErrors(plan, &VCloudItem::deleteFileError);
        plan->setIsDeleting(true);
        // The second argument is true here. The server's -1 then raises neither the flow's error
        // nor the item's, and only the busy mark is cleared.
        flow->execute(plan, true);
        QTRY_COMPARE(calls("deleteFile"), 1);
        QTRY_VERIFY(!plan->isDeleting());
        // The absence of a signal cannot be waited for, so a late one gets 50 ms to show up before
        // the counts are compared.
        QTest::qWait(50);
        // The single signal counted is the success of the local file above; the failed second
        // deletion added none.
        QCOMPARE(ok.count() + failed.count(), 1);
        QCOMPARE(itemErrors.count(), 0);
        QCOMPARE(drawings->getChildFile("cfile-1001-plan"), plan);
    }

    // A time-out keeps the file and says so on the item; a cancellation ends the cancelled
    // deletion quietly and the others go on.
    void deleteTimeoutAndCancel()
    {
        loadTree();
        VDeleteFileFlow* flow = registry()->getDeleteFileFlow();
        // Shortened so that the unanswered request times out within the wait of QTRY_COMPARE
        // below.
        flow->setRequestTimeout(300);
        QSignalSpy ok(flow, &VDeleteFileFlow::deleteFileSuccess);
        QSignalSpy failed(flow, &VDeleteFileFlow::deleteFileError);
        QSignalSpy itemErrors(plan, &VCloudItem::deleteFileError);
        // With "times" at 1 only the next request stays unanswered, and later ones are served
        // normally.
        reply("deleteFile", QJsonObject{{"action", "silence"}, {"times", 1}});
        plan->setIsDeleting(true);
        flow->execute(plan, false);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 991);
        QCOMPARE(itemErrors.count(), 1);
        QCOMPARE(itemErrors.first().at(0).toInt(), 991);
        QVERIFY(!plan->isDeleting());
        QCOMPARE(drawings->getChildFile("cfile-1001-plan"), plan);
        // The long limit returns before the cancellation part; otherwise the silent request could
        // end by time-out instead of by abort().
        flow->setRequestTimeout(30000);

        QVERIFY(refresh(reports, true).ok.count() == 1);
        VCloudFile* report = reports->getChildFile("cfile-1001-report");
        QVERIFY(report);
        // Both files are expected to be destroyed, so they are watched through QPointers.
        QPointer<VCloudFile> second(report);
        QPointer<VCloudFile> third(drawings->addFileFromJson(
            fileRow("f-third", "cf-1001-drawings", "third.txt", 1), false));
        reply("deleteFile", QJsonObject{{"action", "silence"}, {"times", 1}});
        emulator.clearLog();
        plan->setIsDeleting(true);
        // The first deletion meets the silent answer, so the other two have to wait behind it.
        flow->execute(plan, false);
        flow->execute(report, false);
        flow->execute(third, false);
        // Exactly one request is out at this moment, so abort() hits the deletion of plan and not
        // the two queued ones.
        QTRY_COMPARE(calls("deleteFile"), 1);
        api->abort();
        // The two successes are report, deleted through the server, and third, which goes without
        // a request.
        QTRY_COMPARE(ok.count(), 2);
        QVERIFY(!second && !third);
        QVERIFY(!plan->isDeleting());
        QCOMPARE(drawings->getChildFile("cfile-1001-plan"), plan);
        // Still the one failure from the time-out: the cancelled deletion raised no error.
        QCOMPARE(failed.count(), 1);
        // One request for plan and one for report since the log was cleared.
        QCOMPARE(calls("deleteFile"), 2);
    }

    // Two deletions of one busy period share the two retries.
    void deleteSharedRetries()
    {
        loadTree();
        QVERIFY(refresh(reports, true).ok.count() == 1);
        VCloudFile* report = reports->getChildFile("cfile-1001-report");
        // Four failures are just enough: two first attempts plus two shared retries. With two
        // retries for each file there would be six attempts, the fifth would be answered normally,
        // and fewer than two failures would arrive.
        reply("deleteFile", QJsonObject{{"action", "http500"}, {"times", 4}});
        VDeleteFileFlow* flow = registry()->getDeleteFileFlow();
        QSignalSpy failed(flow, &VDeleteFileFlow::deleteFileError);
        flow->execute(plan, false);
        flow->execute(report, false);
        // Given 30 seconds because the retries have to run out before both failures are known.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, 30000);
        QCOMPARE(calls("deleteFile"), 4);
        QCOMPARE(failed.at(1).at(2).toByteArray(), QByteArray("网络异常"));
    }

    // A failed file rename gives back name, id, icon and extension, and the cached copy its name.
    void renameRestore_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("fails");
        QTest::newRow("not cached") << false << false << "new.txt" << true;
        QTest::newRow("cached") << true << false << "new.txt" << true;
        // Blocking makes sense only with a cached copy, as there must be a file on disk that fails
        // to move back.
        QTest::newRow("disk rename-back fails") << true << true << "new.txt" << true;
        QTest::newRow("new extension") << false << false << "new.md" << true;
        QTest::newRow("new extension, accepted") << false << false << "new.md" << false;
    }

    void renameRestore()
    {
        QFETCH(bool, cached);
        QFETCH(bool, blocked);
        QFETCH(QString, newName);
        QFETCH(bool, fails);
        loadTree();
        // Taken before the rename, since the path follows the file's name.
        const QString oldPath = plan->getLocalPath();
        if (cached) {
            QVERIFY(QDir().mkpath(drawings->getLocalPath()));
            // The file object ends with this block and closes the copy, so it is no longer open
            // when setName() moves it on disk.
            QFile copy(oldPath);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("abc");
        }
        // What the facade does first.
        const QString oldId = plan->id();
        const QString oldExt = plan->ext();
        const QIcon oldIcon = plan->icon();
        plan->setExt(QFileInfo(newName).suffix());
        plan->setName(newName);
        // A changed extension empties the id. For "new.md" the item starts the flow without one,
        // while "new.txt" keeps its id.
        if (plan->ext() != oldExt)
            plan->setId(QString());
        // Holds in both cases: a cached copy has moved to the new name, and without one there was
        // never a file here.
        QCOMPARE(QFile::exists(oldPath), false);
        if (blocked) {
            // An existing file at the old path makes the rename back fail, because QFile::rename()
            // does not overwrite.
            QFile blocker(oldPath);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        if (fails)
            reply("modifyFileName", QJsonObject{{"action", "code"}, {"code", -1}});
        VModifyFileNameFlow* flow = registry()->getModifyFileNameFlow();
        QSignalSpy ok(flow, &VModifyFileNameFlow::modifyFileNameSuccess);
        QSignalSpy failed(flow, &VModifyFileNameFlow::modifyFileNameError);
        QSignalSpy itemFailed(plan, &VCloudFile::modifyFileNameError);
        flow->execute(plan, oldId, "plan.txt", oldIcon, oldExt);
        // The status is set within execute() itself, and it is what marks the rename as waiting
        // when the next call comes.
        QCOMPARE(plan->itemStatus(), 2);
        // A second rename while the first waits is refused.
        flow->execute(plan, oldId, "other.txt", oldIcon, oldExt);
        QTRY_COMPARE(ok.count() + failed.count(), 1);
        QCOMPARE(calls("modifyFileName"), 1);
        QCOMPARE(plan->itemStatus(), 0);
        if (!fails) {
            QCOMPARE(plan->name(), newName);
            // An accepted change of extension leads to a new id, neither the emptied one nor the
            // old one.
            QVERIFY(!plan->id().isEmpty() && plan->id() != oldId);
            return;
        }
        QCOMPARE(failed.first().at(0).toInt(), 2073);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("修改文件名失败"));
        QCOMPARE(itemFailed.count(), 1);
        QCOMPARE(plan->id(), oldId);
        QCOMPARE(plan->ext(), oldExt);
        // When the copy cannot be moved back, the item keeps the new name so that it still matches
        // the file on disk; id and extension are restored all the same.
        QCOMPARE(plan->name(), blocked ? newName : QStringLiteral("plan.txt"));
        if (cached && !blocked) {
            QVERIFY(QFile::exists(oldPath));
            QVERIFY(!QFile::exists(drawings->getLocalPath() + "/" + newName));
        }
        if (blocked)
            QVERIFY(QFile::exists(drawings->getLocalPath() + "/" + newName));
        // Removes the cached copy and the blocking file, so that neither stays at the path another
        // row expects to be empty.
        QDir(drawings->getLocalPath()).removeRecursively();
    }

    // A folder rename: the server's -1 reaches the folder as -1 with the server's text and
    // the flow as 2071; a cancellation renames every waiting folder back.
    void renameFolder()
    {
        loadTree();
        reply("modifyFolder",
              QJsonObject{{"action", "code"}, {"code", -1}, {"error", "server text"}});
        // The folder already carries the new name when the flow starts; the flow receives the old
        // one to fall back on.
        drawings->rename("Plans");
        VModifyFolderFlow* flow = registry()->getModifyFolderFlow();
        QSignalSpy failed(flow, &VModifyFolderFlow::modifyFolderError);
        QSignalSpy itemFailed(drawings, &VCloudFolder::modifyFolderError);
        flow->execute(storage, drawings, "Drawings");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 2071);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("修改目录名失败"));
        QVERIFY(failed.first().at(2).toByteArray().contains("server text"));
        QCOMPARE(itemFailed.count(), 1);
        // The two receivers differ on purpose: the folder sees the raw -1 and the server's text,
        // the flow's listeners 2071 and a fixed message.
        QCOMPARE(itemFailed.first().at(0).toInt(), -1);
        QCOMPARE(itemFailed.first().at(1).toString(), QStringLiteral("server text"));
        QCOMPARE(drawings->name(), QStringLiteral("Drawings"));
        QCOMPARE(drawings->itemStatus(), 0);

        // Without "times" the silence covers both renames that follow.
        reply("modifyFolder", QJsonObject{{"action", "silence"}});
        drawings->rename("Plans");
        reports->rename("Papers");
        flow->execute(storage, drawings, "Drawings");
        flow->execute(storage, reports, "Reports");
        // Both requests must be out before abort(), or the cancellation would not be shown to
        // reach more than one folder.
        QTRY_COMPARE(calls("modifyFolder"), 2);
        api->abort();
        QTRY_COMPARE(reports->itemStatus(), 0);
        QCOMPARE(drawings->name(), QStringLiteral("Drawings"));
        QCOMPARE(reports->name(), QStringLiteral("Reports"));
        QCOMPARE(drawings->itemStatus(), 0);
        // Both counts still stem from the -1 above, so the cancelled renames restored the names
        // without an error signal.
        QCOMPARE(failed.count(), 1);
        QCOMPARE(itemFailed.count(), 1);

        // Accepted.
        emulator.clearFaults();
        drawings->rename("Plans");
        QSignalSpy ok(flow, &VModifyFolderFlow::modifyFolderSuccess);
        flow->execute(storage, drawings, "Drawings");
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(drawings->name(), QStringLiteral("Plans"));
        QCOMPARE(drawings->itemStatus(), 0);
    }

    // A move between unshared folders is one request and refreshes both; between shared ones
    // each folder is checked first, and a refused target is refreshed.
    void movePhases()
    {
        loadTree();
        VMoveChildListFlow* flow = registry()->getMoveChildListFlow();
        QSignalSpy ok(flow, &VMoveChildListFlow::moveChildListSuccess);
        QSignalSpy failed(flow, &VMoveChildListFlow::moveChildListError);
        flow->execute(drawings, reports, rowsOf({entity(plan)}));
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(calls("getFolderShareMode"), 0);
        QCOMPARE(calls("moveChildList"), 1);
        QTRY_VERIFY(refreshed("cf-1001-drawings") && refreshed("cf-1001-reports"));
        // The file shows up in the target through the refresh, so it can arrive later than the
        // success signal.
        QTRY_VERIFY(reports->getChildFile("cfile-1001-plan"));

        // The first move already refreshed folders; clearing keeps those requests out of the
        // checks for the refused move.
        emulator.clearLog();
        // The source is the user's own (answered 2); the target is another user's, read only.
        auto* specs = storage->getFolder("s-1001-friends")
                          ->addFolderFromJson(QJsonObject{{"Id", "cf-1002-specs"},
                                                          {"StorageId", "s-1002"},
                                                          {"FolderName", "Shared Specs"},
                                                          {"FolderType", 99},
                                                          {"FolderState", 0}});
        // State 3 on both folders is what makes the flow ask for share modes; the first move,
        // without it, asked for none.
        specs->setFolderState(3);
        reports->setFolderState(3);
        QSignalSpy itemFailed(reports, &VCloudItem::moveChildListError);
        VCloudFile* moved = reports->getChildFile("cfile-1001-plan");
        flow->execute(reports, specs, rowsOf({entity(moved)}));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 2097);
        QCOMPARE(failed.first().at(1).toString(),
                 QStringLiteral("您没有移动文件的权限，请联系项目管理员开通。"));
        // The failure is signalled on the source folder, although it was the target that refused.
        QCOMPARE(itemFailed.count(), 1);
        const QJsonArray checks = emulator.requestsTo("StorageService", "getFolderShareMode");
        // Source first, then target: the second check is made only because the source's answer
        // allowed the move.
        QCOMPARE(checks.size(), 2);
        QCOMPARE(TestEmulator::requestBody(checks.at(0)).value("folderId").toString(),
                 QStringLiteral("cf-1001-reports"));
        QCOMPARE(TestEmulator::requestBody(checks.at(1)).value("folderId").toString(),
                 QStringLiteral("cf-1002-specs"));
        QCOMPARE(calls("moveChildList"), 0);
        QTRY_VERIFY(refreshed("cf-1002-specs"));
    }

    // The server's 9 and 10 (the source changed meanwhile) reach the source with their text.
    void moveChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("code");
        // An id the server does not hold leads to 9; a known id with another name than the
        // server's leads to 10.
        QTest::newRow("removed meanwhile") << "removed" << 9;
        QTest::newRow("renamed meanwhile") << "renamed" << 10;
    }

    void moveChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, code);
        loadTree();
        QJsonObject row = entity(plan);
        if (change == "removed")
            row.insert("Id", "cfile-gone");
        else
            row.insert("Name", "old-name.txt");
        VMoveChildListFlow* flow = registry()->getMoveChildListFlow();
        QSignalSpy failed(flow, &VMoveChildListFlow::moveChildListError);
        QSignalSpy itemFailed(drawings, &VCloudItem::moveChildListError);
        flow->execute(drawings, reports, rowsOf({row}));
        QTRY_COMPARE(failed.count(), 1);
        // Unlike a refusal, which becomes 2097, these codes reach the flow's listeners and the
        // source folder unchanged.
        QCOMPARE(failed.first().at(0).toInt(), code);
        QCOMPARE(itemFailed.count(), 1);
        QCOMPARE(itemFailed.first().at(0).toInt(), code);
        // Both codes share one text, so only the number tells the two causes apart.
        QCOMPARE(itemFailed.first().at(1).toString(),
                 QStringLiteral("移动失败，可能服务器数据有更新，请刷新后重试"));
    }

    // A copy into the user's own project folder goes out by project id; into another user's
    // project folder it is refused with a message.
    void copyIntoProjects()
    {
        loadTree();
        VCloudFolder* projects = storage->getFolderByType(4);
        QVERIFY(projects);
        VCloudFolder* tower = storage->getProjectFolder("p-5001");
        QVERIFY(tower);
        // The refresh makes sure the project folder has its id, which is passed to the flow as the
        // target below.
        QCOMPARE(refresh(tower, false).ok.count(), 1);
        QCOMPARE(tower->id(), QStringLiteral("cf-p-5001"));
        VCopyChildToFlow* flow = registry()->getCopyChildToFlow();
        QSignalSpy ok(flow, &VCopyChildToFlow::copyChildToSuccess);
        QSignalSpy failed(flow, &VCopyChildToFlow::copyChildToError);
        emulator.clearLog();
        // Listed items carry their dates; a copy is created when it is made.
        QVERIFY(plan->createDate().isValid());
        // Set one second back to allow for a creation date that is cut to whole seconds.
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        flow->execute(storage, storage, drawings->id(), tower->id(), rowsOf({entity(plan)}));
        QTRY_COMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(0).toString(), QStringLiteral("cf-p-5001"));
        const QJsonObject body = TestEmulator::requestBody(
            emulator.requestsTo("StorageService", "copyChildToProject").first());
        QCOMPARE(body.value("projectId").toString(), QStringLiteral("p-5001"));
        // The copy gets an id of its own, so the original's id must not be found in the target
        // although its file count is 1.
        QTRY_VERIFY(tower->getChildFile("cfile-1001-plan") == nullptr && tower->fileCount() == 1);
        QVERIFY(tower->fileList().first()->createDate() >= started);
        // A copy is modified when it is made, never before it was created.
        QVERIFY(tower->fileList().first()->lastModifyDate() >=
                tower->fileList().first()->createDate());

        // The creator is u-1002 and not the signed-in user, which makes this project folder
        // another user's.
        auto* foreign = projects->addFolderFromJson(QJsonObject{{"Id", "cf-foreign"},
                                                                {"StorageId", "s-1001"},
                                                                {"FolderName", "Foreign"},
                                                                {"FolderType", 21},
                                                                {"SourceId", "p-5006"},
                                                                {"CreatePersonId", "u-1002"}});
        flow->execute(storage, storage, drawings->id(), foreign->id(), rowsOf({entity(plan)}));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 2137);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("目标目录没有写入的权限"));
        QCOMPARE(failed.first().at(2).toByteArray(), QByteArray("操作失败"));
        // The one call is the accepted copy above. The refusal came before any request, by project
        // id or by folder id.
        QCOMPARE(calls("copyChildToProject"), 1);
        QCOMPARE(calls("copyChildTo"), 0);
        // Nothing is queued for an empty list.
        flow->execute(storage, storage, drawings->id(), foreign->id(), QJsonObject());
        QCOMPARE(flow->queueSize(), 0);
    }
};

// The moc output has to be included after this, since a class with Q_OBJECT that is declared in a
// .cpp file has no header to generate it from.
QTEST_MAIN(TstCloudChanges)
#include "tst_cloudchanges.moc"
