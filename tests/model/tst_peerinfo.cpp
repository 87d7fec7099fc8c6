// Peer base, friend, group and space readers: absent keys, signal order, face-image
// URLs, per-peer settings and the folder checks.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QImage>
#include <QtTest>

#include "SignalRecorder.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VServiceUrl.h"
#include "VSpaceInfo.h"
#include "VTolVaneApp.h"
#include "VTolVaneUser.h"

namespace {
// Three different bases, so that a resolved address shows which server setting was used. The
// .invalid domain is reserved and does not resolve, so no test depends on a network.
const QString kBase = QStringLiteral("http://files.invalid/t/");
const QString kSpaceBase = QStringLiteral("http://files.invalid/s/");
const QString kCompanyBase = QStringLiteral("http://files.invalid/c/");

// Text that does not parse yields an empty object, and fillInfo() ignores an empty row. A typing
// error in a test row therefore shows up as missing signals, not as a parse error.
QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Params is itself JSON, packed into a string behind the "@@" marker, which is why its quotes are
// escaped twice. QQ and Phone come from there and not from keys of the row.
const char* kFullPeer =
    "{\"Sex\":1,\"RoleIds\":\"r1\",\"Address\":\"addr\",\"WorkingLife\":5,\"Account\":\"acc1\", "
    "\"NickName\":\"Nick\",\"TXUserId\":\"tx1\",\"SignText\":\"sign\",\"AccountSeted\":1, "
    "\"FaceImage\":\"head/"
    "a.png\",\"Email\":\"e@x\",\"Params\":\"@@{\\\"QQ\\\":\\\"123\\\",\\\"Phone\\\":\\\"555\\\"}"
    "\"}";

// The caller's parent owns the result. An unknown kind gives null and the tests use the result
// unchecked, so the "kind" column must hold one of these four words.
VPeerInfo* make(const QString& kind, QObject* parent)
{
    if (kind == QLatin1String("peer"))
        return new VPeerInfo(parent);
    if (kind == QLatin1String("friend"))
        return new VFriendInfo(parent);
    if (kind == QLatin1String("group"))
        return new VGroupInfo(parent);
    if (kind == QLatin1String("space"))
        return new VSpaceInfo(parent);
    return nullptr;
}
}  // namespace

// The tests share the server addresses set in initTestCase() and the cache folder below the home
// directory. Those that write settings or images there use different account names, so the files
// of one do not show up in another.
class TestPeerInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fillSignals_data();
    void fillSignals();
    void absentKeys_data();
    void absentKeys();
    void faceImageUrl_data();
    void faceImageUrl();
    void sameFaceImageTwice();
    void typeWordsAndDefaults_data();
    void typeWordsAndDefaults();
    void defaultFacesExist();
    void settingsFollowAccount();
    void settingsOpenAtFirstUse();
    void unsafeFolderNames_data();
    void unsafeFolderNames();
    void faceImageCacheFallback();
    void assignCopiesPersonalFields();
    void txUserIdIgnoresEmpty();
};

void TestPeerInfo::initTestCase()
{
    QDir(QDir::homePath() + "/.tolvane").removeRecursively();  // no files of an earlier run
    // The addresses have to be set before a test gives a peer a relative image path, because the
    // full address is built from them.
    VServiceUrl* urls = VTolVaneApp::instance()->serviceUrl();
    urls->setTolvaneCloudFileUrl(kBase);
    urls->setSpaceCloudFileUrl(kSpaceBase);
    urls->setCorporationCloudFileUrl(kCompanyBase);
}

