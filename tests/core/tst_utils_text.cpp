/*
 * Checks text, pinyin and error-code helpers of VUtils with tables of input and expected output. A
 * slot whose name ends in _data fills the table, and Qt Test runs the slot of the same name once
 * for each row, fetching the columns by name. The comparison results are reduced to their sign,
 * and the insert position is also checked by carrying out the move it describes. The slots share
 * no state, so they can run alone or in a different order.
 */
#include <QObject>
#include <QtTest>

#include "VUtils.h"

namespace {
struct Item : QObject
{
    explicit Item(int r) : rank(r) {}
    int rank;
};
// The sign of the difference gives the order. The ranks in the table are small, so the subtraction
// stays within int.
int byRank(Item* a, Item* b)
{
    return a->rank - b->rank;
}
// The tests fix the direction of a comparison but not its size, so results are brought down to -1,
// 0 or 1 before they are compared.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
}  // namespace

class TestUtilsText : public QObject
{
    Q_OBJECT
private slots:
    void sortedInsert_data()
    {
        QTest::addColumn<QList<int>>("ranks");  // list as it is (object may be out of place)
        QTest::addColumn<int>("objectAt");      // -1: the object is not in the list
        QTest::addColumn<int>("objectRank");
        QTest::addColumn<int>("index");
        QTest::newRow("empty") << QList<int>{} << -1 << 5 << 0;
        QTest::newRow("append") << QList<int>{1, 2, 3} << -1 << 9 << 3;
        QTest::newRow("front") << QList<int>{1, 2, 3} << -1 << 0 << 0;
        QTest::newRow("already in place") << QList<int>{1, 2, 3, 4} << 2 << 3 << 2;
        // The index counts positions as if the object had been taken out first: without the 9 the
        // list is 2, 3, 4, so 9 belongs at 3, not at 4.
        QTest::newRow("first now last") << QList<int>{9, 2, 3, 4} << 0 << 9 << 3;
        QTest::newRow("index 3 belongs at 1") << QList<int>{1, 3, 5, 2, 7} << 3 << 2 << 1;
        // An equal rank ends the search, so a new 4 goes to index 1, in front of both existing
        // fours.
        QTest::newRow("equal stops the scan") << QList<int>{1, 4, 4, 6} << -1 << 4 << 1;
        QTest::newRow("only element") << QList<int>{5} << 0 << 5 << 0;
    }

    void sortedInsert()
    {
        QFETCH(QList<int>, ranks);
        QFETCH(int, objectAt);
        QFETCH(int, objectRank);
        QFETCH(int, index);
        QList<Item*> list;
        for (int r : ranks)
            list << new Item(r);
        // This object stays on the stack and is not put in the list, so qDeleteAll below must not
        // and does not reach it.
        Item outside(objectRank);
        Item* object = objectAt < 0 ? &outside : list.at(objectAt);
        object->rank = objectRank;
        QCOMPARE(VUtils::getSortedInsertIndex(list, object, byRank), index);
        if (objectAt >= 0) {  // the move lands the object in order
            // QList::move takes the item out and then inserts it, which matches how the index is
            // counted. For 1, 3, 5, 2, 7 the call move(3, 1) gives 1, 2, 3, 5, 7.
            list.move(objectAt, index);
            for (int i = 1; i < list.size(); ++i)
                QVERIFY(list.at(i - 1)->rank <= list.at(i)->rank);
        }
        qDeleteAll(list);
    }

