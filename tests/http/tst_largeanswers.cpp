// Answers as large as the service really sends pass the transport's limits,
// with a margin: a cloud listing of 250,000 entries and a sign-in answer with
// a 1 MB nickname, from the emulator, read as REST answers are read. Valid
// JSON as large as the transport lets through, shaped to blow up Qt's tree,
// is refused before it is built.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include "PeakMemory.h"
#include "TestEmulator.h"
#include "VHttpJsonListener.h"
#include "VHttpLimits.h"
#include "VHttpRequest.h"
#include "VNetworkAccessManager.h"
#include "VNetworkJson.h"
#include "VUtils.h"

// Checks both edges of the size limits for JSON answers: big genuine ones must arrive and parse,
// and crafted ones must be refused cheaply. One emulator is started before the first test and
// shared by the tests that go over HTTP, which first plant their data in it and then fetch it
// through post(). The others build a body in memory and hand it straight to the parser, measuring
// how far the process grows. Those measurements need their order kept: build the body, reset the
// peak, read the resident size, then parse.
class TstLargeAnswers : public QObject
{
    Q_OBJECT

    TestEmulator m_emulator;

    // Sends body as compact JSON and waits in a local event loop for the exchange to end. On a
    // timeout it returns an empty array and leaves *error untouched, so callers start error at -1
    // to keep a timeout from passing as 0.
    QByteArray post(const QString& service, const QString& method, const QJsonObject& body,
                    int* error)
    {
        // Declared before the exchange that is given its pointer, so it is destroyed after it.
        VNetworkAccessManager manager;
        QNetworkRequest request(QUrl(m_emulator.serviceUrl() + service + '/' + method));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        VHttpRequest exchange(request, VHttpRequest::PostMethod,
                              QJsonDocument(body).toJson(QJsonDocument::Compact), nullptr);
        exchange.setNetworkAccessManager(&manager);
        // Attached before send(), so that a finish cannot slip by unseen.
        QSignalSpy done(&exchange, &VHttpRequest::finished);
        exchange.send();
        if (!done.wait(120000))
            return QByteArray();
        *error = exchange.errorCode();
        return exchange.readAll();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_emulator.start(QStringLiteral("demo.json")), qPrintable(m_emulator.lastError()));
    }

    void cloudListing()
    {
        const int entries = 250000;
        bool ok = false;
        // Fills the same folder that the request below names as parentId, so this has to succeed
        // before the listing is asked for.
        m_emulator.control("POST", QStringLiteral("/cloud/manyFiles"),
                           {{"folderId", "cf-1001-drawings"}, {"count", entries}}, &ok);
        QVERIFY(ok);
        const QString token = m_emulator.openSession(QStringLiteral("u-1001"));
        int error = -1;
        const QByteArray body =
            post(QStringLiteral("StorageService"), QStringLiteral("getChildFolderAndFileList"),
                 {{"token", token},
                  {"userId", "u-1001"},
                  {"storageId", "s-1001"},
                  {"parentId", "cf-1001-drawings"},
                  {"orderField", 0},
                  {"orderMode", 0},
                  {"offset", 0},
                  {"limitCount", 0}},
                 &error);
        QCOMPARE(error, 0);
        // The peak is read before the parse, so that the tree built further down does not count
        // against the transport.
        qInfo("a listing of %d entries: %d bytes, peak %lld KiB", entries, body.size(), peakKiB());
#ifndef __SANITIZE_ADDRESS__
        // Held once on its way: the transport hands its bytes over.
        QVERIFY2(peakKiB() < body.size() / 1024 + 64 * 1024, qPrintable(QString::number(peakKiB())));
#endif
        // The limit leaves room for larger folders still.
        QVERIFY2(body.size() * 3 / 2 < VHttpLimits::RestBody,
                 qPrintable(QString::number(body.size())));
        const QJsonObject envelope = VUtils::bytesToJsonObject(body);
        // The default of -1 makes an absent Code, as in an empty object, fail instead of reading
        // as 0.
        QCOMPARE(envelope.value(QStringLiteral("Code")).toInt(-1), 0);
        qInfo("parsed, peak %lld KiB", peakKiB());
        // At least, not exactly: the folder may hold entries besides the ones added here.
        QVERIFY(envelope.value(QStringLiteral("Data"))
                    .toObject()
                    .value(QStringLiteral("Rows"))
                    .toArray()
                    .size() >= entries);
    }

    // Each shape repeats its piece up to the transport's limit.
    void hostileShapes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("result");
        // The head carries the first element and each piece brings its own leading comma, so any
        // number of pieces gives well-formed JSON: two of them make [{},{},{}].
        QTest::newRow("empty objects") << QByteArray("[{}") << QByteArray(",{}") << QByteArray("]")
                                       << int(VNetworkJson::TooLarge);
        QTest::newRow("objects") << QByteArray("[{\"a\":0}") << QByteArray(",{\"a\":0}")
                                 << QByteArray("]") << int(VNetworkJson::TooLarge);
        QTest::newRow("zeros") << QByteArray("[0") << QByteArray(",0") << QByteArray("]")
                               << int(VNetworkJson::TooLarge);
        QTest::newRow("short strings") << QByteArray("[\"\"") << QByteArray(",\"\"")
                                       << QByteArray("]") << int(VNetworkJson::TooLarge);
        // The same key every time: repeated members have to count towards the refusal even though
        // they share one name.
        QTest::newRow("many keys") << QByteArray("{\"k\":0") << QByteArray(",\"k\":0")
                                   << QByteArray("}") << int(VNetworkJson::TooLarge);
        // The brackets are never closed, so expecting TooDeep also requires the depth to be
        // refused before the missing end is noticed.
        QTest::newRow("deep nesting")
            << QByteArray() << QByteArray("[") << QByteArray() << int(VNetworkJson::TooDeep);
        // The piece is one character of three UTF-8 bytes. Only whole pieces are added, so the
        // string never ends inside a character.
        QTest::newRow("one string") << QByteArray("[\"") << QByteArray("\xe5\xb7\xa5")
                                    << QByteArray("\"]") << int(VNetworkJson::TooLong);
    }

    // Refused as a REST answer is read, with the program's own text, and with the
    // process growing by little more than the answer's own bytes.
    void hostileShapes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, piece);
        QFETCH(QByteArray, tail);
        QFETCH(int, result);
        QByteArray body;
        body.reserve(int(VHttpLimits::RestBody));
        body += head;
        // Rounds down, so the body can fall short of the limit but never pass it. With a limit of
        // 100, the "objects" row would get (100 - 8 - 1) / 8 = 11 pieces and 97 bytes.
        const int pieces = int((VHttpLimits::RestBody - head.size() - tail.size()) / piece.size());
        body += piece.repeated(pieces);
        body += tail;
        QVERIFY(body.size() <= VHttpLimits::RestBody);
        // Only after the body is complete, because repeated() briefly held a second block of
        // nearly the same size. The body itself is already part of the resident size taken next.
        const bool measured = resetPeak();
        const qint64 before = residentKiB();
        // Starts as the opposite of what is expected, so a parse that never sets it fails the
        // comparison.
        VNetworkJson::Result parsed = VNetworkJson::Ok;
        QVERIFY(VNetworkJson::parse(body, &parsed).isNull());
        QCOMPARE(int(parsed), result);
        VHttpJsonListener listener;
        QSignalSpy refused(&listener, &VHttpJsonListener::returnError);
        // Called directly with no event loop turning afterwards, so the error must be emitted
        // before the call returns.
        listener.onTaggedSuccess(0, body);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(1).toInt(), int(VHttpJsonListener::JsonFormatError));
        QCOMPARE(refused.first().at(2).toString(),
                 VNetworkJson::refusalText(VNetworkJson::Result(result)));
        qInfo("%d bytes refused, grown by %lld KiB at the peak", body.size(), peakKiB() - before);
