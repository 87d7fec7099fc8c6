// Project records: child-list refills, file URLs and cache names, downloads against a
// loopback server, uploads and edited lists, picture navigation and the project's
// memo and reminder collections.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "PictureServer.h"
#include "SignalRecorder.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VProjectFile.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VProjectLog.h"
#include "VProjectMember.h"
#include "VProjectRecordUtils.h"
#include "VProjectSign.h"
#include "VReadingReminder.h"
#include "VServiceUrl.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
// Text that does not parse yields an empty object, so a typo in a literal shows up later as
// missing fields and not as a parse error.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Takes milliseconds since the epoch. The reminder test reads date(1000) back as
// QDateTime::fromMSecsSinceEpoch(1000).
QString date(qint64 ms)
{
    return QStringLiteral("@Date@%1").arg(ms);
}

QJsonObject rows(const QJsonArray& array)
{
    return QJsonObject{{"Rows", array}};
}

// Id and FileId differ on purpose of the check: file "A" has the Id "f-A", so code that matched
// files by Id instead of FileId would not find it.
QJsonObject fileRow(const QString& fileId, int fileType = 2)
{
    return QJsonObject{{"Id", "f-" + fileId},
                       {"FileId", fileId},
                       {"FileType", fileType},
                       {"FileName", fileId + ".txt"}};
}

QJsonObject memoRow(const QString& id, qint64 ms)
{
    return QJsonObject{{"Id", id}, {"CreateDate", date(ms)}};
}

// Returns the ids in list order. Files marked as deleted (recordState 3) are still listed, as
// saveProjectFileList() shows with "C".
QStringList fileIds(VProjectBaseInfo& record)
{
    QStringList ids;
    for (VProjectFile* file : record.projectFiles())
        ids << file->fileId();
    return ids;
}

QStringList memoIds(VProjectInfo& project)
{
    QStringList ids;
    for (VMemoInfo* memo : *project.getMemoList())
        ids << memo->id();
    return ids;
}

// Keeps order and repeats, so the result still shows which signal came first. The match is
// case-sensitive and from the start of the name: "memo" lets "memoLoaded(2)" through but not
// "loadMoreMemo".
QStringList only(const QStringList& names, const QStringList& prefixes)
{
    QStringList out;
    for (const QString& name : names) {
        for (const QString& prefix : prefixes) {
            if (name.startsWith(prefix)) {
                out << name;
                // Without the break a name that fits two prefixes would be listed twice.
                break;
            }
        }
    }
    return out;
}
}  // namespace

// The slots run in the order declared here, initTestCase() first. The server, the cache folder and
// the application singleton are shared by them all, so a new test that counts requests or cached
// files needs server paths and file names of its own.
class TestProjectRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refillOrder_data();
    void refillOrder();
    void signsGatherSigned();
    void recordRowsAndSuites();
    void fileUrlAndCacheNames_data();
    void fileUrlAndCacheNames();
    void forcedDownloadStaysInCache();
    void fileDownloadRetries_data();
    void fileDownloadRetries();
    void thumbnailRetry();
    void uploadsAndCanUpload();
    void saveProjectFileList();
    void saveProjectSignList();
    void pictureNavigation();
    void fillMemos_data();
    void fillMemos();
    void memoOrderAndBrowsing();
    void clearAndCreatedMemos();
    void reminders();
    void projectGroups();

private:
    // Its hit counters are never reset between tests, so a path used twice would add up.
    PictureServer m_server;
    // Root of the local cache, set in initTestCase(). The files of the test account lie in its
    // "rec-user" subfolder.
    QString m_home;
};

void TestProjectRecords::initTestCase()
{
    // QSignalSpy stores arguments as QVariant and can do so with a pointer type only if its
    // metatype is known.
    qRegisterMetaType<VPeerInfo*>();
    QVERIFY(m_server.isListening());
    m_home = QDir::homePath() + "/.tolvane";
    // Cached files from an earlier run would spoil the request counts, since a thumbnail already
    // on disk is not fetched again. The whole .tolvane folder under the home path goes, not just
    // the part of the test account.
    QDir(m_home).removeRecursively();
    // The account name becomes a folder of the cache path, so the expected paths below contain
    // "/rec-user/".
    VTolVaneApp::instance()->user()->setLoginAccount("rec-user");
    // A relative path is appended to this URL: "/files/victim.txt" reaches the server as
    // "/store/files/victim.txt". Full URLs bypass it.
    VTolVaneApp::instance()->serviceUrl()->setProjectCloudFileUrl(m_server.base() + "store");
}

void TestProjectRecords::refillOrder_data()
{
    QTest::addColumn<QString>("key");     // list of the record row
    QTest::addColumn<QString>("rowKey");  // key of the child rows
    QTest::addColumn<QString>("prefix");  // signal names of the list
    QTest::addColumn<QString>("count");
    QTest::newRow("files by FileId") << "VProjectFile"
                                     << "FileId"
                                     << "projectFile"
                                     << "fileCountChanged";
    QTest::newRow("posts by Id") << "VProjectPost"
                                 << "Id"
                                 << "projectPost("
                                 << "postCountChanged";
    QTest::newRow("unread by UserId") << "VProjectUnRead"
                                      << "UserId"
                                      << "projectUnRead"
                                      << "unReadCountChanged";
}

