/*
 * Checks how two protocol layers turn bytes into packets and back: the eio frames first, then the
 * proto packets carried inside them. Each table-driven test pairs a _data function, which lists
 * rows, with a test that Qt Test runs once per row. The proto encoding tests feed their output
 * into a fresh Decoder, so a change made to one direction alone shows up here. The Decoder keeps
 * state between calls: a text that announces attachments leaves it pending until the binary
 * messages have followed, so the order of feedText and feedBinary calls matters.
 */
#include <QtTest>

#include <cmath>

#include "sio/Packet.h"

using sio::Message;
using sio::Protocol;
namespace proto = sio::proto;
namespace eio = sio::eio;

// Lets a Protocol travel in a QVariant, which is how a data column hands it to QFETCH; without
// this the column of that type would not compile.
Q_DECLARE_METATYPE(sio::Protocol)

// Frame parsing and encoding of the two protocol layers.
class TestSioPacket : public QObject
{
    Q_OBJECT

private slots:
    void engineFrames_data();
    void engineFrames();
    void engineEncode();
    void socketFrames_data();
    void socketFrames();
    void socketEncode_data();
    void socketEncode();
    void attachmentsAcrossMessages();
    void binaryRoundTrip();
};

// Rows for engineFrames. A text frame is one type digit followed by its data, while a binary frame
// has a type byte in version 3 only. In rows that are not valid, type and data are fillers, since
// the test returns before it compares them.
void TestSioPacket::engineFrames_data()
{
    QTest::addColumn<Protocol>("protocol");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("binary");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");

    const auto v3 = Protocol::EngineIO3;
    const auto v4 = Protocol::EngineIO4;
    QTest::newRow("open") << v4 << QByteArray("0{\"sid\":\"a\"}") << false << true << 0
                          << QByteArray("{\"sid\":\"a\"}");
    QTest::newRow("close") << v3 << QByteArray("1") << false << true << 1 << QByteArray();
    QTest::newRow("ping probe") << v4 << QByteArray("2probe") << false << true << 2
                                << QByteArray("probe");
    QTest::newRow("pong") << v3 << QByteArray("3") << false << true << 3 << QByteArray();
    // Only the first digit belongs to this layer: 42["a"] gives type 4 and the data 2["a"], whose
    // own leading 2 is the type for the layer above.
    QTest::newRow("message") << v3 << QByteArray("42[\"a\"]") << false << true << 4
                             << QByteArray("2[\"a\"]");
    QTest::newRow("noop") << v4 << QByteArray("6") << false << true << 6 << QByteArray();
    QTest::newRow("empty") << v4 << QByteArray() << false << false << 0 << QByteArray();
    // Being a digit is not enough: 6 is still accepted above, 7 is refused.
    QTest::newRow("unknown type") << v4 << QByteArray("7") << false << false << 0 << QByteArray();
    QTest::newRow("letter") << v3 << QByteArray("x1") << false << false << 0 << QByteArray();
    // Version 4 has no type byte on binary frames, so both bytes are data and the type is reported
    // as 4, a message.
    QTest::newRow("binary v4 bare")
        << v4 << QByteArray("\x01\x02", 2) << true << true << 4 << QByteArray("\x01\x02", 2);
    // Version 3 puts the type in front as the raw byte 0x04, not the character '4': three bytes
    // in, two bytes of data out.
    QTest::newRow("binary v3 typed")
        << v3 << QByteArray("\x04\x01\x02", 3) << true << true << 4 << QByteArray("\x01\x02", 2);
    QTest::newRow("binary v3 wrong type")
        << v3 << QByteArray("\x09\x01", 2) << true << false << 0 << QByteArray();
    // The same empty frame has no type byte to read, so version 3 cannot accept it.
    QTest::newRow("binary v3 empty") << v3 << QByteArray() << true << false << 0 << QByteArray();
}

