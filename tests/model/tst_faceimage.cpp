// The face-image chain (thumbnail, then full picture, with retries) against a
// loopback HTTP server that fails the first tries.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "PictureServer.h"
#include "VFriendInfo.h"
#include "VPeerInfo.h"
#include "VServiceUrl.h"
#include "VTolVaneApp.h"

namespace {
// The length of 18 is 8 PNG signature bytes plus the 10 of "face-bytes". Giving it explicitly
// keeps the array from depending on a search for a terminating null.
const QByteArray kPng("\x89PNG\r\n\x1a\nface-bytes", 18);
}  // namespace

// The scenarios share one m_server, whose failures, bodies and hits are keyed by request path. New
// scenarios therefore need their own picture name and account, or earlier hits and cached files
// would change their counts. Login account and account are set before setFaceImage(), because that
// call starts the fetches and the two accounts name the cache folder.
class TestFaceImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chain_data();
    void chain();
    void cachedPictureIsNotFetchedAgain();
    void checkFaceImageForcesDownload();
    void onlyWebUrls_data();
    void onlyWebUrls();
    void unsafeAccountFetchesNothing();

private:
    QString folderOf(const QString& account) const;
    PictureServer m_server;
    int m_case = 0;
};

void TestFaceImage::initTestCase()
{
    // A failure here makes Qt Test skip the remaining test functions, which all depend on the
    // server.
    QVERIFY(m_server.isListening());
    QDir(QDir::homePath() + "/.tolvane").removeRecursively();  // no cache of an earlier run
    // Short delays keep the rows with four tries quick.
    VPeerInfo::setRetryDelays(5, 10);
    VTolVaneApp::instance()->serviceUrl()->setTolvaneCloudFileUrl(m_server.base());
}

// The fixed "me" must match the setLoginAccount("me") of the tests. For example, account
// "chain-c1" gives ".tolvane/me/chain-c1" under the home directory.
QString TestFaceImage::folderOf(const QString& account) const
{
    return QDir::homePath() + "/.tolvane/me/" + account;
}

// The expected hits are the failures plus the one try that succeeds, with a limit of 4 tries. So 2
// failures give 3 hits, while 100 stands for a picture that never arrives.
void TestFaceImage::chain_data()
{
    QTest::addColumn<int>("thumbFailures");
    QTest::addColumn<bool>("thumbServed");
    QTest::addColumn<int>("fullFailures");
    QTest::addColumn<int>("thumbHits");
    QTest::addColumn<int>("fullHits");
    QTest::addColumn<bool>("thumbCached");
    QTest::addColumn<bool>("fullCached");

    QTest::newRow("both at once") << 0 << true << 0 << 1 << 1 << true << true;
    QTest::newRow("thumbnail fails twice, full once") << 2 << true << 1 << 3 << 2 << true << true;
    QTest::newRow("thumbnail always fails: 4 tries, then the full picture")
        << 100 << true << 0 << 4 << 1 << false << true;
    QTest::newRow("full picture always fails: 4 tries")
        << 0 << true << 100 << 1 << 4 << true << false;
    QTest::newRow("empty thumbnail body: no retry, straight to the full picture")
        << 0 << false << 0 << 1 << 1 << false << true;
}

void TestFaceImage::chain()
{
    QFETCH(int, thumbFailures);
    QFETCH(bool, thumbServed);
    QFETCH(int, fullFailures);
    // Rows run as c1, c2 and so on, so no row sees the hits or cache of another.
    const QString tag = QStringLiteral("c%1").arg(++m_case);
    // The thumbnail name is the picture name with "_ka" before the extension. The server keys
    // start with a slash, while setFaceImage() takes the path without one.
    const QString thumbPath = "/head/" + tag + "_ka.png";
    const QString fullPath = "/head/" + tag + ".png";
    m_server.failures[thumbPath] = thumbFailures;
    m_server.failures[fullPath] = fullFailures;
    m_server.bodies[thumbPath] = thumbServed ? kPng : QByteArray();
    m_server.bodies[fullPath] = kPng;

    VFriendInfo peer;
    peer.setLoginAccount("me");
    peer.setAccount("chain-" + tag);
    // The spy must exist before setFaceImage(), since a cached picture is announced during that
    // call.
    QSignalSpy cacheChanged(&peer, &VPeerInfo::faceImageCacheChanged);
    peer.setFaceImage("head/" + tag + ".png");
    QCOMPARE(peer.faceImage(), m_server.base() + "head/" + tag + ".png");

    QFETCH(int, thumbHits);
    QFETCH(int, fullHits);
    // The full picture is requested last, so once its count is reached the thumbnail count is
    // final and needs no waiting.
    QTRY_COMPARE_WITH_TIMEOUT(m_server.hits.value(fullPath), fullHits, 30000);
    QCOMPARE(m_server.hits.value(thumbPath), thumbHits);
    // The pause also lets the last reply be saved before the cache checks below.
    QTest::qWait(50);  // no further try follows
    QCOMPARE(m_server.hits.value(fullPath), fullHits);
    QCOMPARE(m_server.hits.value(thumbPath), thumbHits);

    const QString dir = folderOf(peer.account());
    QFETCH(bool, thumbCached);
    QFETCH(bool, fullCached);
    QCOMPARE(peer.value("thumbimage").toString(),
             thumbCached ? dir + "/faceimage_ka.png" : QString());
    QCOMPARE(peer.value("faceimage").toString(), fullCached ? dir + "/faceimage.png" : QString());
    QCOMPARE(peer.savedFaceImageUrl(), fullCached ? peer.faceImage() : QString());
    if (thumbCached) {
        QCOMPARE(peer.value("thumbimageurl").toString(), peer.thumbImage());
        // Only the part up to "?" is compared; the query after it is left open.
        QVERIFY(peer.faceImageCache().startsWith(
            QUrl::fromLocalFile(dir + "/faceimage_ka.png").toString() + "?"));
    }
    if (fullCached) {
        QFile file(dir + "/faceimage.png");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kPng);
    }
    // One signal is expected for each saved picture: 2 when both arrive, 1 when either is missing.
    QCOMPARE(cacheChanged.count(), int(thumbCached) + int(fullCached));
}