// Four refills run on one memo, each starting from the order the one before left behind, so the
// steps can't be swapped or removed singly. The expected indices are those at the moment of each
// signal, not those of the final list.
void TestProjectRecords::refillOrder()
{
    QFETCH(QString, key);
    QFETCH(QString, rowKey);
    QFETCH(QString, prefix);
    QFETCH(QString, count);
    // Only the field under rowKey tells the rows apart in the way the list should use. For
    // "FileId" the Id is "xA" and the UserId is "u" in every row, so matching by UserId would take
    // all rows for one.
    auto record = [&](const QStringList& keys) {
        QJsonArray array;
        for (const QString& k : keys)
            array.append(QJsonObject{{rowKey, k},
                                     {"Id", rowKey == "Id" ? k : "x" + k},
                                     {"UserId", rowKey == "UserId" ? k : "u"},
                                     {"FileType", 2}});
        return QJsonObject{{"Id", "m1"}, {key, rows(array)}};
    };
    // Posts name their signals projectPostMove etc.; strip the "(" used to keep thumbs out.
    const QString list = prefix.endsWith('(') ? prefix.chopped(1) : prefix;
    // The full signal names are spelled out, so other signals that merely begin with the list name
    // are filtered away.
    const QStringList watched{list + "Move", list + "Reduce", list + "Increase", list + "Clear",
                              count};
    VMemoInfo memo;
    memo.fillInfo(record({"A", "B", "C"}));
    SignalRecorder rec(&memo);
    memo.fillInfo(record({"C", "A", "B"}));
    // From A B C to C A B one move is enough: C goes from 2 to 0, which puts A and B at 1 and 2
    // already.
    QCOMPARE(only(rec.names, watched), QStringList{list + "Move(2,0)"});
    rec.clear();
    memo.fillInfo(record({"A", "B"}));
    // Starting from C A B, A moves from 1 to 0 (A C B), then B from 2 to 1 (A B C). The dropped C
    // has thereby sunk to the end and is cut off at index 2. The new count is told before the
    // removal.
    QCOMPARE(only(rec.names, watched), (QStringList{list + "Move(1,0)", list + "Move(2,1)",
                                                    count + "(2)", list + "Reduce(2)"}));
    rec.clear();
    memo.fillInfo(record({"D", "A", "B"}));
    // D is new and goes in at 0, which shifts A and B into place without a move. The count comes
    // first here too.
    QCOMPARE(only(rec.names, watched), (QStringList{count + "(3)", list + "Increase(0,*)"}));
    rec.clear();
    // Without the key the list is cleared from the end.
    memo.fillInfo(QJsonObject{{"Id", "m1"}});
    // Each of the three entries reports the lowered count and then its index. A last count of 0
    // and the Clear follow, so the count of 0 is told twice.
    QCOMPARE(only(rec.names, watched),
             (QStringList{count + "(2)", list + "Reduce(2)", count + "(1)", list + "Reduce(1)",
                          count + "(0)", list + "Reduce(0)", count + "(0)", list + "Clear"}));
}

// Signs with SignState 1 are put at the front of the list whatever their place in the rows, and
// signedCount() counts them.
void TestProjectRecords::signsGatherSigned()
{
    VMemoInfo memo;
    memo.fillInfo(
        QJsonObject{{"Id", "m"},
                    {"VProjectSign", rows({QJsonObject{{"UserId", "u1"}, {"SignState", 2}},
                                           QJsonObject{{"UserId", "u2"}, {"SignState", 1}},
                                           QJsonObject{{"UserId", "u3"}, {"SignState", 2}}})}});
    QCOMPARE(memo.getProjectSign(0)->userId(), QString("u2"));
    QCOMPARE(memo.signCount(), 3);
    QCOMPARE(memo.signedCount(), 1);
    SignalRecorder rec(&memo);
    memo.fillInfo(
        QJsonObject{{"Id", "m"},
                    {"VProjectSign", rows({QJsonObject{{"UserId", "u2"}, {"SignState", 1}},
                                           QJsonObject{{"UserId", "u3"}, {"SignState", 1}}})}});
    // The list was u2 u1 u3. u2 stays at 0, then u3, now signed, moves from 2 to 0, ahead of u2.
    // That leaves u1 at index 2, where it is removed.
    QCOMPARE(memo.getProjectSign(0)->userId(), QString("u3"));
    QCOMPARE(memo.signCount(), 2);
    QCOMPARE(memo.signedCount(), 2);
    QVERIFY(rec.names.contains("projectSignMove(2,0)"));
    QVERIFY(rec.names.contains("projectSignReduce(2)"));
    // A sign on a memo tells the memo's signed count.
    rec.clear();
    memo.getProjectSign(0)->setSignState(2);
    // The recorder listens to the memo, not to the sign, and the whole list is compared: the memo
    // must emit this one signal and nothing else.
    QCOMPARE(rec.names, QStringList{"signedCountChanged"});

    // A known user's current name wins over the row's.
    VTolVaneApp::instance()->service()->getPeerInfo("u-named", true)->setName("Named");
    VProjectSign* named = memo.addProjectSign(obj(R"({"UserId":"u-named","RemarkName":"old"})"));
    QCOMPARE(named->remarkName(), QString("Named"));
    // The row written back carries the current name as well, so the outdated "old" does not return
    // with the next save.
    QCOMPARE(named->getJson().value("RemarkName").toString(), QString("Named"));
    // A sign that belongs to no record has nothing to refer to, and its row is empty.
    VProjectSign orphan;
    QCOMPARE(orphan.getJson(), QJsonObject());
}