    void compareByPinyin_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("punctuation first") << "!abc"
                                           << "abc" << -1;
        QTest::newRow("latin before chinese") << "abc"
                                              << "张三" << -1;
        QTest::newRow("ZS after LS") << "张三"
                                     << "李四" << 1;
        QTest::newRow("case") << "Tom"
                              << "tom" << 0;
        // Digits compare one character at a time: '1' comes before '9', so "10" sorts before "9".
        QTest::newRow("digits as characters") << "10"
                                              << "9" << -1;
        QTest::newRow("tails decide") << "a张"
                                      << "a李" << 1;
        QTest::newRow("latin tails") << "张三a"
                                     << "张三b" << -1;
        QTest::newRow("empty before latin") << ""
                                            << "abc" << -1;
        QTest::newRow("empty before chinese") << ""
                                              << "张三" << -1;
        // Both names reduce to the initials ZS, so different texts can compare as equal.
        QTest::newRow("same initials") << "张三"
                                       << "赵四" << 0;
        QTest::newRow("equal punctuation") << "!a"
                                           << "!a" << 0;
        QTest::newRow("bare punctuation first") << "!"
                                                << "!a" << -1;
        QTest::newRow("after punctuation") << "!b"
                                           << "!a" << 1;
        QTest::newRow("full-width punctuation") << "【x】"
                                                << "abc" << -1;
        // '%' does not get the early place that '!' has, so this text sorts after the one with
        // punctuation.
        QTest::newRow("percent is no punctuation") << "%a"
                                                   << "!a" << 1;
        QTest::newRow("both empty") << ""
                                    << "" << 0;
    }

    void compareByPinyin()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(sign(VUtils::compareByPinyin(a, b)), order);
        // Swapping the arguments must flip the sign; a sort with a comparison that breaks this
        // rule has no defined order.
        QCOMPARE(sign(VUtils::compareByPinyin(b, a)), -order);
    }

    void pinyinInitials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("initials");
        QTest::newRow("name") << "张三"
                              << "ZS";
        QTest::newRow("no chinese unchanged") << "abc"
                                              << "abc";
        // The space and the hyphen are dropped and the Latin letter becomes upper case. Without a
        // Chinese character, as in the row above, the text comes back untouched.
        QTest::newRow("mixed") << "王 a-1"
                               << "WA1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("brackets only") << "（）"
                                       << "（）";
        QTest::newRow("sample rows") << "一丁七万三王李张陈刘黄周徐吕曾文"
                                     << "YDQWSWLZCLHZXLCW";
        // Both ends of the table are covered, U+4E00 and U+9FA5; an index that is off by one would
        // show here or in the next row.
        QTest::newRow("range ends") << QString(QChar(0x4E00)) + QChar(0x9FA5) << "YY";
        QTest::newRow("outside the range dropped")
            << QString("李") + QChar(0x9FA6) + QChar(0x4DFF) << "L";
    }

    void pinyinInitials()
    {
        QFETCH(QString, text);
        QFETCH(QString, initials);
        QCOMPARE(VUtils::toPinyinInitials(text), initials);
    }

    void pinyinTable()
    {
        // One initial per code point, both ends included: 40869 - 19968 + 1 = 20902 entries.
        QCOMPARE(VUtils::pinyinInitialTable.size(), 0x9FA5 - 0x4E00 + 1);
        for (const QChar c : VUtils::pinyinInitialTable) {
            QVERIFY(c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
            QVERIFY(c != QLatin1Char('I') && c != QLatin1Char('V'));
        }
    }

    void truncateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("result");
        QTest::newRow("chinese") << "张三李四" << 4 << "张三";
        QTest::newRow("mixed") << "ab张c" << 4 << "ab张";
        // A Chinese character weighs 2 against the limit. After "a" one unit is left, so the
        // character is dropped whole and not split.
        QTest::newRow("half a character") << "a张" << 2 << "a";
        QTest::newRow("fits") << "abcd" << 4 << "abcd";
        QTest::newRow("zero") << "abc" << 0 << "";
        QTest::newRow("negative") << "abc" << -1 << "";
        QTest::newRow("empty") << "" << 3 << "";
    }

    void truncateText()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, result);
        QCOMPARE(VUtils::truncateText(text, limit), result);
    }

    void local8BitLength()
    {
        QCOMPARE(VUtils::getLocal8BitLength("abc"), 3);
        QCOMPARE(VUtils::getLocal8BitLength(QString()), 0);
        // The byte count depends on the local encoding of the machine, so the expected value is
        // computed here and not written as a number.
        QCOMPARE(VUtils::getLocal8BitLength("张三"), QString("张三").toLocal8Bit().size());
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString fallback = "网络异常,消息机制发生了未知错误,请检查您的网络";
        QTest::newRow("6012") << 6012 << "请求超时,请检查您的网络情况";
        QTest::newRow("6208") << 6208 << "其他终端登录帐号被踢,需重新登录";
        QTest::newRow("10020") << 10020 << "消息内容过长,目前最大支持8000字节的消息,请调整消息长度";
        QTest::newRow("80002") << 80002 << "发消息过长,目前支持最大8096个字符";
        QTest::newRow("114005") << 114005
                                << "资源文件(如图片,文件,语音,视频)传输超时,一般是网络问题导致";
        // These codes have no entry of their own: some lie in gaps of the table, while 6000 and
        // 115258 lie just outside its two ends.
        for (int code :
             {6002, 6019, 6020, 6202, 7001, 10022, 20007, 20008, 115000, -1, 0, 115258, 6000})
            QTest::newRow(qPrintable(QString::number(code))) << code << fallback;
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(VUtils::getTXErrorText(code), text);
    }

    void errorTableBounds()
    {
        const QList<int> codes = VUtils::txErrorCodes();
        QCOMPARE(codes.size(), 372);
        QCOMPARE(codes.first(), 6001);
        QCOMPARE(codes.last(), 115257);
        // -1 is not in the table, so it yields the fallback text that no listed code may share.
        const QString fallback = VUtils::getTXErrorText(-1);
        for (int i = 0; i < codes.size(); ++i) {
            if (i > 0)
                QVERIFY(codes.at(i - 1) < codes.at(i));  // the lookup relies on order
            const QString text = VUtils::getTXErrorText(codes.at(i));
            QVERIFY2(!text.isEmpty() && text != fallback, qPrintable(QString::number(codes.at(i))));
        }
        QVERIFY(VUtils::getTXErrorText(40704) != fallback);
    }
};

QTEST_APPLESS_MAIN(TestUtilsText)
#include "tst_utils_text.moc"