void TestPeerInfo::fillSignals_data()
{
    // "first" is applied before recording starts and "second" is the row whose signals are
    // compared. An empty "first" leaves the peer fresh.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QStringList>("expected");

    // Friends and plain peers send these four for each non-empty row, whether or not the values
    // differ. The group and space rows below expect none of them.
    const QStringList everyCall{"sexChanged", "roleChanged", "addressChanged",
                                "workingLifeChanged"};
    QTest::newRow("peer: fresh, full row")
        << "peer" << QJsonObject() << obj(kFullPeer)
        << (everyCall + QStringList{"accountChanged", "nameChanged", "txUserIdChanged",
                                    "signTextChanged", "accountSetedChanged(1)", "faceImageChanged",
                                    "emailChanged", "qqChanged", "phoneChanged"});
    QTest::newRow("peer: same row again notifies only the every-call fields")
        << "peer" << obj(kFullPeer) << obj(kFullPeer) << everyCall;
    // Ignored altogether: even the four signals sent on each call are missing, and no field is
    // cleared.
    QTest::newRow("peer: empty row is ignored")
        << "peer" << obj(kFullPeer) << QJsonObject() << QStringList();
    // Clearing the image also announces the cached picture, which filling it did not.
    // txUserIdChanged is missing from the list, because an absent TXUserId leaves the old value in
    // place.
    QTest::newRow("peer: absent keys clear, Email and Params stay")
        << "peer" << obj(kFullPeer) << obj("{\"Sex\":1}")
        << (everyCall + QStringList{"accountChanged", "nameChanged", "signTextChanged",
                                    "accountSetedChanged(0)", "faceImageCacheChanged",
                                    "faceImageChanged"});
    // The display name is announced three times: once before the nickname is handled, then ahead
    // of nickChanged and again ahead of aliasChanged. Receivers of nameChanged must cope with
    // repeats.
    QTest::newRow("friend: nick and remark name also move the display name")
        << "friend" << QJsonObject()
        << obj("{\"NickName\":\"N\",\"RemarkName\":\"R\",\"MobilePhone\":\"139\",\"RemarkInfo\":"
               "\"i\"}")
        << (everyCall + QStringList{"nameChanged", "nameChanged", "nickChanged", "nameChanged",
                                    "aliasChanged", "mobilePhoneChanged", "remarkInfoChanged"});
    // A group takes its account and its txUserId from TXGroupId, and one Name announces both
    // showNameChanged and nameChanged.
    QTest::newRow("group: TXGroupId, name, dates, creator")
        << "group" << QJsonObject()
        << obj("{\"TXGroupId\":\"a#b#c\",\"Name\":\"G\",\"LastModifyDate\":\"@Date@1000\", "
               "\"CreatePersonId\":\"u1\",\"CreateDate\":\"@Date@2000\"}")
        << QStringList{"accountChanged",           "txUserIdChanged",
                       "showNameChanged",          "nameChanged",
                       "lastModifyDateChanged(*)", "createPersonIdChanged(u1)",
                       "createPersonNameChanged",  "createDateChanged(*)"};
    // The row has no Account key; the account comes from the id "sp1" that fillSignals() sets
    // beforehand. The type is announced before the face image, whose server depends on it.
    QTest::newRow("space: own id as account, type, face, owner, texts")
        << "space" << QJsonObject()
        << obj("{\"SourceType\":2,\"SpaceFaceImage\":\"f.png\",\"UserId\":\"u9\",\"Name\":\"S\", "
               "\"CreatePersonId\":\"u9\",\"CreateDate\":\"@Date@5\",\"SignText\":\"st\", "
               "\"Introduction\":\"in\",\"Memo\":\"me\"}")
        << QStringList{"accountChanged",
                       "spaceTypeChanged",
                       "faceImageChanged",
                       "userIdChanged(u9)",
                       "showNameChanged",
                       "nameChanged",
                       "createPersonIdChanged(u9)",
                       "createPersonNameChanged",
                       "createDateChanged(*)",
                       "signTextChanged",
                       "introductionChanged(in)",
                       "memoChanged(me)"};
}

void TestPeerInfo::fillSignals()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, first);
    QFETCH(QJsonObject, second);
    QFETCH(QStringList, expected);
    QObject owner;
    VPeerInfo* peer = make(kind, &owner);
    // The id is set before any row is read, since a space uses it as its account. It also happens
    // before the recorder is attached, so no id signal appears in the lists.
    peer->setId(QStringLiteral("sp1"));
    peer->fillInfo(first);
    SignalRecorder recorder(peer);
    peer->fillInfo(second);
    QCOMPARE(recorder.names, expected);
}