void TestProjectRecords::recordRowsAndSuites()
{
    VProjectInfo project;
    project.setId("p1");
    VMemoInfo* memo = project.createMemo();
    // A record made locally starts with recordState 1. Filling it from a row sets the state to 0.
    QCOMPARE(memo->recordState(), 1);
    memo->fillInfo(QJsonObject{{"Id", "m1"},
                               {"Title", "t"},
                               {"IsNeedConfirm", 1},
                               {"Authority", "@@{\"IsShowNode\":1,\"IsModify\":1}"},
                               {"VProjectFile", rows({fileRow("A"), fileRow("B"), fileRow("C")})}});
    QCOMPARE(memo->recordState(), 0);
    QCOMPARE(memo->isShowNode(), 1);
    // Right after a fill there is nothing to save, so the three files just read do not appear.
    QCOMPARE(memo->getEntities(), obj(R"({"Entities":[]})"));
    QJsonObject row = memo->getJson();
    QCOMPARE(row.value("ProjectId").toString(), QString("p1"));
    QCOMPARE(row.value("IsNeedConfirm").toInt(), 1);
    // The key is left out of the row until the flag has been set.
    QVERIFY(!row.contains("IsModifyProjectNode"));
    memo->setIsModifyProjectNode(1);
    QCOMPARE(memo->getJson().value("IsModifyProjectNode").toInt(), 1);

    // Changing one loaded file is enough to put it among the entities. The two untouched files
    // stay out.
    memo->getProjectFile(2)->setFileName("c2.txt");
    memo->addProjectSignByUserId("u9");
    const QJsonArray entities = memo->getEntities().value("Entities").toArray();
    QCOMPARE(entities.size(), 2);
    const QJsonObject files = entities.at(0).toObject();
    QCOMPARE(files.value("EntityName").toString(), QString("VProjectFile"));
    const QJsonObject changed = files.value("Rows").toArray().at(0).toObject();
    // ItemIndex is the place in the memo's file list. The changed file is row 0 of the entity rows
    // but keeps its index 2.
    QCOMPARE(changed.value("ItemIndex").toInt(), 2);
    QCOMPARE(changed.value("SourceType").toInt(), 1);
    QCOMPARE(changed.value("SourceId").toString(), QString("m1"));
    QCOMPARE(entities.at(1).toObject().value("EntityName").toString(), QString("VProjectSign"));

    // An unparsable authority sets the flags to 0; an absent one leaves them.
    memo->fillInfo(QJsonObject{{"Id", "m1"}, {"Authority", "@@{bad"}});
    // isModify was 1 from the first fill, so the 0 shows that the bad text has overwritten it.
    QCOMPARE(memo->isModify(), 0);
    VLiveInfo live;
    live.fillInfo(QJsonObject{{"Id", "l1"}, {"Authority", "@@{\"IsDelete\":1}"}});
    QCOMPARE(live.isDelete(), 1);
    live.fillInfo(QJsonObject{{"Id", "l1"}});
    QCOMPARE(live.isDelete(), 1);
    // A live record answers 2 here, which tells it from a memo where both are handled through the
    // common base class.
    QCOMPARE(live.baseType(), 2);

    // Log content: the array joined with CR, a text only for unread entries.
    memo->fillInfo(QJsonObject{
        {"Id", "m1"},
        {"VProjectLog", rows({QJsonObject{{"Id", "l"}, {"Content", QJsonArray{"a", "b", "c"}}}})},
        {"VProjectUnRead",
         rows({QJsonObject{{"UserId", "u"}, {"Content", QJsonArray{"a", "b"}}}})}});
    QCOMPARE(memo->getProjectLog(0)->content(), QString("a\rb\rc"));
    // The row names no log type, yet an unread entry reports 3. Its array content is dropped
    // instead of being joined as in the log entry above.
    QCOMPARE(memo->getProjectUnRead(0)->logType(), 3);
    QCOMPARE(memo->getProjectUnRead(0)->content(), QString());
}

// The thumbnail name is the picture name with "_la" put before the last dot. Pictures (type 1) are
// cached under the last part of their path, other files (type 2) under their file name, and only
// pictures have a thumbnail.
void TestProjectRecords::fileUrlAndCacheNames_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("url");  // "~" stands for the store URL
    QTest::addColumn<QString>("thumbUrl");
    QTest::addColumn<QString>("localFile");  // relative to the cache folder; "" none
    QTest::addColumn<QString>("localThumb");
    QTest::newRow("picture") << 1 << "/a/b/F1.jpg"
                             << ""
                             << "~/a/b/F1.jpg"
                             << "~/a/b/F1_la.jpg"
                             << "imageCaches/F1.jpg"
                             << "imageCaches/F1_la.jpg";
    // The scheme is recognised in any letter case. Otherwise the store URL would be put in front
    // of a path that is complete already.
    QTest::newRow("https in capitals") << 1 << "HTTPS://127.0.0.1:9/x/P.png"
                                       << ""
                                       << "HTTPS://127.0.0.1:9/x/P.png"
                                       << "HTTPS://127.0.0.1:9/x/P_la.png"
                                       << "imageCaches/P.png"
                                       << "imageCaches/P_la.png";
    // Without a dot there is no suffix to keep, and "_la" goes at the end.
    QTest::newRow("no dot") << 1 << "/a/NODOT"
                            << ""
                            << "~/a/NODOT"
                            << "~/a/NODOT_la"
                            << "imageCaches/NODOT"
                            << "imageCaches/NODOT_la";
    QTest::newRow("other file") << 2 << "/d/r.pdf"
                                << "report.pdf"
                                << "~/d/r.pdf"
                                << ""
                                << "fileCaches/report.pdf"
                                << "";
    // The last dot of "/a/.." is its final character, so the thumbnail becomes "._la.", an
    // ordinary file name that is accepted. The picture's own name ".." would mean the parent
    // folder and gets no local path.
    QTest::newRow("hostile picture path") << 1 << "/a/.."
                                          << ""
                                          << "~/a/.."
                                          << "~/a/._la."
                                          << ""
                                          << "imageCaches/._la.";
    // A name with path separators is not shortened to its last part. The local path stays empty,
    // while the URL, which comes from the file path, is unaffected.
    QTest::newRow("hostile file name") << 2 << "/d/r.pdf"
                                       << "../../.bashrc"
                                       << "~/d/r.pdf"
                                       << ""
                                       << ""
                                       << "";
    // Backslashes count as separators on every platform, not just where the file system uses them.
    QTest::newRow("backslash file name") << 2 << "/d/r.pdf"
                                         << "..\\..\\x.txt"
                                         << "~/d/r.pdf"
                                         << ""
                                         << ""
                                         << "";
}