// Decodes one row and compares every field of the result. Validity comes first because decode
// gives an optional: reading the packet of a refused frame would be undefined behaviour.
void TestSioPacket::engineFrames()
{
    QFETCH(Protocol, protocol);
    QFETCH(QByteArray, frame);
    QFETCH(bool, binary);
    QFETCH(bool, valid);
    QFETCH(int, type);
    QFETCH(QByteArray, data);

    auto packet = eio::decode(frame.toStdString(), binary, protocol);
    QCOMPARE(packet.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(static_cast<int>(packet->type), type);
    QCOMPARE(QByteArray::fromStdString(packet->data), data);
    QCOMPARE(packet->binary, binary);
}

// Encodes one binary packet for both versions: 00 ff becomes 04 00 ff in version 3 and stays 00 ff
// in version 4. A text packet without data shrinks to its type digit.
void TestSioPacket::engineEncode()
{
    eio::Packet bin;
    bin.type = eio::Type::Message;
    bin.binary = true;
    // The length is given because the data starts with a zero byte; built from the literal alone,
    // the string would end there and be empty.
    bin.data = std::string("\x00\xff", 2);
    QCOMPARE(eio::encode(bin, Protocol::EngineIO3), std::string("\x04\x00\xff", 3));
    QCOMPARE(eio::encode(bin, Protocol::EngineIO4), std::string("\x00\xff", 2));
    eio::Packet ping;
    ping.type = eio::Type::Ping;
    QCOMPARE(eio::encode(ping, Protocol::EngineIO3), std::string("2"));
}

// Rows for socketFrames. A text is a type digit, for binary types a count and a dash, then an
// optional namespace, an optional id and optional JSON. What is left out reads as namespace "/",
// id -1 and JSON null. The columns after result are compared only where the result is ok.
void TestSioPacket::socketFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("result");  // Decoder::Result
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("nsp");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QByteArray>("json");

    const int ok = int(proto::Decoder::Result::Packet);
    const int bad = int(proto::Decoder::Result::Malformed);
    const int pending = int(proto::Decoder::Result::Pending);
    QTest::newRow("connect v2") << QByteArray("0") << ok << 0 << QByteArray("/") << -1ll
                                << QByteArray("null");
    QTest::newRow("connect v4 sid") << QByteArray("0{\"sid\":\"x\"}") << ok << 0 << QByteArray("/")
                                    << -1ll << QByteArray("{\"sid\":\"x\"}");
    QTest::newRow("connect nsp") << QByteArray("0/admin,") << ok << 0 << QByteArray("/admin")
                                 << -1ll << QByteArray("null");
    // The comma that ends a namespace may be missing when nothing follows it.
    QTest::newRow("connect nsp no comma")
        << QByteArray("0/admin") << ok << 0 << QByteArray("/admin") << -1ll << QByteArray("null");
    QTest::newRow("disconnect") << QByteArray("1") << ok << 1 << QByteArray("/") << -1ll
                                << QByteArray("null");
    QTest::newRow("event") << QByteArray("2[\"hi\",{\"a\":1}]") << ok << 2 << QByteArray("/")
                           << -1ll << QByteArray("[\"hi\",{\"a\":1}]");
    // The digits between the type and the bracket are the id: 212[ is type 2 with id 12.
    QTest::newRow("event ack id") << QByteArray("212[\"hi\"]") << ok << 2 << QByteArray("/") << 12ll
                                  << QByteArray("[\"hi\"]");
    QTest::newRow("event nsp id") << QByteArray("2/chat,7[\"m\",\"t\"]") << ok << 2
                                  << QByteArray("/chat") << 7ll << QByteArray("[\"m\",\"t\"]");
    QTest::newRow("ack") << QByteArray("35[true,2.5]") << ok << 3 << QByteArray("/") << 5ll
                         << QByteArray("[true,2.5]");
    // An id of 0 is a real one, which is why -1 and not 0 stands for no id.
    QTest::newRow("ack empty") << QByteArray("30[]") << ok << 3 << QByteArray("/") << 0ll
                               << QByteArray("[]");
    QTest::newRow("error v2 text")
        << QByteArray("4\"nope\"") << ok << 4 << QByteArray("/") << -1ll << QByteArray("\"nope\"");
    QTest::newRow("connect error v4")
        << QByteArray("4{\"message\":\"no\"}") << ok << 4 << QByteArray("/") << -1ll
        << QByteArray("{\"message\":\"no\"}");
    // The count 1 before the dash makes the decoder wait for one attachment, so the text alone is
    // not yet a packet.
    QTest::newRow("binary event") << QByteArray("51-[\"b\",{\"_placeholder\":true,\"num\":0}]")
                                  << pending << 5 << QByteArray("/") << -1ll << QByteArray();
    QTest::newRow("utf8") << QByteArray("2[\"e\",\"\xc3\xa4\xe2\x82\xac\"]") << ok << 2
                          << QByteArray("/") << -1ll
                          << QByteArray("[\"e\",\"\xc3\xa4\xe2\x82\xac\"]");
    QTest::newRow("empty") << QByteArray() << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("unknown type") << QByteArray("7[]") << bad << 0 << QByteArray() << -1ll
                                  << QByteArray();
    QTest::newRow("broken json") << QByteArray("2[\"a\",") << bad << 0 << QByteArray() << -1ll
                                 << QByteArray();
    // The JSON value must end the text; even one character after it spoils the packet.
    QTest::newRow("trailing garbage")
        << QByteArray("2[\"a\"]x") << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("event not array")
        << QByteArray("2{\"a\":1}") << bad << 0 << QByteArray() << -1ll << QByteArray();
    // An event needs a string as its first element, its name: the empty array here and the number
    // in the next row both fail that.
    QTest::newRow("event empty array")
        << QByteArray("2[]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("event name number")
        << QByteArray("2[1]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("ack without id")
        << QByteArray("3[1]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    // A connect may carry an object or nothing, but not an array.
    QTest::newRow("connect payload array")
        << QByteArray("0[1]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("binary count missing")
        << QByteArray("5-[\"b\"]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    QTest::newRow("binary no dash")
        << QByteArray("51[\"b\"]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    // Refused on the text itself, instead of waiting for 9999 attachments.
    QTest::newRow("binary too many")
        << QByteArray("59999-[\"b\"]") << bad << 0 << QByteArray() << -1ll << QByteArray();
    // The id here is 1234567890123456789, which a qint64 could still hold; it is refused all the
    // same, so the decoder's limit on ids is tighter than this column's type.
    QTest::newRow("id overflow") << QByteArray("21234567890123456789[\"a\"]") << bad << 0
                                 << QByteArray() << -1ll << QByteArray();
    // The byte 0xff occurs nowhere in valid UTF-8.
    QTest::newRow("invalid utf8") << QByteArray("2[\"a\",\"\xff\"]") << bad << 0 << QByteArray()
                                  << -1ll << QByteArray();
    // The brackets balance, so this is well-formed JSON; 200 nested arrays are refused for their
    // depth.
    QTest::newRow("deep nesting") << QByteArray("2[\"a\"," + QByteArray(200, '[') +
                                                QByteArray(200, ']') + "]")
                                  << bad << 0 << QByteArray() << -1ll << QByteArray();
}

// Feeds one text to a fresh decoder and writes the parsed data out again with toJson, so the json
// column has to be in the compact form that toJson produces.
void TestSioPacket::socketFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, result);
    QFETCH(int, type);
    QFETCH(QByteArray, nsp);
    QFETCH(qint64, id);
    QFETCH(QByteArray, json);

    proto::Decoder decoder;
    QCOMPARE(int(decoder.feedText(frame.toStdString())), result);
    // Only a finished packet is looked at; pending and malformed rows are done once the result
    // matches.
    if (result != int(proto::Decoder::Result::Packet))
        return;
    const proto::Packet& p = decoder.packet();
    QCOMPARE(int(p.type), type);
    QCOMPARE(QByteArray::fromStdString(p.nsp), nsp);
    QCOMPARE(qint64(p.id), id);
    QCOMPARE(QByteArray::fromStdString(p.data.toJson()), json);
}

// Rows for socketEncode. withData picks the fixed array built there; without it the data keeps its
// default and no JSON is written, so type 0 in "/" encodes to "0" alone.
void TestSioPacket::socketEncode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("nsp");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("connect") << 0 << QByteArray("/") << -1ll << false << QByteArray("0");
    // The encoder writes the comma even when nothing follows the namespace, though the decoder
    // takes both forms.
    QTest::newRow("connect nsp") << 0 << QByteArray("/admin") << -1ll << false
                                 << QByteArray("0/admin,");
    QTest::newRow("disconnect") << 1 << QByteArray("/") << -1ll << false << QByteArray("1");
    QTest::newRow("event") << 2 << QByteArray("/") << -1ll << true
                           << QByteArray("2[\"e\",{\"k\":\"v\",\"n\":3}]");
    QTest::newRow("event ack nsp")
        << 2 << QByteArray("/x") << 9ll << true << QByteArray("2/x,9[\"e\",{\"k\":\"v\",\"n\":3}]");
    QTest::newRow("ack") << 3 << QByteArray("/") << 4ll << true
                         << QByteArray("34[\"e\",{\"k\":\"v\",\"n\":3}]");
}

// Encodes one row, compares the text, then decodes that text and compares field by field. No row
// holds a binary value, so there must be no attachments and one feedText completes the packet.
void TestSioPacket::socketEncode()
{
    QFETCH(int, type);
    QFETCH(QByteArray, nsp);
    QFETCH(qint64, id);
    QFETCH(bool, withData);
    QFETCH(QByteArray, text);

    proto::Packet p;
    p.type = proto::Type(type);
    p.nsp = nsp.toStdString();
    p.id = id;
    if (withData) {
        p.data = Message::array(
            {Message::string("e"),
             Message::object({{"k", Message::string("v")}, {"n", Message::integer(3)}})});
    }
    const proto::Encoded e = proto::encode(p);
    QCOMPARE(QByteArray::fromStdString(e.text), text);
    QVERIFY(e.attachments.empty());

    // What is encoded decodes to the same packet.
    proto::Decoder decoder;
    QCOMPARE(decoder.feedText(e.text), proto::Decoder::Result::Packet);
    QCOMPARE(decoder.packet().type, p.type);
    QCOMPARE(decoder.packet().nsp, p.nsp);
    QCOMPARE(qint64(decoder.packet().id), qint64(p.id));
    // For rows without data this also checks that a default Message equals what the decoder gives
    // for absent JSON.
    QVERIFY(decoder.packet().data == p.data);
}

// Takes one Decoder through several packets in a row, so each step starts from the state the step
// before left behind.
void TestSioPacket::attachmentsAcrossMessages()
{
    proto::Decoder decoder;
    // 62-3 reads as type 6, two attachments, id 3. The placeholders pick attachments by num and
    // not by position, so element 0 gets the second binary message and element 1 the first.
    QCOMPARE(decoder.feedText("62-3[{\"_placeholder\":true,\"num\":1},"
                              "{\"_placeholder\":true,\"num\":0}]"),
             proto::Decoder::Result::Pending);
    QVERIFY(decoder.waitingForAttachments());
    QCOMPARE(decoder.feedBinary("first"), proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedBinary(std::string("sec\0nd", 6)), proto::Decoder::Result::Packet);
    const proto::Packet& p = decoder.packet();
    QCOMPARE(p.type, proto::Type::BinaryAck);
    QCOMPARE(qint64(p.id), 3ll);
    QCOMPARE(p.data.items().size(), size_t(2));
    QVERIFY(p.data.items()[0] == Message::binary(std::string("sec\0nd", 6)));
    QVERIFY(p.data.items()[1] == Message::binary("first"));

    // A binary message nobody announced, and a placeholder out of range.
    QCOMPARE(decoder.feedBinary("stray"), proto::Decoder::Result::Malformed);
    // With one attachment the only valid num is 0. The text is still accepted, and the wrong num 1
    // is found once the attachment has arrived.
    QCOMPARE(decoder.feedText("51-[\"b\",{\"_placeholder\":true,\"num\":1}]"),
             proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedBinary("x"), proto::Decoder::Result::Malformed);
    // A refused packet must leave nothing to wait for, or the next binary message would be counted
    // towards it.
    QVERIFY(!decoder.waitingForAttachments());

    // A text packet in the middle gives up the unfinished one and still counts.
    QCOMPARE(decoder.feedText("52-[\"b\",{\"_placeholder\":true,\"num\":0}]"),
             proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedBinary("x"), proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedText("2[\"plain\"]"), proto::Decoder::Result::Packet);
    QCOMPARE(decoder.packet().data.items()[0].text(), std::string("plain"));
    // This would have been the second attachment of the abandoned packet; as nothing waits for it
    // any more, it is refused.
    QCOMPARE(decoder.feedBinary("y"), proto::Decoder::Result::Malformed);
}

// Sends two binary values through encode and back. The packet goes in as Event but is written with
// type 5 and read as BinaryEvent, so the type is not compared with that of p. Namespace and id
// keep their defaults, which add nothing to the text.
void TestSioPacket::binaryRoundTrip()
{
    proto::Packet p;
    p.type = proto::Type::Event;
    p.data = Message::array({Message::string("file"),
                             Message::object({{"name", Message::string("a.bin")},
                                              {"body", Message::binary(std::string("\0\1\2", 3))}}),
                             Message::binary("tail")});
    const proto::Encoded e = proto::encode(p);
    // Attachments are numbered in the order the data is walked: body, inside the object, becomes 0
    // and the later tail becomes 1.
    QCOMPARE(QByteArray::fromStdString(e.text),
             QByteArray("52-[\"file\",{\"name\":\"a.bin\",\"body\":{\"_placeholder\":true,"
                        "\"num\":0}},{\"_placeholder\":true,\"num\":1}]"));
    QCOMPARE(e.attachments.size(), size_t(2));
    // JSON has no way to write NaN, so it comes out as null.
    QCOMPARE(Message::array({Message::number(std::nan("")), Message::number(0.5)}).toJson(),
             std::string("[null,0.5]"));

    proto::Decoder decoder;
    // The attachments follow in the order encode listed them; the first leaves the packet pending
    // and the second completes it.
    QCOMPARE(decoder.feedText(e.text), proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedBinary(e.attachments[0]), proto::Decoder::Result::Pending);
    QCOMPARE(decoder.feedBinary(e.attachments[1]), proto::Decoder::Result::Packet);
    QCOMPARE(decoder.packet().type, proto::Type::BinaryEvent);
    QVERIFY(decoder.packet().data == p.data);
}

// Runs the tests without an application object, as none of them needs an event loop.
QTEST_APPLESS_MAIN(TestSioPacket)
#include "tst_siopacket.moc"