void TestPeerInfo::absentKeys_data()
{
    // Each row is applied on top of kFullPeer. The columns hold what must be left afterwards,
    // which separates the fields an absent key clears from those it keeps.
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("qq");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("txUserId");

    QTest::newRow("nothing but Sex") << obj("{\"Sex\":2}") << "e@x"
                                     << "123"
                                     << "555"
                                     << ""
                                     << "tx1";
    // A key that is present with empty text clears Email; the row above shows that an absent key
    // keeps it.
    QTest::newRow("Email present but empty") << obj("{\"Email\":\"\"}") << ""
                                             << "123"
                                             << "555"
                                             << ""
                                             << "tx1";
    // Without "@@" the 9 is not taken over, but the old 123 and 555 are lost all the same: a
    // Params key that cannot be read counts as empty, not as absent.
    QTest::newRow("Params without markers does not parse")
        << obj("{\"Params\":\"{\\\"QQ\\\":\\\"9\\\"}\"}") << "e@x"
        << ""
        << ""
        << ""
        << "tx1";
    // QQ and Phone are replaced together, so a Params without Phone removes the 555 of the earlier
    // row.
    QTest::newRow("Params with only QQ clears Phone")
        << obj("{\"Params\":\"@@{\\\"QQ\\\":\\\"9\\\"}\",\"Address\":\"new\",\"TXUserId\":\"tx2\"}")
        << "e@x"
        << "9"
        << ""
        << "new"
        << "tx2";
}

void TestPeerInfo::absentKeys()
{
    QFETCH(QJsonObject, second);
    VFriendInfo peer;
    peer.fillInfo(obj(kFullPeer));
    peer.fillInfo(second);
    QTEST(peer.email(), "email");
    QTEST(peer.qq(), "qq");
    QTEST(peer.phone(), "phone");
    QTEST(peer.address(), "address");
    QTEST(peer.txUserId(), "txUserId");
    // None of the second rows carries SignText, RoleIds, WorkingLife or Account, so these four
    // must be back at their empty values in each case.
    QCOMPARE(peer.signText(), QString());
    QCOMPARE(peer.role(), QString());
    QCOMPARE(peer.workingLife(), 0);
    QCOMPARE(peer.account(), QString());
}

void TestPeerInfo::faceImageUrl_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("faceImage");
    QTest::addColumn<QString>("thumbImage");

    // The relative path is appended to the base, and the thumbnail gets "_ka" ahead of the
    // extension: a.png becomes a_ka.png.
    QTest::newRow("relative path on a friend") << "friend" << QJsonObject() << "head/a.png"
                                               << kBase + "head/a.png" << kBase + "head/a_ka.png";
    // The scheme is recognised regardless of case. Otherwise the text would be taken for a
    // relative path and put behind the base.
    QTest::newRow("HTTPS in capitals is kept")
        << "friend" << QJsonObject() << "HTTPS://x.invalid/p/b.jpg"
        << "HTTPS://x.invalid/p/b.jpg"
        << "HTTPS://x.invalid/p/b_ka.jpg";
    // The host name contains a dot but the file name does not. The search for the extension must
    // stop at the last slash, or "_ka" would land inside the host.
    QTest::newRow("no dot in the file name: appended")
        << "friend" << QJsonObject() << "http://x.invalid/p/face"
        << "http://x.invalid/p/face"
        << "http://x.invalid/p/face_ka";
    QTest::newRow("empty stays empty") << "friend" << QJsonObject() << ""
                                       << ""
                                       << "";
    QTest::newRow("group uses the main file server")
        << "group" << QJsonObject() << "g.png" << kBase + "g.png" << kBase + "g_ka.png";
    // The same "s.png" leads to two servers: without a SourceType to the space server, with
    // SourceType 2 to the main one, as the next row shows.
    QTest::newRow("space without SourceType: space server")
        << "space" << obj("{\"Name\":\"S\"}") << "s.png" << kSpaceBase + "s.png"
        << kSpaceBase + "s_ka.png";
    QTest::newRow("company space: main file server")
        << "space" << obj("{\"SourceType\":2}") << "s.png" << kBase + "s.png" << kBase + "s_ka.png";
}

void TestPeerInfo::faceImageUrl()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, row);
    QFETCH(QString, input);
    QObject owner;
    VPeerInfo* peer = make(kind, &owner);
    peer->setId(QStringLiteral("p1"));
    // The row goes first, because its SourceType decides which base the image path is joined to.
    peer->fillInfo(row);
    // Starts each case from an empty image, so the input is applied as a real change whatever the
    // row contained.
    peer->setFaceImage(QString());
    peer->setFaceImage(input);
    QTEST(peer->faceImage(), "faceImage");
    QTEST(peer->thumbImage(), "thumbImage");
}