void TestProjectRecords::fileUrlAndCacheNames()
{
    QFETCH(int, fileType);
    QFETCH(QString, path);
    QFETCH(QString, fileName);
    QFETCH(QString, url);
    QFETCH(QString, thumbUrl);
    QFETCH(QString, localFile);
    QFETCH(QString, localThumb);
    const QString store = m_server.base() + "store";
    const QString cache = m_home + "/rec-user/";
    VProjectFile file;
    file.setFileType(fileType);
    file.setFileName(fileName);
    file.setFileId("id-" + QString::number(qHash(path)));
    file.setFilePathUrl(path, true, false);
    QCOMPARE(file.filePathUrl(), QString(url).replace("~", store));
    // Rows for other files leave this column empty, and the thumbnail URL is then not compared.
    if (!thumbUrl.isEmpty())
        QCOMPARE(file.filePathThumbUrl(), QString(thumbUrl).replace("~", store));
    // An empty column means that the whole path is empty, not that it is the bare cache folder.
    QCOMPARE(file.localFilePath(), localFile.isEmpty() ? QString() : cache + localFile);
    QCOMPARE(file.getLocalFilePathThumb(), localThumb.isEmpty() ? QString() : cache + localThumb);
    QVERIFY(file.localFilePath().isEmpty() || file.localFilePath().startsWith(cache));
    // A fill with an empty FileId takes the base name of the path.
    VProjectFile filled;
    filled.fillInfo(QJsonObject{{"FileType", 2}, {"FilePath", "/x/AB12.pdf"}});
    QCOMPARE(filled.fileId(), QString("AB12"));
}

void TestProjectRecords::forcedDownloadStaysInCache()
{
    // A forced download removes the cached copy, never a file a hostile name points at.
    const QString victim = m_home + "/rec-user/victim.txt";
    // The folder must exist for "../victim.txt" to lead from fileCaches to the file above it. The
    // same call creates rec-user, without which the victim could not be opened for writing.
    QDir().mkpath(m_home + "/rec-user/fileCaches");
    QFile out(victim);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("keep");
    out.close();
    VMemoInfo memo;
    memo.fillInfo(
        QJsonObject{{"Id", "m"},
                    {"VProjectFile", rows({QJsonObject{{"FileId", "h"},
                                                       {"FileType", 2},
                                                       {"FileName", "../victim.txt"},
                                                       {"FilePath", "/files/victim.txt"}}})}});
    m_server.bodies["/store/files/victim.txt"] = "evil";
    QSignalSpy done(&memo, &VProjectBaseInfo::downloadFilePathSuccess);
    memo.getProjectFile(0)->downloadFile(true);
    // Checked before the event loop runs, so it covers a removal made at the start of the
    // download, apart from the save that comes later.
    QVERIFY(QFile::exists(victim));
    // The body arrives, but saving under that name is refused as well.
    QTRY_COMPARE(m_server.hits.value("/store/files/victim.txt"), 1);
    // The server counts the request before the client has handled the reply. The wait gives the
    // save its chance to happen, or the checks below would pass too early.
    QTest::qWait(50);
    QCOMPARE(done.count(), 0);
    // The counter stays at 2 here, unlike in fileDownloadRetries(), where it reads 3 once a
    // download has ended with success or error.
    QCOMPARE(memo.getProjectFile(0)->downloadTimes(), 2);
    QFile in(victim);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Existence alone would not show an overwrite. The server's body is "evil", so the old text
    // proves that nothing was written.
    QCOMPARE(in.readAll(), QByteArray("keep"));
}

// A download makes at most three requests. Two failures and a success give 3 hits, and three
// failures give 3 hits as well, with no fourth request.
void TestProjectRecords::fileDownloadRetries_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("hits");
    QTest::addColumn<bool>("success");
    QTest::newRow("first attempt") << 0 << 1 << true;
    QTest::newRow("two network errors") << 2 << 3 << true;
    QTest::newRow("three network errors") << 3 << 3 << false;
}

void TestProjectRecords::fileDownloadRetries()
{
    QFETCH(int, failures);
    QFETCH(int, hits);
    QFETCH(bool, success);
    // Each row gets a file name of its own (doc0, doc2, doc3). With a common name the second row
    // would find the file cached and the hits of the first already counted.
    const QString name = QStringLiteral("doc%1.pdf").arg(failures);
    const QString path = "/files/" + name;
    m_server.failures[path] = failures;
    m_server.bodies[path] = "pdf-bytes";
    VMemoInfo memo;
    memo.fillInfo(QJsonObject{
        {"Id", "m"},
        {"VProjectFile", rows({QJsonObject{{"FileId", name},
                                           {"FileType", 2},
                                           {"FileName", name},
                                           {"FilePath", m_server.base() + "files/" + name}}})}});
    VProjectFile* file = memo.getProjectFile(0);
    QSignalSpy ok(&memo, &VProjectBaseInfo::downloadFilePathSuccess);
    QSignalSpy failed(&memo, &VProjectBaseInfo::downloadFilePathError);
    file->downloadFile();
    // Waiting for the sum ends the wait on either outcome, so a wrong result fails at once in the
    // checks below and not by timeout.
    QTRY_COMPARE(ok.count() + failed.count(), 1);
    QCOMPARE(m_server.hits.value(path), hits);
    // The attempts used up are given back at the end, after a failure too, so a later download
    // again has all three.
    QCOMPARE(file->downloadTimes(), 3);
    if (success) {
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ok.at(0).at(0).toString(), m_home + "/rec-user/fileCaches/" + name);
        QVERIFY(file->isFileCached());
        QCOMPARE(file->fileDownloadState(), 0);
    } else {
        QCOMPARE(failed.at(0).at(0).toInt(), 1);
        QCOMPARE(failed.at(0).at(1).toString(), QString("下载文件失败"));
        QCOMPARE(file->fileDownloadState(), 3);
    }
    QTest::qWait(50);  // no late retry
    QCOMPARE(m_server.hits.value(path), hits);
}

