// The data dictionary: filling from server rows and the look-ups the views
// and the project entity use.
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "VDictionary.h"

namespace {
// Always sets all three keys; rows that must lack a key are written out inline in lookups_data().
QJsonObject row(const QString& title, int value, const QString& name)
{
    return QJsonObject{{"GroupTitle", title}, {"Value", value}, {"Name", name}};
}
// Wraps the rows in the object shape that fill() reads, with the array under "Rows".
QJsonObject data(const QJsonArray& rows)
{
    return QJsonObject{{"Rows", rows}};
}
}  // namespace

// lookups() runs once per table row on a new dictionary, while fillReplacesEverything() loads one
// dictionary three times to check what survives a reload.
class TestDictionary : public QObject
{
    Q_OBJECT
private slots:
    void lookups_data();
    void lookups();
    void fillReplacesEverything();
};

// One title is used for all four look-ups; code feeds getGroupName() and getValidValue(), name
// feeds getGroupValue(). An empty string or 0 is the expected answer when nothing matches.
void TestDictionary::lookups_data()
{
    QTest::addColumn<QJsonArray>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");       // getGroup(title)
    QTest::addColumn<QString>("nameOfCode");  // getGroupName(title, code)
    QTest::addColumn<int>("codeOfName");      // getGroupValue(title, name)
    QTest::addColumn<int>("validCode");       // getValidValue(title, code)

    // The empty array makes lookups() skip fill(), so this row covers a dictionary that was never
    // loaded.
    QTest::newRow("nothing loaded") << QJsonArray() << "项目状态" << 1 << "x"
                                    << ""
                                    << "" << 0 << 0;
    // Title A arrives as code 2, then 1, with a B row between them. The group must list 1 before 2
    // and leave out B's "y".
    QTest::newRow("rows of one title apart end in one group, by code")
        << QJsonArray{row("A", 2, "x"), row("B", 1, "y"), row("A", 1, "z")} << "A" << 2 << "z"
        << R"({"Rows":[{"text":"z","value":1},{"text":"x","value":2}]})"
        << "x" << 1 << 2;
    // Code 4 is not among 3, 5 and 9, so getGroupName() gives nothing and getValidValue() falls
    // back to 3, although 9 was loaded first.
    QTest::newRow("a missing code becomes the smallest")
        << QJsonArray{row("G", 9, "c"), row("G", 3, "a"), row("G", 5, "b")} << "G" << 4 << "c"
        << R"({"Rows":[{"text":"a","value":3},{"text":"b","value":5},{"text":"c","value":9}]})"
        << "" << 9 << 3;
    QTest::newRow("a listed code stays")
        << QJsonArray{row("G", 3, "a"), row("G", 5, "b"), row("G", 9, "c")} << "G" << 5 << "b"
        << R"({"Rows":[{"text":"a","value":3},{"text":"b","value":5},{"text":"c","value":9}]})"
        << "b" << 5 << 5;
    // Both entries stay in the group, but looking up "s" gives 2 even though the row with 7 came
    // first.
    QTest::newRow("a shared name gives the smaller code")
        << QJsonArray{row("G", 7, "s"), row("G", 2, "s")} << "G" << 7 << "s"
        << R"({"Rows":[{"text":"s","value":2},{"text":"s","value":7}]})"
        << "s" << 2 << 7;
    // The second row replaces the first under code 1, so "old" can no longer be found and its code
    // is 0.
    QTest::newRow("a repeated code keeps the last name")
        << QJsonArray{row("G", 1, "old"), row("G", 1, "new")} << "G" << 1 << "old"
        << R"({"Rows":[{"text":"new","value":1}]})"
        << "new" << 0 << 1;
    // A missing GroupTitle and an empty one count the same: asking for the empty title finds
    // neither row.
    QTest::newRow("rows without a title are dropped")
        << QJsonArray{QJsonObject{{"Value", 1}, {"Name", "x"}}, row("", 2, "y")} << "" << 1 << "x"
        << ""
        << "" << 0 << 0;
    // Here 0 is a real code as well as the answer for "not found"; only the group text and the
    // name show that the row was stored.
    QTest::newRow("a row without a value has code 0")
        << QJsonArray{QJsonObject{{"GroupTitle", "G"}, {"Name", "zero"}}} << "G" << 0 << "zero"
        << R"({"Rows":[{"text":"zero","value":0}]})"
        << "zero" << 0 << 0;
    QTest::newRow("another title") << QJsonArray{row("G", 1, "a")} << "H" << 1 << "a"
                                   << ""
                                   << "" << 0 << 0;
    // The title asked for has a trailing space, so a look-up that trimmed its argument would fail
    // here.
    QTest::newRow("titles are exact")
        << QJsonArray{row("项目状态", 1, "a")} << "项目状态 " << 1 << "a"
        << ""
        << "" << 0 << 0;
}

void TestDictionary::lookups()
{
    QFETCH(QJsonArray, rows);
    QFETCH(QString, title);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, nameOfCode);
    QFETCH(int, codeOfName);
    QFETCH(int, validCode);

    VDictionary dictionary;
    if (!rows.isEmpty())
        dictionary.fill(data(rows));
    // The group is compared as text, so key order, spacing and entry order all matter.
    QCOMPARE(dictionary.getGroup(title), group);
    QCOMPARE(dictionary.getGroupName(title, code), nameOfCode);
    QCOMPARE(dictionary.getGroupValue(title, name), codeOfName);
    QCOMPARE(dictionary.getValidValue(title, code), validCode);
}

void TestDictionary::fillReplacesEverything()
{
    VDictionary dictionary;
    dictionary.fill(data({row("A", 1, "a"), row("B", 1, "b")}));
    // A group stored by an earlier load is not merged into.
    dictionary.fill(data({row("B", 2, "c")}));
    // QCOMPARE treats a null and an empty QString as equal, so this does not fix which of the two
    // is returned.
    QCOMPARE(dictionary.getGroup("A"), QString());
    QCOMPARE(dictionary.getGroupName("B", 1), QString());
    QCOMPARE(dictionary.getGroupName("B", 2), QStringLiteral("c"));
    // An object without "Rows" still counts as a load and empties the dictionary.
    dictionary.fill(QJsonObject());
    QCOMPARE(dictionary.getGroup("B"), QString());
    QCOMPARE(dictionary.getValidValue("B", 2), 0);
}

QTEST_APPLESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