void TestPeerInfo::sameFaceImageTwice()
{
    VFriendInfo peer;
    QSignalSpy spy(&peer, &VPeerInfo::faceImageChanged);
    peer.setFaceImage(QStringLiteral("head/a.png"));
    peer.setFaceImage(QStringLiteral("head/a.png"));
    // The full address equals what the relative path was resolved to, so it is no change either.
    // The comparison has to use the resolved form, or this call would notify again.
    peer.setFaceImage(kBase + QStringLiteral("head/a.png"));
    QCOMPARE(spy.count(), 1);
}

void TestPeerInfo::typeWordsAndDefaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("imageName");
    // The word and the image name are separate tables. Member, BlackContact and AttentionSpace
    // share the friend's entries, and the image names are not uniformly lower case: "Space" and
    // "Department" keep their capital.
    QTest::newRow("Common") << int(VPeerInfo::Common) << "Friend"
                            << "friend";
    QTest::newRow("Company") << int(VPeerInfo::Company) << "Company"
                             << "company";
    QTest::newRow("Group") << int(VPeerInfo::Group) << "Group"
                           << "group";
    QTest::newRow("Member") << int(VPeerInfo::Member) << "Friend"
                            << "friend";
    QTest::newRow("Space") << int(VPeerInfo::Space) << "Space"
                           << "Space";
    QTest::newRow("BlackContact") << int(VPeerInfo::BlackContact) << "Friend"
                                  << "friend";
    QTest::newRow("AttentionSpace") << int(VPeerInfo::AttentionSpace) << "Friend"
                                    << "friend";
    QTest::newRow("Department") << int(VPeerInfo::Department) << "Department"
                                << "Department";
}

void TestPeerInfo::typeWordsAndDefaults()
{
    QFETCH(int, kind);
    QTEST(VPeerInfo::peerTypeWord(VPeerInfo::VPeerType(kind)), "word");
    QTEST(VPeerInfo::getDefaultImageName(kind), "imageName");

    // Without a settings file the defaults answer.
    VSpaceInfo space;
    QCOMPARE(space.faceImageCache(), QStringLiteral("qrc:/resources/images/space.png"));
    QCOMPARE(space.value(QStringLiteral("any"), 5).toInt(), 5);
    VFriendInfo person;
    QCOMPARE(person.faceImageCache(), QStringLiteral("qrc:/resources/images/friend.png"));
    QCOMPARE(person.typeWord(), QStringLiteral("Friend"));
    QCOMPARE(person.savedFaceImageUrl(), QString());
    person.setValue(QStringLiteral("k"), 1);
    // Writing without a settings file is dropped silently: the value is not kept in memory, and
    // reading it gives an invalid QVariant.
    QVERIFY(!person.value(QStringLiteral("k")).isValid());
}

// Every peer type's default face is a picture of the program.
void TestPeerInfo::defaultFacesExist()
{
    // Counts through the enumeration as integers, so it relies on Common and Department being the
    // lowest and highest values with no gap between. A new type past Department would need the
    // upper bound moved.
    for (int kind = VPeerInfo::Common; kind <= VPeerInfo::Department; ++kind) {
        // Resource paths are case-sensitive and the picture files are named in lower case, hence
        // the conversion of words like "Space".
        const QString word = VPeerInfo::peerTypeWord(VPeerInfo::VPeerType(kind)).toLower();
        const QString file = QStringLiteral(":/resources/images/%1.png").arg(word);
        // A null image means that the file is missing or cannot be decoded, so a damaged picture
        // fails here as well.
        QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }
}

void TestPeerInfo::settingsFollowAccount()
{
    VFriendInfo peer;
    QSignalSpy opened(&peer, &VPeerInfo::settingsChanged);
    QSignalSpy faceChanged(&peer, &VPeerInfo::faceImageChanged);
    peer.setAccount(QStringLiteral("f1"));
    QCOMPARE(opened.count(), 0);  // no login account yet
    peer.setLoginAccount(QStringLiteral("me"));
    QCOMPARE(opened.count(), 0);  // a login account alone does not open it
    // Setting the account is what chooses the file, and it needs the login account by then. The
    // login account must therefore be set first, or the account set again with a new value.
    peer.setAccount(QStringLiteral("f2"));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(faceChanged.count(), 1);
    QVERIFY(peer.isSettingsReady());
    // The folder is built from both accounts, so two login accounts on one machine keep separate
    // data for the same friend.
    const QString dir = QDir::homePath() + QStringLiteral("/.tolvane/me/f2");
    QCOMPARE(peer.localCachePath(), dir);
    peer.setValue(QStringLiteral("nickname"), QStringLiteral("Bob"));
    // QSettings writes to disk with a delay; sync() forces it, so that the file exists for the
    // next check.
    peer.settings()->sync();
    QVERIFY(QFile::exists(dir + QStringLiteral("/.config.ini")));
    QCOMPARE(peer.value(QStringLiteral("nickname")).toString(), QStringLiteral("Bob"));
    peer.initSettings();
    QCOMPARE(opened.count(), 1);  // same file: not re-opened
    peer.clearSettings();
    QVERIFY(!peer.value(QStringLiteral("nickname")).isValid());
}