void TestProjectRecords::thumbnailRetry()
{
    // The length is given explicitly: 8 bytes of PNG signature and 5 of text. It is no complete
    // picture, which is enough because the test looks only at requests and paths.
    const QByteArray png("\x89PNG\r\n\x1a\nthumb", 13);
    m_server.failures["/store/pics/T1_la.png"] = 1;
    m_server.bodies["/store/pics/T1_la.png"] = png;
    m_server.bodies["/store/pics/T1.png"] = png;
    VMemoInfo memo;
    memo.fillInfo(QJsonObject{
        {"Id", "m"},
        {"VProjectFile",
         rows({QJsonObject{{"FileId", "T1"}, {"FileType", 1}, {"FilePath", "/pics/T1.png"}}})}});
    VProjectFile* file = memo.getProjectFile(0);
    // The fill has already started the fetch of the thumbnail. Attaching the spy afterwards loses
    // nothing, since the reply is handled only when the event loop runs, in the wait below.
    QSignalSpy thumb(file, &VProjectFile::localThumbPathChanged);
    QTRY_COMPARE(thumb.count(), 1);
    // One failed request plus the one that succeeded.
    QCOMPARE(m_server.hits.value("/store/pics/T1_la.png"), 2);
    QCOMPARE(file->localThumbPath(), m_home + "/rec-user/imageCaches/T1_la.png");
    // The thumbnail does not count as the file. The full picture has not been requested yet.
    QVERIFY(!file->isFileCached());
    // Filled again with the cached thumbnail, nothing is fetched.
    VMemoInfo again;
    again.fillInfo(QJsonObject{
        {"Id", "m"},
        {"VProjectFile",
         rows({QJsonObject{{"FileId", "T1"}, {"FileType", 1}, {"FilePath", "/pics/T1.png"}}})}});
    QSignalSpy full(&again, &VProjectBaseInfo::downloadFilePathSuccess);
    again.getProjectFile(0)->downloadSourceImage();
    QTRY_COMPARE(full.count(), 1);
    // Looked at only after the full picture has arrived, so a needless thumbnail request would
    // have had time to reach the server.
    QCOMPARE(m_server.hits.value("/store/pics/T1_la.png"), 2);
    QCOMPARE(full.at(0).at(0).toString(), m_home + "/rec-user/imageCaches/T1.png");
}

// An added upload blocks the save until two things have happened, in either order: the upload has
// ended and the edited list has taken the file. An upload error lifts the block for that file as
// well.
void TestProjectRecords::uploadsAndCanUpload()
{
    VMemoInfo memo;
    memo.fillInfo(QJsonObject{{"Id", "m"}});
    QVERIFY(memo.canUpload());
    const QString first = memo.addUploadFile("/tmp/a.png");
    const QString second = memo.addUploadFile("/tmp/b.png");
    QVERIFY(!memo.canUpload());
    // A result for an unknown id is ignored. It neither ends a pending upload nor adds a file.
    memo.updateProjectFile("nobody", fileRow("X"));
    QCOMPARE(memo.pendingUploads().size(), 2);
    QCOMPARE(memo.fileCount(), 0);

    // Uploaded but not yet taken by the edited list: still blocking.
    memo.updateProjectFile(first, fileRow(first));
    // State 2 means uploaded. The entry stays pending because its file is not in the memo's list
    // yet.
    QCOMPARE(memo.pendingUploads().value(first).state, 2);
    QVERIFY(!memo.canUpload());

    // A failed upload is dropped, so the save is not held back for ever.
    QSignalSpy failed(&memo, &VProjectBaseInfo::uploadFileError);
    memo.emitUploadFileError(second);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0), (QVariantList{"m", second}));
    // The failed upload is gone, but the first one still waits for the edited list.
    QVERIFY(!memo.canUpload());
    // The list still names the failed upload. That id matches neither a file nor a pending upload,
    // and its row is skipped.
    memo.saveProjectFileList(
        QString(R"({"Rows":[{"FileId":"%1"},{"FileId":"%2"}]})").arg(first, second));
    QVERIFY(memo.canUpload());
    QCOMPARE(fileIds(memo), QStringList{first});
    // The file is new to the record and must be saved with it, hence 1 and not the 0 of a loaded
    // file. Its name comes from the row handed over earlier by updateProjectFile().
    QCOMPARE(memo.getProjectFile(0)->recordState(), 1);
    QCOMPARE(memo.getProjectFile(0)->fileName(), first + ".txt");

    // A running upload joins the list and is filled when it ends.
    const QString third = memo.addUploadFile("/tmp/c.png");
    memo.saveProjectFileList(
        QString(R"({"Rows":[{"FileId":"%1"},{"FileId":"%2"}]})").arg(first, third));
    QCOMPARE(fileIds(memo), (QStringList{first, third}));
    QVERIFY(!memo.canUpload());
    memo.updateProjectFile(third, fileRow(third));
    QVERIFY(memo.canUpload());
    // Filling a file at the end of its upload keeps it marked as new. A state of 0 would leave it
    // out of the next save.
    QCOMPARE(memo.getProjectFile(1)->recordState(), 1);
    QCOMPARE(memo.getProjectFile(1)->fileName(), third + ".txt");
}

