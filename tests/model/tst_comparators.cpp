/*
 * Checks the ordering functions of VUtils in the two ways they are used: as three-way comparators
 * that place one item at a time in a sorted list, and as predicates for std::sort. Small tables
 * fix the exact order for chosen keys, and random sets check the algebra that binary search and
 * sorting rely on. The project order depends on a sort mode held in VUtils, so a test sets the
 * mode before it compares, and cleanup() puts back the initial one. List items are raw pointers;
 * the objects belong to the fixture or to the running test.
 */
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "VChatCompareUtils.h"
#include "VChatRoom.h"
#include "VCompanyInfo.h"
#include "VCompareUtils.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VLiveInfo.h"
#include "VMemoInfo.h"
#include "VProjectInfo.h"
#include "VReadingReminder.h"
#include "VSpaceInfo.h"
#include "VUtils.h"

namespace {
// Zero or less gives a null QDateTime, the "no date" case of the tables. Otherwise it is 9:00 on
// that day of March 2024, so d must stay within 1 to 31.
QDateTime day(int d)
{
    return d > 0 ? QDateTime(QDate(2024, 3, d), QTime(9, 0)) : QDateTime();
}

// The sort keys of one test project. The fixture fills it by position, so the order of the fields
// matters.
struct Key
{
    const char* id;
    const char* name;
    int created;  // day of March, 0 for none
    int isTop;
    int state;
    int attention;
    int customerRegistration;
};

// Names and ids pass through UTF-8, so a key may hold non-Latin text.
std::unique_ptr<VProjectInfo> project(const Key& k)
{
    auto p = std::make_unique<VProjectInfo>();
    p->setId(QString::fromUtf8(k.id));
    p->setName(QString::fromUtf8(k.name));
    p->setCreateDate(day(k.created));
    p->setIsTop(k.isTop);
    p->setState(k.state);
    p->setAttention(k.attention);
    p->setCustomerRegistration(k.customerRegistration);
    return p;
}

template <typename T>
QStringList ids(const QList<T*>& list)
{
    QStringList out;
    for (T* item : list)
        out << item->id();
    return out;
}

// Builds a list one insertion at a time, as the facade places a new item.
template <typename T, typename Compare>
QList<T*> insertEach(const QList<T*>& items, Compare compare)
{
    QList<T*> list;
    for (T* item : items)
        list.insert(VUtils::getSortedInsertIndex(list, item, compare), item);
    return list;
}

// Comparators promise only the sign of their result, not its size. Reducing 7 and -3 to 1 and -1
// lets a call be compared with the negated result of the swapped call.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Pairs of field and order as setProjectSortMode() takes them. The random test goes through them
// all; {7, 0} is a field outside 1 to 4, which the table below expects to sort like field 1.
const QList<QPair<int, int>> kModes{{4, -1}, {2, 1}, {2, -1}, {3, 1},
                                    {3, -1}, {1, 0}, {1, -1}, {7, 0}};
}  // namespace

class TestComparators : public QObject
{
    Q_OBJECT

    // p3 gets attention, p2 is pinned; p4 and p5 share a name up to case.
    std::vector<std::unique_ptr<VProjectInfo>> m_projects;
    // Points into m_projects in the order p1 to p5. The projects are held by unique_ptr, so these
    // pointers stay valid when the vector grows.
    QList<VProjectInfo*> m_list;

private slots:
    void initTestCase()
    {
        const Key keys[] = {{"p1", "Beta", 1, 0, 1, 0, 10},
                            {"p2", "alpha", 3, 1, 2, 0, 10},
                            {"p3", "Gamma", 2, 0, 0, 1, 10},
                            {"p4", "Delta", 2, 0, 1, 0, 5},
                            {"p5", "delta", 4, 0, 1, 0, 5}};
        for (const Key& k : keys) {
            m_projects.push_back(project(k));
            m_list << m_projects.back().get();
        }
    }
    // Qt Test runs this after every test function and every data row. The sort mode outlives a
    // single test, so without the reset a later test would run in whatever mode the last row left.
    void cleanup() { VUtils::setProjectSortMode(4, -1); }