// The file is chosen with the account and read at the first use: a peer
// read later sees what another peer of the same person wrote meanwhile, and
// one moved to another account before any use reads only the new file.
void TestPeerInfo::settingsOpenAtFirstUse()
{
    VFriendInfo writer;
    writer.setLoginAccount(QStringLiteral("me"));
    writer.setAccount(QStringLiteral("late1"));
    VPeerInfo reader;
    reader.setLoginAccount(QStringLiteral("me"));
    SignalRecorder recorder(&reader);
    // From here the file is chosen but not opened. isSettingsReady() reports true and must not
    // open it itself, which the search for a QSettings child verifies.
    reader.setAccount(QStringLiteral("late1"));
    QVERIFY(reader.isSettingsReady());
    // The face image follows the file, its receivers first.
    QCOMPARE(recorder.names,
             (QStringList{"faceImageChanged", "settingsChanged", "accountChanged"}));
    QVERIFY(reader.findChildren<QSettings*>().isEmpty());
    // Written after the reader chose the same file. Had the reader opened it at setAccount(), it
    // could answer from an older copy without the nickname.
    writer.setValue(QStringLiteral("nickname"), QStringLiteral("Ann"));
    QCOMPARE(reader.value(QStringLiteral("nickname")).toString(), QStringLiteral("Ann"));
    QCOMPARE(reader.findChildren<QSettings*>().size(), 1);

    VPeerInfo moved;
    moved.setLoginAccount(QStringLiteral("me"));
    moved.setAccount(QStringLiteral("late1"));
    // Changes the account before anything is read. The nickname stored under late1 must not show
    // through, and the settings file must be the one of late2.
    moved.setAccount(QStringLiteral("late2"));
    QVERIFY(!moved.value(QStringLiteral("nickname")).isValid());
    QCOMPARE(QDir::cleanPath(moved.settings()->fileName()),
             QDir::homePath() + QStringLiteral("/.tolvane/me/late2/.config.ini"));
    // A name that cannot serve as a folder leaves the peer without settings; settings() then
    // returns null, so its result needs a check before use.
    moved.setAccount(QStringLiteral(".."));
    QVERIFY(!moved.isSettingsReady());
    QVERIFY(!moved.settings());
}

void TestPeerInfo::unsafeFolderNames_data()
{
    QTest::addColumn<QString>("loginAccount");
    QTest::addColumn<QString>("account");
    // Joined into the path, ".." as the account would turn .tolvane/me/.. into .tolvane itself,
    // the folder above all login accounts.
    QTest::newRow("parent folder") << "me"
                                   << "..";
    // From .tolvane/me the steps "../.." lead back to the home directory, so the settings would be
    // written to an "etc" folder there.
    QTest::newRow("separator") << "me"
                               << "../../etc";
    // A backslash separates folders on Windows, so it is refused on each platform the test runs
    // on, not just there.
    QTest::newRow("backslash") << "me"
                               << "a\\b";
    QTest::newRow("absolute login account") << "/tmp"
                                            << "x";
    QTest::newRow("drive letter") << "me"
                                  << "C:evil";
    QTest::newRow("current folder") << "."
                                    << "x";
}

void TestPeerInfo::unsafeFolderNames()
{
    QFETCH(QString, loginAccount);
    QFETCH(QString, account);
    VFriendInfo peer;
    peer.setLoginAccount(QStringLiteral("me"));
    // Opens the way with a usable pair first. The refusal then has to undo an existing choice,
    // which is a stricter check than starting from an empty peer.
    peer.setAccount(QStringLiteral("safe"));
    QVERIFY(peer.isSettingsReady());
    peer.setLoginAccount(loginAccount);
    peer.setAccount(account);
    // The file of the earlier account is closed too, so nothing lands there.
    QVERIFY(!peer.isSettingsReady());
    QCOMPARE(peer.localCachePath(), QString());
    // The static form applies the same rule to both names, so callers without a peer object get an
    // empty path too.
    QCOMPARE(VPeerInfo::localCachePath(loginAccount, account), QString());
    peer.setValue(QStringLiteral("k"), 1);
    QVERIFY(!peer.value(QStringLiteral("k")).isValid());
}