void TestProjectRecords::saveProjectFileList()
{
    VMemoInfo memo;
    memo.fillInfo(QJsonObject{{"Id", "m"},
                              {"VProjectFile", rows({fileRow("A"), fileRow("B"), fileRow("C")})}});
    SignalRecorder rec(&memo);
    memo.saveProjectFileList(R"({"Rows":[{"FileId":"C"},{"FileId":"B"},{"FileId":"A"}]})");
    // From A B C, C moves from 2 to 0 (C A B), then B from 2 to 1 (C B A). A is in place by then,
    // and the count does not change.
    QCOMPARE(only(rec.names, {"projectFile", "fileCount"}),
             (QStringList{"projectFileMove(2,0)", "projectFileMove(2,1)"}));
    QCOMPARE(fileIds(memo), (QStringList{"C", "B", "A"}));

    // An ignored row must not push a kept file into the deleted tail.
    rec.clear();
    memo.saveProjectFileList(R"({"Rows":[{"FileId":"gone"},{"FileId":"B"},{"FileId":"A"}]})");
    // The unknown "gone" takes up no position: from C B A, B goes to 0 (B C A) and A to 1 (B A C).
    // C is left over at index 2 and is marked as deleted there.
    QCOMPARE(fileIds(memo), (QStringList{"B", "A", "C"}));
    QCOMPARE(memo.getProjectFileByFileId("A")->recordState(), 0);
    QCOMPARE(memo.getProjectFileByFileId("B")->recordState(), 0);
    QCOMPARE(memo.getProjectFileByFileId("C")->recordState(), 3);
    // The removal is announced although C stays in the list with state 3, where the save still
    // needs it.
    QCOMPARE(only(rec.names, {"projectFileReduce"}), QStringList{"projectFileReduce(2)"});

    // Removing a file already reported gone tells nobody, but it still goes.
    rec.clear();
    QPointer<VProjectFile> c = memo.getProjectFileByFileId("C");
    memo.removeProjectFile(c);
    QCOMPARE(only(rec.names, {"projectFile", "fileCount"}), QStringList());
    // The object is deleted through the event loop, so the pointer becomes null a little later
    // than the call.
    QTRY_VERIFY(!c);

    QVERIFY(memo.setProjectFileRecordStateDelete("A"));
    QVERIFY(!memo.setProjectFileRecordStateDelete("nope"));
    // Marking leaves the file in place, and it can still be looked up.
    QCOMPARE(memo.getProjectFileByFileId("A")->recordState(), 3);
}

void TestProjectRecords::saveProjectSignList()
{
    VMemoInfo memo;
    memo.fillInfo(QJsonObject{
        {"Id", "m"},
        {"VProjectSign", rows({QJsonObject{{"UserId", "u1"}}, QJsonObject{{"UserId", "u2"}}})}});
    memo.saveProjectSignList("u2;;u3;u3");
    // The empty part and the second u3 add nothing. u1 is missing from the text but is only
    // marked, so the count is u1, u2 and u3.
    QCOMPARE(memo.signCount(), 3);
    QCOMPARE(memo.getProjectSignByUserId("u1")->recordState(), 3);
    QCOMPARE(memo.getProjectSignByUserId("u2")->recordState(), 0);
    QCOMPARE(memo.getProjectSignByUserId("u3")->recordState(), 1);
    memo.saveProjectSignList("");
    QCOMPARE(memo.getProjectSignByUserId("u2")->recordState(), 3);
    // u3 was new (state 1) and never saved, yet it too is marked with 3 rather than dropped from
    // the list.
    QCOMPARE(memo.getProjectSignByUserId("u3")->recordState(), 3);

    VProjectLog* log = memo.createProjectLog(4, "", "c");
    QCOMPARE(log->logType(), 1);
    QCOMPARE(log->recordState(), 1);
    QVERIFY(!log->user());
    QCOMPARE(log->remarkName(), QString());
    // Creating a log entry does not put it in the memo's log list.
    QCOMPARE(memo.logCount(), 0);
}

void TestProjectRecords::pictureNavigation()
{
    VTolVaneService* service = VTolVaneApp::instance()->service();
    VProjectInfo project;
    project.setId("p");
    VMemoInfo* memo = project.createMemo();
    // Pictures whose downloads 404 quickly; only the list walk matters here.
    memo->fillInfo(QJsonObject{{"Id", "m"},
                               {"VProjectFile", rows({fileRow("P1", 1), fileRow("D", 2),
                                                      fileRow("P2", 1), fileRow("P3", 1)})}});
    memo->setProjectFileRecordStateDelete("P2");
    // The answers come as signals of the service, not of the memo, and are already there when the
    // call returns.
    QSignalSpy next(service, &VTolVaneService::getNextPicSuccess);
    QSignalSpy nextError(service, &VTolVaneService::getNextPicError);
    QSignalSpy prev(service, &VTolVaneService::getPrePicSuccess);
    QSignalSpy prevError(service, &VTolVaneService::getPrePicError);
    memo->getNextPic("P1");
    QCOMPARE(next.count(), 1);
    // From P1 the walk skips D, which is no picture, and P2, which is marked as deleted. The index
    // 3 is the place in the whole file list, not among the pictures.
    QCOMPARE(next.at(0).at(0).toInt(), 3);
    QCOMPARE(next.at(0).at(1).toString(), QString("m"));
    QCOMPARE(next.at(0).at(2).toString(), QString("P3"));
    QCOMPARE(next.at(0).at(5).toBool(), false);
    QCOMPARE(next.at(0).at(6).toInt(), -1);
    QCOMPARE(next.at(0).at(7).toString(), QString("p"));
    memo->getNextPic("P3");
    memo->getNextPic("unknown");
    // The last picture and an unknown id both end in the error signal, one each.
    QCOMPARE(nextError.count(), 2);
    memo->getPrePic("P3");
    QCOMPARE(prev.count(), 1);
    // Going back from P3 passes over P2 and D in the same way.
    QCOMPARE(prev.at(0).at(2).toString(), QString("P1"));
    memo->getPrePic("P1");
    QCOMPARE(prevError.count(), 1);
}

