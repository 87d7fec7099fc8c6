/*
 * Checks how JSON from the network is parsed, bounded, summarised for the log and read for its
 * result, and how dates are carried in it as text tokens. Replies in the tables are plain text
 * that VUtils::toJsonObject turns into objects, so the tests of isSuccess and getFirstRow rest on
 * it, and a text it cannot read arrives as an empty object. The class has no fields and the tests
 * touch neither files nor an event loop, so they can run in any order and without an application
 * object.
 */
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include "VNetworkJson.h"
#include "VRedaction.h"
#include "VUtils.h"

class TestUtilsJson : public QObject
{
    Q_OBJECT
private slots:
    void jsonTextAndBytes()
    {
        // An empty object becomes no text at all but the two bytes "{}". Both still read back as
        // an empty object.
        QCOMPARE(VUtils::toJsonString(QJsonObject()), QString());
        QCOMPARE(VUtils::toJsonBytes(QJsonObject()), QByteArray("{}"));
        const QJsonObject o{{"a", 1}, {"名", "值"}};
        QCOMPARE(VUtils::toJsonString(o), QString::fromUtf8("{\"a\":1,\"名\":\"值\"}"));
        QCOMPARE(VUtils::toJsonObject(VUtils::toJsonString(o)), o);
        QCOMPARE(VUtils::bytesToJsonObject(VUtils::toJsonBytes(o)), o);
        // Valid JSON that is no object is treated like broken JSON: callers get an empty object
        // and cannot tell either from "{}".
        for (const char* bad : {"", "[1,2]", "42", "{\"a\":", "\"text\""}) {
            QVERIFY2(VUtils::toJsonObject(QString::fromLatin1(bad)).isEmpty(), bad);
            QVERIFY2(VUtils::bytesToJsonObject(QByteArray(bad)).isEmpty(), bad);
        }
    }