    // The two expected columns differ only where p4 and p5 tie on the leading keys and their names
    // match up to case: the comparator and the predicate settle that pair in opposite ways.
    void projectModes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("placed");  // by the three-way comparator
        QTest::addColumn<QString>("sorted");  // by the predicate
        // The pinned p2 comes only fourth here, behind p4 and p5, whose registration is 5 against
        // its 10. In the other modes of this table it comes first.
        QTest::newRow("initial: combined") << 4 << -1 << "p3 p5 p4 p2 p1"
                                           << "p3 p5 p4 p2 p1";
        QTest::newRow("state desc") << 2 << 1 << "p2 p4 p5 p1 p3"
                                    << "p2 p5 p4 p1 p3";
        // p2 stays in front although its state 2 is the highest, so the pin outweighs the
        // direction. After it come p3 with state 0 and then the three projects with state 1,
        // ordered by name.
        QTest::newRow("state asc") << 2 << -1 << "p2 p3 p1 p5 p4"
                                   << "p2 p3 p1 p4 p5";
        QTest::newRow("name desc") << 3 << 1 << "p2 p3 p4 p5 p1"
                                   << "p2 p3 p5 p4 p1";
        QTest::newRow("name asc") << 3 << -1 << "p2 p1 p5 p4 p3"
                                  << "p2 p1 p4 p5 p3";
        // For names, order 0 means the same as -1.
        QTest::newRow("name, order 0 asc") << 3 << 0 << "p2 p1 p5 p4 p3"
                                           << "p2 p1 p4 p5 p3";
        // For dates, 0 means oldest first, while both -1 and 1 mean newest first. p3 and p4 share
        // day 2, and their tie turns round with the direction: p4 p3 here, p3 p4 in the newest
        // rows.
        QTest::newRow("date oldest") << 1 << 0 << "p2 p1 p4 p3 p5"
                                     << "p2 p1 p4 p3 p5";
        QTest::newRow("date newest -1") << 1 << -1 << "p2 p5 p3 p4 p1"
                                        << "p2 p5 p3 p4 p1";
        QTest::newRow("date newest 1") << 1 << 1 << "p2 p5 p3 p4 p1"
                                       << "p2 p5 p3 p4 p1";
        QTest::newRow("field 7 as date") << 7 << 0 << "p2 p1 p4 p3 p5"
                                         << "p2 p1 p4 p3 p5";
        QTest::newRow("combined ignores order") << 4 << 1 << "p3 p5 p4 p2 p1"
                                                << "p3 p5 p4 p2 p1";
    }
    void projectModes()
    {
        QFETCH(int, field);
        QFETCH(int, order);
        QFETCH(QString, placed);
        QFETCH(QString, sorted);
        VUtils::setProjectSortMode(field, order);

        // The same projects are fed in both orders. If two of them compared equal, their places
        // could depend on which came first, so equal results from both runs show that the order is
        // fully decided by the keys.
        QList<VProjectInfo*> forward = m_list;
        QList<VProjectInfo*> backward;
        for (VProjectInfo* p : m_list)
            backward.prepend(p);
        QCOMPARE(ids(insertEach(forward, VUtils::compareProjects)).join(' '), placed);
        QCOMPARE(ids(insertEach(backward, VUtils::compareProjects)).join(' '), placed);

        // std::sort does not keep the order of equal elements, so here too a fixed result needs a
        // predicate that separates every pair.
        std::sort(forward.begin(), forward.end(), VUtils::projectLessThan);
        QCOMPARE(ids(forward).join(' '), sorted);
        std::sort(backward.begin(), backward.end(), VUtils::projectLessThan);
        QCOMPARE(ids(backward).join(' '), sorted);
    }

    // The predicate is a strict weak order and the three-way comparator a
    // consistent one, on random projects whose keys often tie.
    void projectOrderProperties()
    {
        // Small pools make ties frequent: nine projects drawn from six ids always share at least
        // one. The names mix letter case, Chinese, digits, punctuation and the empty string, so
        // that pairs cross between kinds of text.
        const QStringList names{"alpha", "Alpha", "beta", "张三", "章三",  "张",
                                "z",     "!a",    "",     "（x",  "a张三", "2b"};
        const QStringList idPool{"a", "A", "b", "c", "1", "张"};
        // A new seed is drawn on every run. The failure messages that carry it allow the same
        // projects to be built again by putting that number here.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const auto pick = [&random](int n) { return int(random.bounded(n)); };
        for (const auto& mode : kModes) {
            VUtils::setProjectSortMode(mode.first, mode.second);
            for (int round = 0; round < 25; ++round) {
                std::vector<std::unique_ptr<VProjectInfo>> owned;
                QList<VProjectInfo*> set;
                for (int i = 0; i < 9; ++i) {
                    auto p = std::make_unique<VProjectInfo>();
                    p->setId(idPool.at(pick(idPool.size())));
                    p->setName(names.at(pick(names.size())));
                    p->setCreateDate(day(pick(3)));
                    p->setIsTop(pick(2));
                    p->setState(pick(3));
                    p->setAttention(pick(2));
                    p->setCustomerRegistration(pick(2) ? 5 : 10);
                    // The raw pointer must be taken before the move below, which leaves p null.
                    set << p.get();
                    owned.push_back(std::move(p));
                }
                const auto less = VUtils::projectLessThan;
                const auto cmp = VUtils::compareProjects;
                // Each round checks all 9 * 9 * 9 = 729 triples, including those that name one
                // project twice. With 8 modes of 25 rounds that makes 145800 triples.
                for (VProjectInfo* a : set) {
                    QVERIFY2(!less(a, a), qPrintable(QString("seed %1").arg(seed)));
                    QCOMPARE(cmp(a, a), 0);
                    for (VProjectInfo* b : set) {
                        QVERIFY2(!(less(a, b) && less(b, a)),
                                 qPrintable(QString("seed %1").arg(seed)));
                        QCOMPARE(sign(cmp(a, b)), -sign(cmp(b, a)));
                        for (VProjectInfo* c : set) {
                            const QString where = QString("seed %1 mode %2/%3: %4 %5 %6")
                                                      .arg(seed)
                                                      .arg(mode.first)
                                                      .arg(mode.second)
                                                      .arg(a->name(), b->name(), c->name());
                            if (less(a, b) && less(b, c))
                                QVERIFY2(less(a, c), qPrintable(where));
                            // Two projects tie when neither is less than the other. Ties must
                            // carry over as well: if a ties with b and b with c, then a must tie
                            // with c. std::sort has undefined behaviour with a predicate that
                            // breaks this, even if its "less" is transitive.
                            const bool tieAB = !less(a, b) && !less(b, a);
                            const bool tieBC = !less(b, c) && !less(c, b);
                            if (tieAB && tieBC)
                                QVERIFY2(!less(a, c) && !less(c, a), qPrintable(where));
                            if (cmp(a, b) < 0 && cmp(b, c) < 0)
                                QVERIFY2(cmp(a, c) < 0, qPrintable(where));
                        }
                    }
                }
            }
        }
    }

    void companiesAndGroups()
    {
        // c3 leads by its later date. c1 and c2 share day 1, so the name decides, without regard
        // to case: by character code "Beta" would come before "alpha".
        VCompanyInfo c1, c2, c3;
        c1.setId("c1");
        c1.setName("Beta");
        c1.setCreateDate(day(1));
        c2.setId("c2");
        c2.setName("alpha");
        c2.setCreateDate(day(1));
        c3.setId("c3");
        c3.setName("Zeta");
        c3.setCreateDate(day(5));
        QCOMPARE(ids(insertEach(QList<VCompanyInfo*>{&c1, &c2, &c3}, VUtils::compareCompanies)),
                 QStringList({"c3", "c2", "c1"}));

        // By character code 乙 comes before 甲, so the expected g2, g1 holds only for an order by
        // pronunciation. g3 is inserted first and must still end up last.
        VGroupInfo g1, g2, g3;
        g1.setId("g1");
        g1.setName("乙组");
        g1.setCreateDate(day(2));
        g2.setId("g2");
        g2.setName("甲组");
        g2.setCreateDate(day(2));
        g3.setId("g3");
        g3.setName("x");
        QCOMPARE(ids(insertEach(QList<VGroupInfo*>{&g3, &g1, &g2}, VUtils::compareGroups)),
                 QStringList({"g2", "g1", "g3"}));  // jia before yi; no date last
    }

    void peersByName()
    {
        // Friends and a space are mixed in one list through their common base type. By its nick
        // "zhang" f1 would come after bob and carl; its alias "Ann" puts it first.
        VFriendInfo f1, f2, f3;
        f1.setId("f1");
        f1.setNick("zhang");
        f1.setAlias("Ann");  // the alias is the name
        f2.setId("f2");
        f2.setNick("bob");
        f3.setId("f3");
        f3.setNick("李四");
        VSpaceInfo s1;
        s1.setId("s1");
        s1.setName("carl");
        QList<VPeerInfo*> peers{&f3, &s1, &f2, &f1};
        QCOMPARE(ids(insertEach(peers, VUtils::comparePeersByName)),
                 QStringList({"f1", "f2", "s1", "f3"}));
        std::sort(peers.begin(), peers.end(), VUtils::peerLessThanByName);
        QCOMPARE(ids(peers), QStringList({"f1", "f2", "s1", "f3"}));
    }

    void departments_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QList<int>>("placed");
        // Both columns hold item indexes, not positions in the list.
        QTest::newRow("2 0 1") << QList<int>{2, 0, 1} << QList<int>{0, 1, 2};
        // INT_MAX - (-1) does not fit in an int, so a comparator that subtracted the indexes could
        // get the wrong sign. This row needs a real comparison.
        QTest::newRow("far apart")
            << QList<int>{INT_MAX, -1, INT_MIN} << QList<int>{INT_MIN, -1, INT_MAX};
    }
    void departments()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QList<int>, placed);
        std::vector<std::unique_ptr<VDepartment>> owned;
        QList<VDepartment*> items;
        for (int index : indexes) {
            owned.push_back(std::make_unique<VDepartment>());
            owned.back()->setItemIndex(index);
            items << owned.back().get();
        }
        QList<int> result;
        for (VDepartment* d : insertEach(items, VUtils::compareDepartments))
            result << d->itemIndex();
        QCOMPARE(result, placed);
    }

    void chatRooms_data()
    {
        // Each row describes rooms a and b by top mark and day, with the expected sign for a
        // against b: -1 puts a first. The test also swaps the rooms and expects the opposite sign,
        // so no mirrored row is needed.
        QTest::addColumn<int>("topA");
        QTest::addColumn<int>("dayA");
        QTest::addColumn<int>("topB");
        QTest::addColumn<int>("dayB");
        QTest::addColumn<int>("order");
        QTest::newRow("pinned before a newer unpinned") << 1 << 1 << 0 << 9 << -1;
        QTest::newRow("unpinned after an older pinned") << 0 << 9 << 1 << 1 << 1;
        // The top mark counts as a number, not as a flag: 2 goes before 1 although its room is
        // eight days older.
        QTest::newRow("higher top mark first") << 2 << 1 << 1 << 9 << -1;
        QTest::newRow("newer first") << 0 << 5 << 0 << 4 << -1;
        QTest::newRow("older after") << 1 << 4 << 1 << 5 << 1;
        QTest::newRow("no date after any date") << 0 << 0 << 0 << 1 << 1;
        QTest::newRow("equal dates") << 0 << 3 << 0 << 3 << 0;
        QTest::newRow("equal, both without a date") << 1 << 0 << 1 << 0 << 0;
    }
    void chatRooms()
    {
        QFETCH(int, topA);
        QFETCH(int, dayA);
        QFETCH(int, topB);
        QFETCH(int, dayB);
        QFETCH(int, order);
        VChatRoom a, b;
        a.setIsTop(topA);
        a.setLastModifyDate(day(dayA));
        b.setIsTop(topB);
        b.setLastModifyDate(day(dayB));
        QCOMPARE(sign(VUtils::compareChatRooms(&a, &b)), order);
        QCOMPARE(sign(VUtils::compareChatRooms(&b, &a)), -order);
    }

    // Random rooms with many ties: the order is antisymmetric and transitive,
    // so a binary search over a list kept with it finds a stable place.
    void chatRoomOrderProperties()
    {
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        std::vector<std::unique_ptr<VChatRoom>> owned;
        // The null pointer takes part as a thirteenth room, so an absent room has to fit into the
        // same consistent order as the others.
        QList<VChatRoom*> rooms{nullptr};
        for (int i = 0; i < 12; ++i) {
            owned.push_back(std::make_unique<VChatRoom>());
            owned.back()->setIsTop(int(random.bounded(3)));
            owned.back()->setLastModifyDate(day(int(random.bounded(4))));
            rooms << owned.back().get();
        }
        const auto cmp = VUtils::compareChatRooms;
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        for (VChatRoom* a : rooms) {
            QVERIFY2(cmp(a, a) == 0, where);
            for (VChatRoom* b : rooms) {
                QVERIFY2(sign(cmp(a, b)) == -sign(cmp(b, a)), where);
                for (VChatRoom* c : rooms) {
                    // Allowing a tie between b and c asks for more than plain transitivity. If a
                    // comes before b, and c has the same top mark and date as b, then a must come
                    // before c too; a binary search may meet either of the two first.
                    if (cmp(a, b) < 0 && cmp(b, c) <= 0)
                        QVERIFY2(cmp(a, c) < 0, where);
                    if (cmp(a, b) == 0 && cmp(b, c) == 0)
                        QVERIFY2(cmp(a, c) == 0, where);
                }
            }
        }
        // The rooms go in unsorted. Checking neighbours is enough, since transitivity was shown
        // above, and 0 is allowed because rooms with equal keys may stand in either order.
        const QList<VChatRoom*> placed = insertEach(rooms, cmp);
        for (int i = 1; i < placed.size(); ++i)
            QVERIFY2(cmp(placed.at(i - 1), placed.at(i)) <= 0, where);
    }

    // Memos, site-live records and reading reminders: newer first, an absent one first.
    void projectRecords()
    {
        VMemoInfo older, newer;
        older.setCreateDate(day(1));
        newer.setCreateDate(day(2));
        VLiveInfo live;
        live.setCreateDate(day(2));
        QVERIFY(VUtils::compareProjectRecords(&newer, &older) < 0);
        QVERIFY(VUtils::compareProjectRecords(&older, &newer) > 0);
        // A memo and a site-live record of the same day are equal: the date alone decides, and
        // neither kind goes first.
        QCOMPARE(VUtils::compareProjectRecords(&newer, &live), 0);
        QCOMPARE(VUtils::compareProjectRecords(&older, &older), 0);
        QVERIFY(VUtils::compareProjectRecords(nullptr, &older) < 0);
        QVERIFY(VUtils::compareProjectRecords(&older, nullptr) > 0);
        QCOMPARE(VUtils::compareProjectRecords(nullptr, nullptr), 0);

        VReadingReminder r1, r2, same;
        r1.setCreateDate(day(1));
        r2.setCreateDate(day(3));
        same.setCreateDate(day(3));
        QVERIFY(VUtils::compareReadingReminders(&r2, &r1) < 0);
        QVERIFY(VUtils::compareReadingReminders(&r1, &r2) > 0);
        // Two different reminders with the same date give 0, so nothing beyond the date breaks the
        // tie.
        QCOMPARE(VUtils::compareReadingReminders(&r2, &same), 0);
        QVERIFY(VUtils::compareReadingReminders(nullptr, &r1) < 0);
        QVERIFY(VUtils::compareReadingReminders(&r1, nullptr) > 0);
        QCOMPARE(VUtils::compareReadingReminders(nullptr, nullptr), 0);
    }

    // An absent item belongs first; the same object is equal to itself.
    void nulls()
    {
        // This is p1, compared in the initial sort mode that cleanup() restored. An absent item
        // goes to the front, whereas a room or group that merely lacks a date goes behind the
        // dated ones.
        VProjectInfo* p = m_list.first();
        VCompanyInfo company;
        QVERIFY(VUtils::compareProjects(nullptr, p) < 0);
        QVERIFY(VUtils::compareProjects(p, nullptr) > 0);
        QVERIFY(VUtils::projectLessThan(nullptr, p));
        QVERIFY(!VUtils::projectLessThan(p, nullptr));
        // Two nulls must not be less than each other, or the predicate would not be strict.
        QVERIFY(!VUtils::projectLessThan(nullptr, nullptr));
        QCOMPARE(VUtils::compareCompanies(&company, &company), 0);
        QVERIFY(VUtils::compareCompanies(nullptr, &company) < 0);
        QVERIFY(VUtils::comparePeersByName(&company, nullptr) > 0);
        VChatRoom room;
        QCOMPARE(VUtils::compareChatRooms(&room, &room), 0);
        QVERIFY(VUtils::compareChatRooms(nullptr, &room) < 0);
        QVERIFY(VUtils::compareChatRooms(&room, nullptr) > 0);
        QCOMPARE(VUtils::compareChatRooms(nullptr, nullptr), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated meta-object code has to
// be included here as well.
QTEST_MAIN(TestComparators)
#include "tst_comparators.moc"