// Every row starts from the list c b a. The columns after the reply give the resulting order, the
// exact signals and the final load state.
void TestProjectRecords::fillMemos_data()
{
    QTest::addColumn<bool>("refreshAll");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("ids");
    // The name has an underscore at the end because "signals" is a macro in Qt.
    QTest::addColumn<QStringList>("signals_");
    QTest::addColumn<int>("loadState");
    const QJsonObject empty = rows({});
    const QJsonObject partial = rows({memoRow("b", 2000), memoRow("d", 4000)});
    QTest::newRow("empty, refresh all")
        << true << empty << QStringList()
        << QStringList{"memoCountChanged(2)", "memoReduce(2)",       "memoCountChanged(1)",
                       "memoReduce(1)",       "memoCountChanged(0)", "memoReduce(0)",
                       "memoCountChanged(0)", "memoClear",           "memoLoaded(0)"}
        << 0;
    // Without refreshAll an empty reply means that nothing more came, and the memos already held
    // stay.
    QTest::newRow("empty, keep") << false << empty << QStringList{"c", "b", "a"}
                                 << QStringList{"memoLoaded(0)"} << 0;
    QTest::newRow("no Rows, keep") << false << QJsonObject() << QStringList{"c", "b", "a"}
                                   << QStringList{"memoLoaded(0)"} << 0;
    // b is known and only filled again. d is the newest (4000) and goes in at 0, which makes four.
    // memoLoaded carries the 2 rows of the reply, not the size of the list.
    QTest::newRow("partial, keep") << false << partial << QStringList{"d", "c", "b", "a"}
                                   << QStringList{"memoCountChanged(4)", "memoIncrease(0,*)",
                                                  "memoLoadStateChanged(3)", "memoLoaded(2)"}
                                   << 3;
    // d is inserted first, giving d c b a. Then the memos missing from the reply are removed from
    // the end, a at 3 and c at 1, so that a removal does not shift the indices still to be
    // visited.
    QTest::newRow("partial, refresh all")
        << true << partial << QStringList{"d", "b"}
        << QStringList{"memoCountChanged(4)",     "memoIncrease(0,*)",   "memoCountChanged(3)",
                       "memoReduce(3)",           "memoCountChanged(2)", "memoReduce(1)",
                       "memoLoadStateChanged(3)", "memoLoaded(2)"}
        << 3;
}

void TestProjectRecords::fillMemos()
{
    QFETCH(bool, refreshAll);
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, signals_);
    QFETCH(int, loadState);
    VProjectInfo project;
    project.fillMemos(rows({memoRow("a", 1000), memoRow("b", 2000), memoRow("c", 3000)}), true);
    QCOMPARE(memoIds(project), (QStringList{"c", "b", "a"}));
    // The first fill had rows and so left the state at 3. Unless it is reset, the second fill
    // would change nothing and memoLoadStateChanged(3) would not appear.
    project.setMemoLoadState(0);
    SignalRecorder rec(&project);
    project.fillMemos(reply, refreshAll);
    QCOMPARE(memoIds(project), ids);
    QCOMPARE(only(rec.names, {"memo"}), signals_);
    QCOMPARE(project.memoLoadState(), loadState);
}

void TestProjectRecords::memoOrderAndBrowsing()
{
    VProjectInfo project;
    project.fillMemos(
        rows({memoRow("m2", 2000), memoRow("m4", 4000), memoRow("m1", 1000), memoRow("m3", 3000)}),
        false);
    QCOMPARE(memoIds(project), (QStringList{"m4", "m3", "m2", "m1"}));
    // The older record compares as 1, that is, after the newer one. This gives the newest-first
    // order checked above.
    QCOMPARE(compareProjectRecordsByCreateDate(project.getMemo(1), project.getMemo(0)), 1);
    QCOMPARE(compareProjectRecordsByCreateDate(project.getMemo(0), nullptr), 1);
    QSignalSpy more(&project, &VProjectInfo::loadMoreMemo);
    QCOMPARE(project.getNextMemoInfo("m2"), project.getMemo(3));
    // The memo after m2 is the last one held, and stepping onto it asks for more to be loaded.
    QCOMPARE(more.count(), 1);
    QVERIFY(!project.getNextMemoInfo("m1"));
    QVERIFY(!project.getPrevMemoInfo("m4"));
    QVERIFY(!project.hasPrevMemoInfo("m4"));
    QVERIFY(project.hasNextMemoInfo("m4"));
    QVERIFY(!project.hasNextMemoInfo("m1"));
    QCOMPARE(project.getIndexByMemoId("m3"), 1);

    // Records of a deleted project group go with it.
    project.getMemo(0)->setProjectGroupId("g");
    project.getMemo(2)->setProjectGroupId("g");
    project.deleteMemosAndLivesByProjectGroup("g");
    // m4 and m2 were put into the group. Removing both in one call must not skip a neighbour as
    // the indices shift.
    QCOMPARE(memoIds(project), (QStringList{"m3", "m1"}));

    // Sums over the memos.
    project.getMemo(0)->fillInfo(QJsonObject{{"Id", "m3"},
                                             {"CreateDate", date(3000)},
                                             {"VProjectFile", rows({fileRow("A"), fileRow("B")})},
                                             {"VProjectPost", rows({QJsonObject{{"Id", "p"}}})}});
    QCOMPARE(project.projectFileCount(), 2);
    QCOMPARE(project.projectPostCount(), 1);
}

// A memo from createMemo() belongs to the project and can be found by its id, but it enters the
// list and the count only through insertMemo().
void TestProjectRecords::clearAndCreatedMemos()
{
    VProjectInfo project;
    QPointer<VMemoInfo> created = project.createMemo();
    QCOMPARE(created->recordState(), 1);
    QCOMPARE(project.getMemoById(created->id()), created.data());
    QCOMPARE(project.memoCount(), 0);
    SignalRecorder rec(&project);
    project.removeMemo(created);
    QCOMPARE(only(rec.names, {"memo"}), QStringList());
    // The project forgets the memo at once, while the object lives until the event loop deletes
    // it. That is why its id can still be read here.
    QVERIFY(!project.getMemoById(created->id()));
    QTRY_VERIFY(!created);

    QPointer<VMemoInfo> pending = project.createMemo();
    project.insertMemo(-1, project.createMemo());
    rec.clear();
    project.clearMemos();
    // One memo was in the list, so one removal is announced. The pending memo goes silently, but
    // it is deleted too.
    QCOMPARE(only(rec.names, {"memo"}), (QStringList{"memoCountChanged(0)", "memoReduce(0)",
                                                     "memoCountChanged(0)", "memoClear"}));
    QTRY_VERIFY(!pending);
}