void TestFaceImage::cachedPictureIsNotFetchedAgain()
{
    const QString path = "/head/once.png";
    m_server.bodies[path] = kPng;
    m_server.bodies["/head/once_ka.png"] = kPng;
    {
        VFriendInfo peer;
        peer.setLoginAccount("me");
        peer.setAccount("once");
        peer.setFaceImage("head/once.png");
        QTRY_COMPARE(m_server.hits.value(path), 1);
        // The hit is counted before the reply is saved, so the peer must live until its cached
        // path is set.
        QTRY_VERIFY(!peer.value("faceimage").toString().isEmpty());
    }
    // The same picture for the same account: the cache answers.
    VFriendInfo again;
    again.setLoginAccount("me");
    again.setAccount("once");
    QSignalSpy cacheChanged(&again, &VPeerInfo::faceImageCacheChanged);
    again.setFaceImage("head/once.png");
    // There is no waiting here: the signal must come from within setFaceImage(), once for both
    // pictures.
    QCOMPARE(cacheChanged.count(), 1);
    QTest::qWait(50);
    QCOMPARE(m_server.hits.value(path), 1);
    QCOMPARE(m_server.hits.value("/head/once_ka.png"), 1);
}

void TestFaceImage::checkFaceImageForcesDownload()
{
    m_server.bodies["/head/forced.png"] = kPng;
    m_server.bodies["/head/forced_ka.png"] = kPng;
    VFriendInfo peer;
    peer.setLoginAccount("me");
    peer.setAccount("forced");
    peer.setFaceImage("head/forced.png");
    QTRY_COMPARE(m_server.hits.value("/head/forced.png"), 1);
    QTRY_VERIFY(!peer.value("faceimage").toString().isEmpty());
    peer.updateFaceImage();  // cached: nothing to fetch
    QTest::qWait(30);
    QCOMPARE(m_server.hits.value("/head/forced_ka.png"), 1);
    // Unlike updateFaceImage(), this fetches both pictures again although they are cached, taking
    // each count from 1 to 2.
    peer.checkFaceImage();
    QTRY_COMPARE(m_server.hits.value("/head/forced.png"), 2);
    QCOMPARE(m_server.hits.value("/head/forced_ka.png"), 2);
}

void TestFaceImage::onlyWebUrls_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("file") << "file:///etc/";
    QTest::newRow("ftp") << "ftp://127.0.0.1/";
    QTest::newRow("no scheme") << "127.0.0.1/";
}

void TestFaceImage::onlyWebUrls()
{
    QFETCH(QString, base);
    VServiceUrl* urls = VTolVaneApp::instance()->serviceUrl();
    urls->setTolvaneCloudFileUrl(base);
    VFriendInfo peer;
    peer.setLoginAccount("me");
    peer.setAccount("schemes");
    peer.setFaceImage("passwd");
    QTest::qWait(30);
    // The base is restored before the checks, because a failing check returns at once and would
    // leave the later tests with the wrong server. The peer's URL still has the old base, as it
    // was built earlier.
    urls->setTolvaneCloudFileUrl(m_server.base());
    QCOMPARE(peer.faceImage(), base + "passwd");
    QVERIFY(!QFile::exists(folderOf("schemes") + "/faceimage_ka.jpg"));
    QVERIFY(!QFile::exists(folderOf("schemes") + "/faceimage.jpg"));
    QCOMPARE(peer.value("thumbimage").toString(), QString());
}

void TestFaceImage::unsafeAccountFetchesNothing()
{
    m_server.bodies["/head/escape.png"] = kPng;
    VFriendInfo peer;
    peer.setLoginAccount("me");
    // As a folder name, ".." would turn ".tolvane/me/.." into ".tolvane", which is where the last
    // check looks for a stray file.
    peer.setAccount("..");
    peer.setFaceImage("head/escape.png");
    QTest::qWait(50);
    QCOMPARE(m_server.hits.value("/head/escape_ka.png"), 0);
    QCOMPARE(m_server.hits.value("/head/escape.png"), 0);
    QVERIFY(!QFile::exists(QDir::homePath() + "/.tolvane/faceimage_ka.png"));
}

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFaceImage)
#include "tst_faceimage.moc"