#ifndef __SANITIZE_ADDRESS__
        // The reader's own copy of one string is the most it holds.
        if (measured)
            QVERIFY2(peakKiB() - before < body.size() / 1024 + 32 * 1024,
                     qPrintable(QString::number(peakKiB() - before)));
#endif
    }

    // A document just inside the budget, with strings as long as allowed, is read; Qt's
    // tree then costs no more than the estimate that let it through.
    void atTheBudget()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("A memory figure: the sanitizer's allocator takes minutes over it and no figure");
#endif
        const qint64 strings = 6;
        // One flat array: each element is charged its vector's growth too.
        const qint64 elementCost = VNetworkJson::ElementCost + VNetworkJson::GrowthCost;
        const qint64 stringCost = elementCost + VNetworkJson::StringCost + VNetworkJson::MaxString;
        // Fills what the strings leave of 98% of the budget. With a budget of 1000, a string cost
        // of 100 and an element cost of 10, that is (980 - 600) / 10 = 38 zeros. The spare 2% has
        // to cover what is not counted here: the outer object, its two keys, Code's value and the
        // closing zero.
        const qint64 zeros =
            (VNetworkJson::MaxTreeBytes * 98 / 100 - strings * stringCost) / elementCost;
        QByteArray body;
        // Each string adds two quotes and a comma, each zero its comma; the 64 covers the 21 bytes
        // of wrapping.
        body.reserve(int(strings * (VNetworkJson::MaxString + 3) + zeros * 2 + 64));
        body += "{\"Code\":0,\"Data\":[";
        for (int i = 0; i < strings; ++i)
            body += '"' + QByteArray(int(VNetworkJson::MaxString), 'a') + "\",";
        body += QByteArray("0,").repeated(int(zeros));
        // Every element so far ends in a comma, so one more zero closes the list. It is the + 1 in
        // the size expected below.
        body += "0]}";
        QVERIFY(body.size() <= VHttpLimits::RestBody);
        const bool measured = resetPeak();
        const qint64 before = residentKiB();
        VNetworkJson::Result parsed = VNetworkJson::Invalid;
        const QJsonObject envelope = VNetworkJson::parseObject(body, &parsed);
        QCOMPARE(int(parsed), int(VNetworkJson::Ok));
        QCOMPARE(envelope.value(QStringLiteral("Data")).toArray().size(), int(strings + zeros + 1));
        qInfo("%d bytes read, grown by %lld KiB at the peak", body.size(), peakKiB() - before);
        if (measured)
            QVERIFY2(peakKiB() - before < VNetworkJson::MaxTreeBytes / 1024,
                     qPrintable(QString::number(peakKiB() - before)));
    }

    void signInWithLongNickname()
    {
        bool ok = false;
        QJsonArray users = m_emulator.control("GET", QStringLiteral("/data"), QJsonObject(), &ok)
                               .value(QStringLiteral("users"))
                               .toArray();
        QVERIFY(ok && !users.isEmpty());
        QJsonObject alice = users.at(0).toObject();
        // 1 MB in UTF-8.
        const QString nickname(350000, QChar(0x5DE5));
        alice.insert(QStringLiteral("NickName"), nickname);
        // toObject() gave a copy, so the changed user must be put back into the array before
        // seeding.
        users.replace(0, alice);
        QVERIFY(m_emulator.seed({{"users", users}}, true));
        int error = -1;
        // Account and password come from the user just seeded, so the sign-in reaches the record
        // with the long nickname.
        const QByteArray body =
            post(QStringLiteral("UserService"), QStringLiteral("loginByAccount_2"),
                 {{"account", alice.value(QStringLiteral("Account"))},
                  {"password", alice.value(QStringLiteral("Password"))},
                  {"deviceType", 1},
                  {"appKind", 1},
                  {"params", QJsonObject{{"Version", "1.0"}, {"AreaCode", "86"}}}},
                 &error);
        QCOMPARE(error, 0);
        // The nickname alone is 350,000 characters of three bytes, 1,050,000 in UTF-8, so a
        // smaller body cannot have carried it whole.
        QVERIFY2(body.size() > 1000000, qPrintable(QString::number(body.size())));
        const QJsonObject envelope = VUtils::bytesToJsonObject(body);
        QCOMPARE(envelope.value(QStringLiteral("Code")).toInt(-1), 0);
        // Compares the full text, which catches a cut or wrongly decoded nickname that a length
        // check could miss.
        QCOMPARE(envelope.value(QStringLiteral("Data"))
                     .toObject()
                     .value(QStringLiteral("NickName"))
                     .toString(),
                 nickname);
    }
};

QTEST_GUILESS_MAIN(TstLargeAnswers)
#include "tst_largeanswers.moc"
