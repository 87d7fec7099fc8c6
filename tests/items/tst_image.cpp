/*
 * Checks how the image items load, scale, grey, mask, cache and save pictures, using generated
 * files and an HTTP server inside the test process. Local files finish loading inside setSource(),
 * so their results are compared at once, while web pictures need the event loop, on which the
 * server runs too. The picture cache is shared by all VImage objects, so init() empties it before
 * each test. Signal spies are created before setSource(), or they would miss signals sent during
 * the call.
 */
#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "VImage.h"
#include "VSvgView.h"

namespace {
// Returns the encoded file, not the pixels, so the same bytes can be written to disk or served
// over HTTP.
QByteArray png(const QSize& size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

// A small HTTP server on loopback that serves pictures and counts requests.
class PictureServer : public QTcpServer
{
public:
    PictureServer()
    {
        // No port is given, so the system picks a free one, and url() reads it back with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    // The path is put straight behind the port, so it must start with a slash.
    QUrl url(const QString& path) const
    {
        return QUrl(QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
    // Keyed by path with the leading slash, as it stands in the request line. A path without an
    // entry is answered with 404.
    QMap<QString, QByteArray> bodies;
    QStringList requests;
    // Raw request headers, in step with requests: heads[i] belongs to requests[i].
    QList<QByteArray> heads;
    bool stall = false;  // accept the request but never answer

private:
    // Runs whenever a socket has data, collecting the pieces until the blank line that ends the
    // headers.
    void answer(QTcpSocket* s)
    {
        QByteArray& pending = m_pending[s];
        pending += s->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        // "GET /face.png HTTP/1.1" split at spaces has the path at index 1.
        const QString path = QString::fromLatin1(pending.split(' ').value(1));
        requests << path;
        heads << pending;
        // The connection stays open, so a further request on it must start from an empty buffer.
        pending.clear();
        // Comes after the request is recorded, so a test can wait for its arrival even though no
        // answer follows.
        if (stall)
            return;
        const bool found = bodies.contains(path);
        const QByteArray body = found ? bodies.value(path) : QByteArray("missing");
        // As the connection is not closed, Content-Length is what tells the client where the body
        // ends.
        s->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Type: image/png\r\nContent-Length: ") +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    QHash<QTcpSocket*, QByteArray> m_pending;
};

class TestImage : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_red;  // 200 x 100, red

private slots:
    void initTestCase()
    {
        m_red = m_dir.filePath("red.png");
        QFile f(m_red);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(png(QSize(200, 100), Qt::red));
    }
    // Runs before each data row as well. The cache outlives the items, so pictures of an earlier
    // test would still be in it.
    void init() { VImage::clearCache(); }

    void sourceSize_data()
    {
        QTest::addColumn<QSize>("sourceSize");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("natural") << QSize(0, 0) << QSize(200, 100);
        // A side of 0 follows the other one: height 50 of 100 is half, so the width becomes 100 of
        // 200.
        QTest::newRow("height only keeps ratio") << QSize(0, 50) << QSize(100, 50);
        QTest::newRow("width only keeps ratio") << QSize(50, 0) << QSize(50, 25);
        QTest::newRow("both ignore ratio") << QSize(30, 30) << QSize(30, 30);
    }
    void sourceSize()
    {
        QFETCH(QSize, sourceSize);
        QFETCH(QSize, shown);
        VImage item;
        item.setSourceSize(sourceSize);
        QSignalSpy ready(&item, &VImage::loadReady);
        item.setSource(QUrl::fromLocalFile(m_red));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(item.status(), VImage::Ready);
        QCOMPARE(item.pixmap().size(), shown);
        // The default size stays that of the file, while the implicit size follows the scaled
        // picture.
        QCOMPARE(item.defaultSize(), QSize(200, 100));
        QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), QSizeF(shown));
    }

    void grey_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("grey");
        // The weights 11, 16 and 5 add up to 32, and the integer division rounds down: 2805 / 32
        // gives 87 for red.
        QTest::newRow("red") << QColor(255, 0, 0) << 11 * 255 / 32;
        QTest::newRow("green") << QColor(0, 255, 0) << 16 * 255 / 32;
        QTest::newRow("blue") << QColor(0, 0, 255) << 5 * 255 / 32;
        // (110 + 3200 + 450) / 32 = 3760 / 32 gives 117. The alpha of 128 must come through
        // unchanged and not enter the sum.
        QTest::newRow("mixed, half alpha")
            << QColor(10, 200, 90, 128) << (11 * 10 + 16 * 200 + 5 * 90) / 32;
        QTest::newRow("white") << QColor(255, 255, 255) << 255;
    }
    void grey()
    {
        QFETCH(QColor, color);
        QFETCH(int, grey);
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(color);
        const QImage out = VImage::toGray(image);
        const QRgb px = out.pixel(1, 1);
        QCOMPARE(qRed(px), grey);
        QCOMPARE(qGreen(px), grey);
        QCOMPARE(qBlue(px), grey);
        QCOMPARE(qAlpha(px), color.alpha());
    }

    // The second item with the same web source is served from the cache, and it
    // gets the picture as decoded: unscaled and in colour.
    void secondItemServedFromCache()
    {
        // Declared before the items, so it is destroyed after them.
        PictureServer server;
        server.bodies["/face.png"] = png(QSize(200, 100), Qt::red);
        VImage first;
        first.setCache(true);
        first.setGrayscale(true);
        // Small and grey on purpose: if the cache held the processed picture, the second item
        // would show the difference.
        first.setSourceSize(QSize(20, 10));
        QSignalSpy ready(&first, &VImage::loadReady);
        first.setSource(server.url("/face.png"));
        QCOMPARE(first.status(), VImage::Loading);
        // Waiting runs the event loop, which serves both the client and the server.
        QVERIFY(ready.wait(30000));
        QCOMPARE(first.pixmap().size(), QSize(20, 10));
        QCOMPARE(qRed(first.pixmap().toImage().pixel(5, 5)), 11 * 255 / 32);
        QCOMPARE(server.requests.size(), 1);
        // Read by our own client, with the headers Qt's client would send but gzip.
        QVERIFY(server.heads.at(0).contains("User-Agent: Mozilla/5.0\r\n"));
        QVERIFY(!server.heads.at(0).contains("Accept-Encoding"));

        VImage second;
        second.setCache(true);
        QSignalSpy ready2(&second, &VImage::loadReady);
        second.setSource(server.url("/face.png"));
        QCOMPARE(ready2.count(), 1);  // at once, no download
        QCOMPARE(second.status(), VImage::Ready);
        QCOMPARE(second.pixmap().size(), QSize(200, 100));
        QCOMPARE(second.pixmap().toImage().pixel(5, 5), qRgb(255, 0, 0));
        // Gives a stray request time to arrive before the count is compared.
        QTest::qWait(50);
        QCOMPARE(server.requests.size(), 1);

        // Switching the cache off drops the entry: the next item downloads again.
        second.setCache(false);
        VImage third;
        QSignalSpy ready3(&third, &VImage::loadReady);
        third.setSource(server.url("/face.png"));
        QVERIFY(ready3.wait(30000));
        QCOMPARE(server.requests.size(), 2);
    }

    void downloadErrors()
    {
        PictureServer server;
        server.bodies["/broken.png"] = "not a picture";
        VImage item;
        QSignalSpy error(&item, &VImage::loadError);
        // The server has no body for this path, so it answers 404. The next source arrives with
        // status 200 but cannot be decoded, and both must end in the same error.
        item.setSource(server.url("/missing.png"));
        QVERIFY(error.wait(30000));
        QCOMPARE(item.status(), VImage::Error);
        item.setSource(server.url("/broken.png"));
        QVERIFY(error.wait(30000));
        QCOMPARE(item.status(), VImage::Error);
        // One request per source: a failed download is not tried again.
        QCOMPARE(server.requests.size(), 2);
    }

    // Only http and https are downloaded.
    void otherSchemesAreNotDownloaded()
    {
        VImage item;
        QSignalSpy error(&item, &VImage::loadError);
        item.setSource(QUrl("ftp://127.0.0.1/face.png"));
        QCOMPARE(error.count(), 1);
        QCOMPARE(item.status(), VImage::Error);
        // Starts with "http" too, so comparing only the beginning of the scheme would let it
        // through.
        item.setSource(QUrl("httpx://127.0.0.1/face.png"));
        QCOMPARE(error.count(), 2);
    }

    void changingSourceAbortsDownload()
    {
        PictureServer server;
        server.stall = true;
        VImage item;
        QSignalSpy error(&item, &VImage::loadError);
        QSignalSpy ready(&item, &VImage::loadReady);
        item.setSource(server.url("/slow.png"));
        // The request must have reached the server, so that there is a running download to abort.
        QTRY_COMPARE(server.requests.size(), 1);
        item.setSource(QUrl::fromLocalFile(m_red));
        QCOMPARE(error.count(), 1);  // the aborted download ends in an error first
        QCOMPARE(ready.count(), 1);
        QCOMPARE(item.status(), VImage::Ready);
        // Lets late events of the aborted download come in; they must not disturb the picture
        // loaded since.
        QTest::qWait(50);
        QCOMPARE(item.status(), VImage::Ready);
    }

    void mask_data()
    {
        QTest::addColumn<QSize>("maskSize");
        QTest::newRow("smaller mask is stretched") << QSize(20, 10);
        // Its shape differs from the picture's, yet the cut must fall in the middle. Cropped
        // instead of scaled, its first 200 columns would all be black and nothing would be cut
        // away.
        QTest::newRow("larger mask") << QSize(400, 300);
    }
    void mask()
    {
        QFETCH(QSize, maskSize);
        // Left half opaque (black), right half cut away (white).
        QImage m(maskSize, QImage::Format_RGB32);
        // The format has no alpha channel, so the mask works by brightness.
        m.fill(Qt::white);
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width() / 2; ++x)
                m.setPixel(x, y, qRgb(0, 0, 0));
        const QString maskFile = m_dir.filePath("mask.png");
        QVERIFY(m.save(maskFile));
        VImage item;
        item.setMaskSource(QUrl::fromLocalFile(maskFile));
        item.setSource(QUrl::fromLocalFile(m_red));
        const QImage shown = item.pixmap().toImage();
        QCOMPARE(shown.size(), QSize(200, 100));
        // The middle is at x = 100, so 20 lies in the kept half and 180 in the cut one. The kept
        // half stays red, as the mask's black must not tint it.
        QCOMPARE(qAlpha(shown.pixel(20, 50)), 255);
        QCOMPARE(qRed(shown.pixel(20, 50)), 255);
        QCOMPARE(qAlpha(shown.pixel(180, 50)), 0);
    }

    void saveAndResources()
    {
        VImage item;
        // Nothing is loaded yet, so save() has to report failure.
        QVERIFY(!item.save(m_dir.filePath("none.png")));
        QSignalSpy error(&item, &VImage::loadError);
        item.setSource(QUrl("qrc:/no/such/picture.png"));
        QCOMPARE(error.count(), 1);
        item.setSource(QUrl::fromLocalFile(m_red));
        QVERIFY(item.save(m_dir.filePath("copy.png")));
        QCOMPARE(QImage(m_dir.filePath("copy.png")).size(), QSize(200, 100));
    }

    void grayscaleToggle()
    {
        VImage item;
        item.setSource(QUrl::fromLocalFile(m_red));
        item.setGrayscale(true);
        QCOMPARE(qRed(item.pixmap().toImage().pixel(1, 1)), 11 * 255 / 32);
        // The colour must come back without setting the source again, so the grey version may not
        // replace the decoded picture.
        item.setGrayscale(false);
        QCOMPARE(item.pixmap().toImage().pixel(1, 1), qRgb(255, 0, 0));
    }

    // The cache keeps 100 pictures and drops the least recently looked-up one.
    void cacheDropsLeastRecent()
    {
        QVector<QUrl> urls;
        // 101 files, one more than the cache holds.
        for (int i = 0; i < 101; ++i) {
            const QString file = m_dir.filePath(QString("p%1.png").arg(i));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png(QSize(2, 2), Qt::blue));
            f.close();
            urls << QUrl::fromLocalFile(file);
        }
        for (int i = 0; i < 100; ++i) {
            // Each item is gone at the end of its pass, but its cache entry stays.
            VImage item;
            item.setCache(true);
            item.setSource(urls[i]);
        }
        QCOMPARE(VImage::cacheSize(), 100);
        {
            VImage lookup;  // makes picture 0 the most recent
            lookup.setCache(true);
            lookup.setSource(urls[0]);
        }
        VImage item;
        item.setCache(true);
        item.setSource(urls[100]);
        QCOMPARE(VImage::cacheSize(), 100);
        // After the lookup of picture 0, picture 1 is the oldest and makes room for number 100.
        // Dropping by order of insertion would have removed 0 instead.
        QVERIFY(VImage::cacheContains(urls[0].toString()));
        QVERIFY(!VImage::cacheContains(urls[1].toString()));
        QVERIFY(VImage::cacheContains(urls[100].toString()));
    }

    void svg()
    {
        const QString file = m_dir.filePath("p.svg");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
            "<rect width='40' height='30' fill='red'/></svg>");
        // Closing writes out the buffered text before the view reads the file.
        f.close();
        VSvgView view;
        QSignalSpy source(&view, &VSvgView::sourceChanged);
        view.setSource(QUrl::fromLocalFile(file));
        // The size comes from the width and height in the SVG itself.
        QCOMPARE(view.defaultSize(), QSize(40, 30));
        QCOMPARE(view.implicitWidth(), 40.0);
        QCOMPARE(source.count(), 1);
        view.setSource(QUrl());  // empty: no signal
        QCOMPARE(source.count(), 1);
    }
};

QTEST_MAIN(TestImage)
#include "tst_image.moc"