    // The bounds of network JSON, each at its edge.
    void networkJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        // Depth 3 gives "[[[]]]", so the brackets alone decide the depth.
        const auto nested = [](int depth) {
            return QByteArray(depth, '[') + QByteArray(depth, ']');
        };
        // The bound applies to the string, not to the whole text, which is four bytes longer for
        // its quotes and brackets.
        const auto string = [](qint64 length) {
            return "[\"" + QByteArray(int(length), 'a') + "\"]";
        };
        QTest::newRow("deepest") << nested(VNetworkJson::MaxDepth) << int(VNetworkJson::Ok);
        QTest::newRow("one level deeper")
            << nested(VNetworkJson::MaxDepth + 1) << int(VNetworkJson::TooDeep);
        QTest::newRow("longest string") << string(VNetworkJson::MaxString) << int(VNetworkJson::Ok);
        QTest::newRow("one byte longer")
            << string(VNetworkJson::MaxString + 1) << int(VNetworkJson::TooLong);
        QTest::newRow("text after the document")
            << QByteArray("{} {}") << int(VNetworkJson::Invalid);
        QTest::newRow("trailing comma") << QByteArray("[1,]") << int(VNetworkJson::Invalid);
        QTest::newRow("bad UTF-8") << QByteArray("[\"\xc3\x28\"]") << int(VNetworkJson::Invalid);
        // The doubled backslash puts the six-character escape into the JSON text, not a raw zero
        // byte.
        QTest::newRow("NUL in a string") << QByteArray("[\"a\\u0000b\"]") << int(VNetworkJson::Ok);
        QTest::newRow("empty") << QByteArray() << int(VNetworkJson::Invalid);
    }

    void networkJson()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        // Starts as a refusal, so an Ok row passes only if parse really writes its result.
        VNetworkJson::Result parsed = VNetworkJson::Invalid;
        const QJsonDocument doc = VNetworkJson::parse(text, &parsed);
        QCOMPARE(int(parsed), result);
        QCOMPARE(doc.isNull(), result != VNetworkJson::Ok);
        // A refusal must come with both a null document and a text that explains it; success has
        // neither.
        QCOMPARE(VNetworkJson::refusalText(parsed).isEmpty(), result == VNetworkJson::Ok);
    }

    // A body's log line names its top level only, read without a tree.
    void bodySummary_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("summary");
        // Rows is not named: it lies one level down, within Data.
        QTest::newRow("envelope") << QByteArray(R"({"Code":0,"Data":{"Rows":[1,2]}})")
                                  << "32 bytes, keys Code,Data";
        // Only the three top-level elements count; the array inside the first adds nothing.
        QTest::newRow("array") << QByteArray(R"([{"a":[1]},2,"x"])") << "17 bytes, an array of 3";
        QTest::newRow("not JSON") << QByteArray("<html>") << "6 bytes, not JSON";
        QTest::newRow("too deep") << QByteArray(100, '[') + QByteArray(100, ']')
                                  << "200 bytes, JSON nested too deep";
        QByteArray many = "{";
        QStringList first;
        // Twenty-five keys, k0 to k24, of which the first 20 are named; the rest show only as dots
        // and in the total.
        for (int i = 0; i < 25; ++i) {
            many += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
            if (i < 20)
                first << QStringLiteral("k%1").arg(i);
        }
        many += "}";
        QTest::newRow("many keys") << many
                                   << QStringLiteral("%1 bytes, keys %2,... (25 keys)")
                                          .arg(many.size())
                                          .arg(first.join(','));
    }

    void bodySummary()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, summary);
        QCOMPARE(VRedaction::summary(body), summary);
    }

    // Success is a numeric Code equal to 0 and nothing else, so a reply without a Code has failed.
    void isSuccess_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("success");
        QTest::newRow("empty") << "{}" << false;
        QTest::newRow("zero") << R"({"Code":0,"Data":{}})" << true;
        QTest::newRow("zero as fraction form") << R"({"Code":0.0})" << true;
        QTest::newRow("error code") << R"({"Code":2001})" << false;
        QTest::newRow("negative") << R"({"Code":-1})" << false;
        // QJsonValue::toInt() gives 0 for null, text, false, arrays and fractions alike, so a
        // plain toInt() == 0 would take such rows for success. The type has to be checked too.
        QTest::newRow("null") << R"({"Code":null})" << false;
        QTest::newRow("no code") << R"({"Error":"boom"})" << false;
        QTest::newRow("text 1") << R"({"Code":"1"})" << false;
        QTest::newRow("text 0") << R"({"Code":"0"})" << false;
        QTest::newRow("boolean") << R"({"Code":false})" << false;
        QTest::newRow("array") << R"({"Code":[]})" << false;
        QTest::newRow("fraction") << R"({"Code":0.5})" << false;
        // This is 2 to the power 32, whose low 32 bits are all zero: cut down to an int it would
        // look like success.
        QTest::newRow("beyond 32 bits") << R"({"Code":4294967296})" << false;
    }

    void isSuccess()
    {
        QFETCH(QString, reply);
        QFETCH(bool, success);
        QCOMPARE(VUtils::isSuccess(VUtils::toJsonObject(reply)), success);
    }

    // A successful reply is searched in steps: take Data if it is an object, else the reply
    // itself, then the first entry of its Rows if that is an array. Without such an array the
    // object reached is the row.
    void getFirstRow_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("row");
        QTest::newRow("data record") << R"({"Code":0,"Data":{"Id":"7","N":1}})"
                                     << R"({"Id":"7","N":1})";
        QTest::newRow("rows") << R"({"Code":0,"Data":{"Rows":[{"Id":"1"},{"Id":"2"}],"Total":2}})"
                              << R"({"Id":"1"})";
        QTest::newRow("rows empty") << R"({"Code":0,"Data":{"Rows":[]}})"
                                    << "";
        // The 3 is no object, so the result is empty; the search does not go on to the second
        // entry.
        QTest::newRow("first row a number") << R"({"Code":0,"Data":{"Rows":[3,{"Id":"1"}]}})"
                                            << "";
        // Rows is only text here, so it counts as an ordinary field and Data is the row.
        QTest::newRow("rows not an array") << R"({"Code":0,"Data":{"Rows":"x"}})"
                                           << R"({"Rows":"x"})";
        QTest::newRow("data array") << R"({"Code":0,"Data":[1]})"
                                    << R"({"Code":0,"Data":[1]})";
        QTest::newRow("no data") << R"({"Code":0})"
                                 << R"({"Code":0})";
        QTest::newRow("rows at top") << R"({"Code":0,"Rows":[{"A":1}]})"
                                     << R"({"A":1})";
        // Data is present but the Code is not 0, so none of it is handed out.
        QTest::newRow("failed") << R"({"Code":3,"Data":{"Id":"7"}})"
                                << "";
        QTest::newRow("no code") << R"({"Data":{"Id":"7"}})"
                                 << "";
    }

    void getFirstRow()
    {
        QFETCH(QString, reply);
        QFETCH(QString, row);
        const QJsonObject in = VUtils::toJsonObject(reply);
        const QJsonObject before = in;
        // An empty expected text turns into an empty object, which is what getFirstRow returns
        // when there is no row.
        QCOMPARE(VUtils::getFirstRow(in), VUtils::toJsonObject(row));
        QCOMPARE(in, before);
    }

    // The number is milliseconds since the start of 1970 in UTC, so one second before it is -1000.
    void dateTokens_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("token");
        QTest::newRow("2020") << QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)
                              << "@Date@1577836800000";
        QTest::newRow("before epoch")
            << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC) << "@Date@-1000";
        QTest::newRow("millis") << QDateTime::fromMSecsSinceEpoch(1234567890123, Qt::UTC)
                                << "@Date@1234567890123";
    }

    void dateTokens()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, token);
        QCOMPARE(VUtils::dateTimeToJson(when), token);
        const QDateTime back = VUtils::jsonToDateTime(token);
        // The date comes back in local time, so the instants are compared, not the clock readings.
        QCOMPARE(back.toMSecsSinceEpoch(), when.toMSecsSinceEpoch());
        QCOMPARE(back.timeSpec(), Qt::LocalTime);
        QVERIFY(!VUtils::isNullJsonDate(token));
    }

    void nullDateIsWrittenAsNoDate()
    {
        QCOMPARE(VUtils::dateTimeToJson(QDateTime()), QString("@Date@0"));
        // There is no 30 February, so this date is invalid and is written like a null one.
        QCOMPARE(VUtils::dateTimeToJson(QDateTime(QDate(2020, 2, 30), QTime(1, 0))),
                 QString("@Date@0"));
        QVERIFY(VUtils::isNullJsonDate(VUtils::dateTimeToJson(QDateTime())));
    }

    void badTokens_data()
    {
        QTest::addColumn<QString>("token");
        // 0 is kept for "no date", so the first instant of 1970 cannot be carried by a token.
        QTest::newRow("null date") << "@Date@0";
        QTest::newRow("bare prefix") << "@Date@";
        QTest::newRow("letters") << "@Date@12a";
        QTest::newRow("lower-case prefix") << "@date@5";
        QTest::newRow("plain date") << "2020-01-01";
        QTest::newRow("minus only") << "@Date@-";
        // QString's own number parsing accepts a leading plus or space, so the digits need a
        // stricter check.
        QTest::newRow("plus sign") << "@Date@+5";
        QTest::newRow("space") << "@Date@ 5";
        // Twenty digits exceed a signed 64-bit number and must be refused, not wrapped.
        QTest::newRow("overflow") << "@Date@99999999999999999999";
        QTest::newRow("empty") << "";
    }

    void badTokens()
    {
        QFETCH(QString, token);
        QVERIFY(VUtils::jsonToDateTime(token).isNull());
        QCOMPARE(VUtils::formatJsonDate(token, "yyyy"), QString());
    }

    void formatAndNullDates()
    {
        // Written from local time and formatted in local time, so the expected texts hold in
        // whatever time zone the test runs.
        const QDateTime local(QDate(2021, 6, 5), QTime(14, 30), Qt::LocalTime);
        const QString token = VUtils::dateTimeToJson(local);
        QCOMPARE(VUtils::formatJsonDate(token, QString()), QString("2021-06-05"));
        QCOMPARE(VUtils::formatJsonDate(token, "HH:mm"), QString("14:30"));
        // Only the exact text "@Date@0" is the null token; a second zero or a leading space makes
        // it something else.
        QVERIFY(!VUtils::isNullJsonDate("@Date@00"));
        QVERIFY(!VUtils::isNullJsonDate(" @Date@0"));
        QVERIFY(VUtils::isNullDateTime(QDateTime()));
        // The whole first day of 1970 counts as no date, whatever the hour.
        QVERIFY(VUtils::isNullDateTime(QDateTime(QDate(1970, 1, 1), QTime(12, 0), Qt::LocalTime)));
        QVERIFY(!VUtils::isNullDateTime(local));
    }

    void uuid()
    {
        const QString a = VUtils::createUuid();
        // Lower-case hex digits without the braces that QUuid::toString() adds by default.
        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(a)
                    .hasMatch());
        QVERIFY(a != VUtils::createUuid());
    }
};

QTEST_APPLESS_MAIN(TestUtilsJson)
#include "tst_utils_json.moc"