void TestProjectRecords::reminders()
{
    VProjectInfo project;
    // Reminder replies hold their rows under "Data", one level deeper than the memo replies.
    auto reply = [](const QJsonArray& array) {
        return QJsonObject{{"Data", QJsonObject{{"Rows", array}}}};
    };
    project.fillReadedReminders(reply({QJsonObject{{"Id", "r1"}, {"CreateDate", date(1000)}},
                                       QJsonObject{{"Id", "r2"}, {"CreateDate", date(2000)}}}));
    QCOMPARE(project.getReadedReminder(0)->id(), QString("r2"));
    SignalRecorder rec(&project);
    project.fillReadedReminders(reply({QJsonObject{{"Id", "r1"}}, QJsonObject{{"Id", "r2"}},
                                       QJsonObject{{"Id", "r3"}, {"CreateDate", date(3000)}}}));
    // r1 and r2 are known and cause no signal. r3 has the latest date and goes in at 0.
    QCOMPARE(only(rec.names, {"readed"}),
             (QStringList{"readedReminderListCountChanged(3)", "readedReminderIncrease(0,*)"}));
    QVERIFY(project.readedReminderLoaded());
    // A row with only an id keeps the other fields.
    QCOMPARE(project.getReadedReminderById("r1")->createDate(),
             QDateTime::fromMSecsSinceEpoch(1000));

    project.fillReadingReminders(reply({QJsonObject{{"Id", "u1"}}, QJsonObject{{"Id", "u2"}}}));
    QCOMPARE(project.getReadingReminderCount(), 2);
    QPointer<VReadingReminder> kept = project.getReadingReminder(0);
    project.clearReadingReminderList();
    QCOMPARE(project.getReadingReminderCount(), 0);
    QVERIFY(!project.readingReminderLoaded());
    // Deferred deletions are carried out at once, so a pointer that survives this was not merely
    // waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    // Cleared reminders are parked in the garbage list, so that users of the old pointers are not
    // left with dead objects. This call releases them.
    project.clearGarbageList();
    QTRY_VERIFY(!kept);
}

void TestProjectRecords::projectGroups()
{
    VTolVaneService* service = VTolVaneApp::instance()->service();
    VProjectInfo project;
    SignalRecorder rec(&project);
    VProjectGroup* g1 = project.addProjectGroup(QJsonObject{{"Id", "g1"}, {"Name", "one"}}, -1);
    // The signal passes on the index -1 as given and not the position where the group landed.
    QCOMPARE(only(rec.names, {"projectGroup"}),
             (QStringList{"projectGroupCountChanged(1)", "projectGroupIncrease(-1,*)"}));
    rec.clear();
    // A known Id refills the group that exists: same object, new name and no list signal.
    QCOMPARE(project.addProjectGroup(QJsonObject{{"Id", "g1"}, {"Name", "uno"}}, -1), g1);
    QCOMPARE(only(rec.names, {"projectGroup"}), QStringList());
    QCOMPARE(g1->name(), QString("uno"));
    QCOMPARE(g1->owner(), &project);
    VProjectGroup* g2 = project.addProjectGroup(QJsonObject{{"Id", "g2"}});
    QCOMPARE(project.getProjectGroup(1), g2);

    // One person in two groups.
    auto* m1 = qobject_cast<VProjectMember*>(
        g1->addMember(obj(R"({"Id":"m1","UserId":"u-x","MemberType":1,"Role":2})")));
    auto* m2 = qobject_cast<VProjectMember*>(
        g2->addMember(obj(R"({"Id":"m2","UserId":"u-x","MemberType":1,"Role":2})")));
    QVERIFY(m1 && m2);
    QSignalSpy asked(service, &VTolVaneService::projectGroupListRequested);
    // Until the groups are loaded the name is empty, even though both groups already hold the
    // member. The question itself makes the service request the group list.
    QCOMPARE(project.getMemberName("u-x"), QString());
    QCOMPARE(asked.count(), 1);
    project.setGroupLoadState(3);
    QCOMPARE(project.getMemberName("u-x"), m1->name());
    // The role is set in each group the person belongs to, or the groups would give different
    // answers for one user.
    project.setMemberRole("u-x", 5);
    QCOMPARE(m1->role(), 5);
    QCOMPARE(m2->role(), 5);
    QCOMPARE(project.getMemberRole("u-x"), 5);
    QCOMPARE(project.getPeerById("u-x"), m1->peer());

    // A record finds its group once the groups are loaded.
    VMemoInfo* memo = project.createMemo();
    memo->setProjectGroupId("g2");
    QCOMPARE(memo->projectGroup(), g2);
    QCOMPARE(memo->projectGroupId(), QString("g2"));

    // This group has the project as parent but was never added to its list.
    QPointer<VProjectGroup> stray = new VProjectGroup(&project, &project);
    rec.clear();
    project.removeProjectGroup(stray);
    // Unlike removeMemo(), removing a group that is not in the list still emits: the unchanged
    // count of 2 and the index -1 for not found.
    QCOMPARE(only(rec.names, {"projectGroup"}),
             (QStringList{"projectGroupCountChanged(2)", "projectGroupReduce(-1)"}));
    QTRY_VERIFY(!stray);
    rec.clear();
    project.clearProjectGroups();
    project.clearProjectGroups();
    // The two groups go with one count and one Clear, without a Reduce for each. The second call
    // finds the list empty and emits nothing.
    QCOMPARE(only(rec.names, {"projectGroup"}),
             (QStringList{"projectGroupCountChanged(0)", "projectGroupClear"}));
}

// The test class is declared in a .cpp file, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestProjectRecords)
#include "tst_projectrecords.moc"