void TestPeerInfo::faceImageCacheFallback()
{
    VFriendInfo peer;
    peer.setLoginAccount(QStringLiteral("me"));
    peer.setAccount(QStringLiteral("cachef"));
    const QString dir = peer.localCachePath();
    // The test places files in the folder itself, so the folder has to exist before they are
    // opened for writing.
    QVERIFY(QDir().mkpath(dir));
    const QString thumb = dir + QStringLiteral("/faceimage_ka.png");
    const QString full = dir + QStringLiteral("/faceimage.png");
    for (const QString& f : {thumb, full}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four bytes are no complete picture. The checks below depend on which files exist, not on
        // their being readable as images.
        file.write("\x89PNG");
    }
    QSignalSpy cacheChanged(&peer, &VPeerInfo::faceImageCacheChanged);
    // Calls the handler directly with a successful result, standing in for a finished download; it
    // has to store the path and announce the new picture once.
    peer.getFaceImageFinished(VDownloadImage::NoError, dir, QStringLiteral("faceimage_ka.png"));
    QCOMPARE(cacheChanged.count(), 1);
    QCOMPARE(peer.value(QStringLiteral("thumbimage")).toString(), thumb);
    // The address carries a "?" and further text after the path. That part is not compared, so the
    // check covers the beginning alone.
    QVERIFY(peer.faceImageCache().startsWith(QUrl::fromLocalFile(thumb).toString() + "?"));
    peer.setFaceImageCache(full, false);
    // The full-size picture was registered, but the thumbnail still wins while its file exists.
    QVERIFY(peer.faceImageCache().startsWith(QUrl::fromLocalFile(thumb).toString() + "?"));
    QVERIFY(QFile::remove(thumb));
    // The stored thumbnail path now points to a missing file, so the answer has to fall back to
    // the full picture. The file's existence must be checked at each request, not just when the
    // path is stored.
    QVERIFY(peer.faceImageCache().startsWith(QUrl::fromLocalFile(full).toString() + "?"));
    QCOMPARE(peer.getOriginalFaceImage(), QUrl::fromLocalFile(full).toString());
    QVERIFY(peer.hasFaceImageCache());
}

void TestPeerInfo::assignCopiesPersonalFields()
{
    VFriendInfo source;
    source.fillInfo(obj(kFullPeer));
    source.setId(QStringLiteral("src"));
    VPeerInfo target;
    // The source has an Email of its own, "e@x". Setting a different one here shows that assign()
    // leaves the target's value alone.
    target.setEmail(QStringLiteral("keep@x"));
    SignalRecorder recorder(&target);
    target.assign(&source);
    // Null is accepted and changes nothing; the values checked below are those of the first call.
    target.assign(nullptr);
    QCOMPARE(target.name(), QStringLiteral("Nick"));
    QCOMPARE(target.account(), QStringLiteral("acc1"));
    // The source holds the resolved address. Copying it must not put the base in front a second
    // time.
    QCOMPARE(target.faceImage(), kBase + QStringLiteral("head/a.png"));
    QCOMPARE(target.email(), QStringLiteral("keep@x"));
    QCOMPARE(target.id(), QString());
    QCOMPARE(target.qq(), QString());
    QCOMPARE(recorder.names.first(), QStringLiteral("sexChanged"));
    QVERIFY(!recorder.names.contains(QStringLiteral("idChanged(*)")));
}

void TestPeerInfo::txUserIdIgnoresEmpty()
{
    VPeerInfo peer;
    peer.setTXUserId(QStringLiteral("tx"));
    QSignalSpy spy(&peer, &VPeerInfo::txUserIdChanged);
    // The reason an absent TXUserId in a row leaves the old one standing: an empty value is
    // refused by the setter itself, without a signal.
    peer.setTXUserId(QString());
    QCOMPARE(peer.txUserId(), QStringLiteral("tx"));
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestPeerInfo)
#include "tst_peerinfo.moc"
