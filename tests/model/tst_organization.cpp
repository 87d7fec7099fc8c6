// Company organisation: the department tree built from rows, employees across
// ancestors, re-parenting and clearing without stale index entries, account rules,
// list signal sequences and the row states of the people in it.
#include <QtTest>

#include "SignalRecorder.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VDepartmentMember.h"
#include "VEmployee.h"
#include "VExternalContact.h"
#include "VTolVaneApp.h"
#include "VTolVaneService.h"

namespace {
// TXGroupId is left out of the row when no text is given, instead of being stored as an empty
// string, so a reader sees an absent key.
QJsonObject deptRow(const QString& id, int itemIndex, const QString& tx = QString())
{
    QJsonObject row{{"Id", id}, {"Name", "n" + id}, {"ItemIndex", itemIndex}};
    if (!tx.isEmpty())
        row.insert("TXGroupId", tx);
    return row;
}

// UserId is present even when empty. The name is "e" plus the id, so employee "e1" is named "ee1";
// recordStates() depends on that spelling.
QJsonObject employeeRow(const QString& id, const QString& userId = QString())
{
    return QJsonObject{{"Id", id}, {"UserId", userId}, {"Name", "e" + id}};
}

// The name derives from the employee id and not from the member id, so two member rows of one
// employee carry the same name.
QJsonObject memberRow(const QString& id, const QString& employeeId)
{
    return QJsonObject{{"Id", id}, {"EmployeeId", employeeId}, {"Name", "e" + employeeId}};
}

// Reads the children by index through departmentCount() and getDepartment(), so both accessors
// must agree. A department without children gives an empty string, which is what the "a=" lines of
// treeFromRows_data() compare with.
QString childIds(VDepartment* d)
{
    QStringList ids;
    for (int i = 0; i < d->departmentCount(); ++i)
        ids << d->getDepartment(i)->id();
    return ids.join(',');
}

// Ids are joined in list order, so a comparison checks the order and the absence of duplicates as
// well as the membership.
QString employees(VDepartment* d)
{
    QStringList ids;
    for (VEmployee* e : d->employees())
        ids << e->id();
    return ids.join(',');
}

// Runs the pending deleteLater() calls of all objects at once; the null receiver means no filter
// by object. The tests call it before they look at a QPointer or walk a tree, because until then a
// removed object may still be alive and hide a stale entry.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects the sizes that walk() reads, so that the reads have a result. No test compares its
// value.
int g_touched = 0;

// Counts the departments of a tree, reading every object its lists hold, so that a
// stale pointer is touched (and caught under AddressSanitizer).
int walk(VDepartment* d)
{
    // Starts at one for the department itself. The full Tree gives 5: r, a, a1, a2 and b; with a
    // and its subtree removed the result is 2.
    int n = 1;
    for (VEmployee* e : d->employees())
        g_touched += e->id().size();
    for (VDepartmentMember* m : d->members())
        g_touched += m->employeeId().size();
    for (VDepartment* c : d->departments())
        n += walk(c);
    return n;
}

// A company with root r and children a (a1, a2) and b.
struct Tree
{
    // The company owns the departments' index and hands out the root; the pointers below are plain
    // observers and dangle once a test deletes the department behind them. Tests that delete one
    // compare its id in the index or use a QPointer instead.
    VCompanyInfo company;
    VDepartment* root = nullptr;
    VDepartment* a = nullptr;
    VDepartment* a1 = nullptr;
    VDepartment* a2 = nullptr;
    VDepartment* b = nullptr;
    Tree()
    {
        // The order matters here: the root has to exist before it can take children, and a before
        // it can take a1 and a2. The item indexes fix the sibling order that the tests compare,
        // such as "a1,a2".
        company.setId("c1");
        root = company.loadDepartments(deptRow("r", 0));
        a = root->addDepartment(deptRow("a", 1));
        b = root->addDepartment(deptRow("b", 2));
        a1 = a->addDepartment(deptRow("a1", 1));
        a2 = a->addDepartment(deptRow("a2", 2));
    }
};
}  // namespace

// Qt Test runs initTestCase() first and then the slots in the order declared, calling a slot once
// for each row of its _data() partner. Each test builds its own company, so the tests can be run
// singly; what they share is the application instance and the peers its service hands out.
class TestOrganization : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void treeFromRows_data();
    void treeFromRows();
    void membershipAcrossAncestors();
    void removeEmployeeFromCompany();
    void reparentLeavesNoStaleEntry();
    void clearAndRemoveLeaveNoStaleEntry();
    void rootReplacement();
    void accountRules_data();
    void accountRules();
    void memberListSignals_data();
    void memberListSignals();
    void signalOrderPerList();
    void addOrRefillPositions();
    void showCounts();
    void recordStates();
    void userIdAndPeer();
};

void TestOrganization::initTestCase()
{
    // Makes the pointer types known to the meta-type system, so that signal arguments of these
    // types can be stored in a QVariant by type id. This has to happen before the first test
    // records a signal.
    qRegisterMetaType<VDepartment*>();
    qRegisterMetaType<VEmployee*>();
    qRegisterMetaType<VDepartmentMember*>();
    qRegisterMetaType<VExternalContact*>();
    // The entities' host: employees find their shared peers through it.
    VTolVaneApp::instance();
}

void TestOrganization::treeFromRows_data()
{
    // Each row: "id:parent:itemIndex"; the tree is printed as parent=children.
    QTest::addColumn<QStringList>("rows");
    // Each entry is checked by itself, so a row lists just the parents of interest. An entry such
    // as "a=" demands that a exists and has no children.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("rows out of order")
        << QStringList{"c:r:3", "a:r:1", "b:r:2"} << QStringList{"r=a,b,c"};
    // The test passes position 5 with each row, yet y with ItemIndex 0 ends up before x with
    // ItemIndex 9: the order comes from the row alone.
    QTest::newRow("index argument is ignored")
        << QStringList{"x:r:9", "y:r:0"} << QStringList{"r=y,x"};
    // A parent has to come earlier in the list than its children, because it is looked up by id
    // when the child's row is applied. Here a2 (5) arrives before a1 (4) and is still listed after
    // it.
    QTest::newRow("nested levels") << QStringList{"b:r:2", "a:r:1", "a2:a:5", "a1:a:4", "b1:b:0"}
                                   << QStringList{"r=a,b", "a=a1,a2", "b=b1"};
    // The second row for a raises its ItemIndex from 1 to 4, past c with 3, so the known
    // department moves from the front to the end.
    QTest::newRow("refilled row with a new itemIndex moves")
        << QStringList{"a:r:1", "b:r:2", "c:r:3", "a:r:4"} << QStringList{"r=b,c,a"};
    QTest::newRow("refilled row moving to the front")
        << QStringList{"a:r:1", "b:r:2", "c:r:3", "c:r:0"} << QStringList{"r=c,a,b"};
    // The id is unique in the company, not per parent: x sent under b is the same department, so a
    // must lose it.
    QTest::newRow("row under another parent re-parents")
        << QStringList{"a:r:1", "b:r:2", "x:a:1", "x:b:1"} << QStringList{"r=a,b", "a=", "b=x"};
}

void TestOrganization::treeFromRows()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    VCompanyInfo company;
    company.setId("c1");
    VDepartment* root = company.loadDepartments(deptRow("r", 0));
    for (const QString& row : rows) {
        const QStringList p = row.split(':');
        VDepartment* parent = company.getDepartment(p[1]);
        QVERIFY2(parent, qPrintable(row));
        // Position 5 lies beyond the end of each list built here; it must neither fail nor
        // influence the order.
        VDepartment* d = parent->addDepartment(deptRow(p[0], p[2].toInt()), 5);
        QCOMPARE(d->parentDepartment(), parent);
        // Holds for new and known ids alike: the object returned is the one the company's index
        // answers with, so a refill may not leave a second object behind.
        QCOMPARE(company.getDepartment(p[0]), d);
    }
    for (const QString& line : expected) {
        const QStringList p = line.split('=');
        QCOMPARE(childIds(company.getDepartment(p[0])), p[1]);
    }
    QCOMPARE(root->company(), &company);
}

// Follows two employees through the tree. A department lists the employees of its whole subtree,
// each once, while members belong to the one department that got the row.
void TestOrganization::membershipAcrossAncestors()
{
    Tree t;
    SignalRecorder companySignals(&t.company);
    SignalRecorder rootSignals(t.root);
    // The member row creates the company's employee, announced as -2.
    VDepartmentMember* m1 = t.a1->addMember(memberRow("m1", "e1"));
    QVERIFY(m1->employee());
    QCOMPARE(m1->employee()->id(), QString("e1"));
    // The company announces the new employee before the count, whereas the root below announces
    // the count first. The two sequences are recorded separately, so nothing is said about their
    // order relative to each other.
    QCOMPARE(companySignals.names, (QStringList{"employeeIncrease(-2,*)", "employeeCountChanged"}));
    QCOMPARE(employees(t.a1), QString("e1"));
    QCOMPARE(employees(t.a), QString("e1"));
    QCOMPARE(employees(t.root), QString("e1"));
    QCOMPARE(employees(t.b), QString());
    QCOMPARE(rootSignals.names, (QStringList{"employeeCountChanged", "employeeIncrease(-1,*)"}));

    // The same employee in a sibling is listed once by the common ancestors.
    t.a2->addMember(memberRow("m2", "e1"));
    t.b->addMember(memberRow("m3", "e2"));
    QCOMPARE(t.company.employeeCount(), 2);
    QCOMPARE(employees(t.a2), QString("e1"));
    QCOMPARE(employees(t.a), QString("e1"));
    QCOMPARE(employees(t.root), QString("e1,e2"));
    // Counts the departments in which e1 is a member, a1 and a2. The ancestors a and r list the
    // employee too but are not included.
    QCOMPARE(t.company.employeeDepartments("e1").count(), 2);
    // a has no member of its own, so this lookup succeeds through the employees gathered from its
    // subtree.
    QCOMPARE(t.a->getEmployeeById("e1"), m1->employee());
    QVERIFY(!t.b->getEmployeeById("e1"));

    // Removing the member in a leaf takes the employee out of the leaf and its ancestors.
    t.b->removeMemberByEmployeeId("e2");
    QCOMPARE(employees(t.b), QString());
    QCOMPARE(employees(t.root), QString("e1"));
    QVERIFY(t.company.employeeDepartments("e2").isEmpty());
    QCOMPARE(t.company.employeeCount(), 2);  // still employed by the company

    // clearMember empties only this department's lists.
    t.a2->clearMember();
    // a2 loses e1, but a keeps it, because a1 still has a member for the same employee. Dropping
    // it from the ancestors without looking at the siblings would break the next checks.
    QCOMPARE(t.a2->memberCount(), 0);
    QCOMPARE(employees(t.a2), QString());
    QCOMPARE(employees(t.a), QString("e1"));
    QCOMPARE(t.company.employeeDepartments("e1"), QStringList{"a1"});
    flushDeletes();
    QCOMPARE(walk(t.root), 5);
}

// Removing an employee from the company must reach each department that lists it, whether through
// a member or directly, and delete the object afterwards.
void TestOrganization::removeEmployeeFromCompany()
{
    Tree t;
    t.a1->addMember(memberRow("m1", "e1"));
    t.b->addMember(memberRow("m2", "e1"));
    // With no member in a2, a removal that went through the member lists alone would leave e1 in
    // a2's employee list.
    t.a2->addEmployee(t.company.getEmployeeById("e1"));  // listed without a member
    VEmployee* e1 = t.company.getEmployeeById("e1");
    QPointer<VEmployee> guard(e1);
    SignalRecorder companySignals(&t.company);
    t.company.removeEmployee(e1);
    // Compares just the first two signals: the count, then the removal at index 0. What may follow
    // them is left open.
    QCOMPARE(companySignals.names.mid(0, 2),
             (QStringList{"employeeCountChanged", "employeeReduce(0)"}));
    for (VDepartment* d : {t.root, t.a, t.a1, t.a2, t.b})
        QCOMPARE(employees(d), QString());
    QCOMPARE(t.a1->memberCount(), 0);
    QCOMPARE(t.b->memberCount(), 0);
    QVERIFY(!t.company.getEmployeeById("e1"));
    QVERIFY(t.company.employeeDepartments("e1").isEmpty());
    flushDeletes();
    // The guard is read after flushDeletes(), so the check holds for a deferred deletion as well
    // as for an immediate one.
    QVERIFY(guard.isNull());
    QCOMPARE(walk(t.root), 5);
}

void TestOrganization::reparentLeavesNoStaleEntry()
{
    Tree t;
    // Gives a1 a child of its own. It serves below as the descendant under which a must not be
    // placed, and as proof that a whole subtree leaves the index.
    VDepartment* a1Child = t.a1->addDepartment(deptRow("a1x", 0));
    QPointer<VDepartment> moved(t.a1);
    SignalRecorder aSignals(t.a);
    SignalRecorder a1Signals(t.a1);

    // The same row now arrives under b: a1 changes parent and leaves a's list.
    VDepartment* again = t.b->addDepartment(deptRow("a1", 1));
    // The id decides: the company already knows a1, so the row moves the existing object instead
    // of creating another. Pointers held elsewhere stay valid.
    QCOMPARE(again, t.a1);
    QCOMPARE(t.a1->parentDepartment(), t.b);
    // The QObject parent has to change along with parentDepartment(), since Qt deletes children
    // with their parent. Left under a, a1 would be destroyed with a while b still listed it.
    QCOMPARE(t.a1->QObject::parent(), t.b);
    QCOMPARE(childIds(t.a), QString("a2"));
    QCOMPARE(childIds(t.b), QString("a1"));
    // Index 0 is the place a1 had in a's list. The count is announced before the removal.
    QCOMPARE(aSignals.names, (QStringList{"departmentCountChanged", "departmentReduce(0)"}));
    QVERIFY(a1Signals.names.contains("parentChanged"));
    QCOMPARE(t.a1->recordState(), 2);  // moved to another parent
    QVERIFY(!t.a->getDepartmentById("a1"));
    QCOMPARE(t.b->getDepartmentById("a1"), t.a1);

    // Moving back by object.
    t.a->addDepartment(t.a1);
    // The object form sorts too: a1 keeps ItemIndex 1 from its last row and so lands before a2
    // with 2, not at the end.
    QCOMPARE(childIds(t.a), QString("a1,a2"));
    QCOMPARE(childIds(t.b), QString());

    // A department never moves below its own subtree.
    a1Child->addDepartment(deptRow("a", 1));
    QCOMPARE(t.a->parentDepartment(), t.root);

    // Deleting the new parent deletes the moved subtree; nothing keeps pointing at it.
    t.root->removeDepartment(t.a);
    // The ids must be gone from the index before the deferred deletions run. A lookup in between
    // would otherwise return an object about to be destroyed.
    QVERIFY(!t.company.getDepartment("a"));
    QVERIFY(!t.company.getDepartment("a1"));
    QVERIFY(!t.company.getDepartment("a1x"));
    flushDeletes();
    QVERIFY(moved.isNull());
    QCOMPARE(childIds(t.root), QString("b"));
    QCOMPARE(walk(t.root), 2);
    // A new row for a deleted id creates a fresh department.
    VDepartment* fresh = t.b->addDepartment(deptRow("a1", 1));
    QVERIFY(fresh);
    QCOMPARE(t.company.getDepartment("a1"), fresh);
}

void TestOrganization::clearAndRemoveLeaveNoStaleEntry()
{
    Tree t;
    t.a1->addMember(memberRow("m1", "e1"));
    SignalRecorder rootSignals(t.root);
    t.root->clearDepartment();
    // Four departments disappear, but the root sends one count change and one clear signal;
    // receivers must not expect a removal signal for each child.
    QCOMPARE(rootSignals.names, (QStringList{"departmentCountChanged", "departmentClear"}));
    // The loop checks the nested a1 and a2 as well as the direct children, and runs before
    // flushDeletes(), so the index may not wait for the destructors.
    for (const char* id : {"a", "a1", "a2", "b"})
        QVERIFY2(!t.company.getDepartment(id), id);
    QCOMPARE(t.company.getDepartment("r"), t.root);
    flushDeletes();
    QCOMPARE(t.root->departmentCount(), 0);
    // The employee survives; removing it must not reach the deleted departments.
    t.company.removeEmployeeById("e1");
    QCOMPARE(employees(t.root), QString());
    flushDeletes();
    QCOMPARE(t.company.employeeCount(), 0);
}

void TestOrganization::rootReplacement()
{
    Tree t;
    QPointer<VDepartment> oldRoot(t.root);
    // Same root object, new id: the old id leaves the index.
    QCOMPARE(t.company.loadDepartments(deptRow("r2", 0)), t.root);
    QVERIFY(!t.company.getDepartment("r"));
    QCOMPARE(t.company.getDepartment("r2"), t.root);

    // Built by hand and given its id before setRoot(), so the company can index it under "n" as
    // soon as it becomes the root.
    auto* other = new VDepartment(&t.company, &t.company);
    other->setId("n");
    SignalRecorder companySignals(&t.company);
    t.company.setRoot(other);
    // Replacing the root sends one signal, however many departments of the old tree go with it.
    QCOMPARE(companySignals.names, QStringList{"rootChanged"});
    QCOMPARE(t.company.root(), other);
    for (const char* id : {"r2", "a", "a1", "b"})
        QVERIFY2(!t.company.getDepartment(id), id);
    QCOMPARE(t.company.getDepartment("n"), other);
    flushDeletes();
    QVERIFY(oldRoot.isNull());
    // Null is a valid argument and leaves the company without a root.
    t.company.setRoot(nullptr);
    QVERIFY(!t.company.root());
}

// The first column chooses whether a company or a department reads the row. The account is derived
// from the row, while txUserId keeps the TXGroupId text unshortened.
void TestOrganization::accountRules_data()
{
    QTest::addColumn<bool>("company");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("txUserId");
    // The cut is made at the last #: "@TGS#a#grp7" gives "grp7", not "a#grp7".
    QTest::newRow("department: text after the last #")
        << false << QJsonObject{{"TXGroupId", "@TGS#a#grp7"}} << "grp7"
        << "@TGS#a#grp7";
    QTest::newRow("department: no # takes the whole text")
        << false << QJsonObject{{"TXGroupId", "grp8"}} << "grp8"
        << "grp8";
    QTest::newRow("department: TXGroupId wins over Account")
        << false << QJsonObject{{"Account", "acc"}, {"TXGroupId", "x#g"}} << "g"
        << "x#g";
    QTest::newRow("department: no TXGroupId clears the account")
        << false << QJsonObject{{"Account", "acc"}} << ""
        << "";
    QTest::newRow("company: C and the IDNumber")
        << true << QJsonObject{{"IDNumber", "1001"}, {"TXGroupId", "t#c"}} << "C1001"
        << "t#c";
    // The prefix stands even with nothing to follow it, so the account of a company filled this
    // way is "C" and not empty.
    QTest::newRow("company: without IDNumber") << true << QJsonObject{{"Name", "x"}} << "C"
                                               << "";
}

void TestOrganization::accountRules()
{
    QFETCH(bool, company);
    QFETCH(QJsonObject, row);
    QFETCH(QString, account);
    QFETCH(QString, txUserId);
    VCompanyInfo c;
    VDepartment d(&c, nullptr);
    // Both kinds are filled and read through the base class, so the type-specific reading must
    // work through a VPeerInfo pointer. The cast gives both branches of the conditional a common
    // type.
    VPeerInfo* peer = company ? static_cast<VPeerInfo*>(&c) : &d;
    SignalRecorder rec(peer);
    peer->fillInfo(row);
    QCOMPARE(peer->account(), account);
    QCOMPARE(peer->txUserId(), txUserId);
    // For the row with Account but no TXGroupId the account is empty before and after, yet a
    // change signal is expected. The second half of the condition covers that case.
    QCOMPARE(rec.names.contains("accountChanged"), !account.isEmpty() || row.contains("Account"));
    QCOMPARE(peer->peerType(), company ? VPeerInfo::Company : VPeerInfo::Department);
    QCOMPARE(peer->typeWord(), QString(company ? "Company" : "Department"));
}

void TestOrganization::memberListSignals_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("expectedOrder");
    QTest::addColumn<QStringList>("expectedSignals");
    // A member's employee is always appended to the employee lists.
    QTest::newRow("insert at front")
        << "insert:0"
        << "x,m1,m2"
        << QStringList{"employeeCountChanged", "employeeIncrease(-1,*)", "memberCountChanged",
                       "memberIncrease(0,*)"};
    // The signal repeats the -1 that was passed and not the resulting index 2, so a receiver has
    // to read -1 as "at the end".
    QTest::newRow("insert negative appends, announced as given")
        << "insert:-1"
        << "m1,m2,x"
        << QStringList{"employeeCountChanged", "employeeIncrease(-1,*)", "memberCountChanged",
                       "memberIncrease(-1,*)"};
    QTest::newRow("move") << "move:0"
                          << "m2,m1" << QStringList{"memberMove(1,0)"};
    // Two members allow the indexes 0 and 1. Index 2 is refused without a signal instead of being
    // clamped to the end.
    QTest::newRow("move outside") << "move:2"
                                  << "m1,m2" << QStringList{};
    QTest::newRow("move to own place") << "move:1"
                                       << "m1,m2" << QStringList{};
    // The employee list changes before the member list here, as with an insert; a clear works the
    // other way round.
    QTest::newRow("remove") << "remove"
                            << "m1"
                            << QStringList{"employeeCountChanged", "employeeReduce(1)",
                                           "memberCountChanged", "memberReduce(1)"};
    QTest::newRow("clear") << "clear"
                           << ""
                           << QStringList{"memberCountChanged", "memberClear",
                                          "employeeCountChanged", "employeeClear"};
    // For members the position argument counts: index 0 moves the known m2 to the front.
    // addDepartment() ignores its position, as treeFromRows_data() shows.
    QTest::newRow("refill known row moves it") << "add:0"
                                               << "m2,m1" << QStringList{"memberMove(1,0)"};
}

void TestOrganization::memberListSignals()
{
    QFETCH(QString, operation);
    QFETCH(QString, expectedOrder);
    QFETCH(QStringList, expectedSignals);
    Tree t;
    t.a1->addMember(memberRow("m1", "e1"));
    VDepartmentMember* m2 = t.a1->addMember(memberRow("m2", "e2"));
    SignalRecorder rec(t.a1);
    const QStringList op = operation.split(':');
    if (op[0] == "insert") {
        // The member is prepared by hand, with its department set before the row is read, and then
        // goes through insertMember(). The other operations start from members that addMember()
        // created.
        auto* member = new VDepartmentMember(t.a1);
        member->setParent(t.a1);
        member->fillInfo(memberRow("x", "e3"));
        t.a1->insertMember(op[1].toInt(), member);
    } else if (op[0] == "move") {
        t.a1->moveMember(m2, op[1].toInt());
    } else if (op[0] == "remove") {
        t.a1->removeMember(m2);
    } else if (op[0] == "clear") {
        t.a1->clearMember();
    } else if (op[0] == "add") {
        QCOMPARE(t.a1->addMember(memberRow("m2", "e2"), op[1].toInt()), m2);
    }
    QStringList ids;
    for (VDepartmentMember* m : t.a1->members())
        ids << m->id();
    QCOMPARE(ids.join(','), expectedOrder);
    QStringList lists;
    for (const QString& s : rec.names) {
        // Keeps the signals about list contents and drops others, for example load states. The
        // order among those kept is preserved, which is what the rows compare.
        if (s.contains("Increase") || s.contains("Reduce") || s.contains("Move") ||
            s.contains("Clear") || s.contains("CountChanged"))
            lists << s;
    }
    QCOMPARE(lists, expectedSignals);
    flushDeletes();
    // Members and employees are read once more after the deletions, so a removed member still
    // listed somewhere would be touched here.
    QCOMPARE(walk(t.root), 5);
}

void TestOrganization::signalOrderPerList()
{
    VCompanyInfo company;
    SignalRecorder rec(&company);
    // An explicit position is announced as given, 0 here; the contact below is added without one
    // and announced with -1.
    company.addEmployee(employeeRow("e1"), QString(), 0);
    company.addContact(QJsonObject{{"Id", "k1"}});
    QCOMPARE(rec.names, (QStringList{"employeeIncrease(0,*)", "employeeCountChanged",
                                     "contactIncrease(-1,*)", "contactCountChanged"}));
    rec.clear();
    company.removeContactById("k1");
    // The second removal finds no such contact and must stay silent; the expected list holds the
    // signals of a single removal.
    company.removeContactById("k1");
    QCOMPARE(rec.names, (QStringList{"contactCountChanged", "contactReduce(0,k1)"}));

    VDepartment* root = company.loadDepartments(deptRow("r", 0));
    SignalRecorder rootRec(root);
    VDepartment* a = root->addDepartment(deptRow("a", 1));
    root->removeDepartment(a);
    // A department sends the count first for adding and for removing. The company's lists send it
    // last when adding and first when removing, so receivers cannot rely on one order for both
    // classes.
    QCOMPARE(rootRec.names, (QStringList{"departmentCountChanged", "departmentIncrease(0,*)",
                                         "departmentCountChanged", "departmentReduce(0)"}));
    flushDeletes();
}

void TestOrganization::addOrRefillPositions()
{
    VCompanyInfo company;
    // Gives e1, e2 and e3 the indexes 0, 1 and 2, so moving e1 to the end is announced as (0,2).
    for (const char* id : {"e1", "e2", "e3"})
        company.addEmployee(employeeRow(id), QString());
    SignalRecorder rec(&company);
    VEmployee* e1 = company.getEmployeeById("e1");
    QCOMPARE(company.addEmployee(employeeRow("e1"), QString(), -1), e1);
    QCOMPARE(company.getEmployee(2), e1);  // known id moves to the end
    QCOMPARE(rec.names.filter("employee"), QStringList{"employeeMove(0,2)"});
    // A custom id key.
    QCOMPARE(company.getEmployee(QJsonObject{{"EmployeeId", "e2"}}, "EmployeeId"),
             company.getEmployeeById("e2"));

    company.addContact(QJsonObject{{"Id", "k1"}});
    company.addContact(QJsonObject{{"Id", "k2"}});
    VExternalContact* k1 = company.getContactById("k1");
    // Contacts differ from employees: refilling k1 with -1 updates its name but does not move it
    // behind k2.
    QCOMPARE(company.addContact(QJsonObject{{"Id", "k1"}, {"Name", "new"}}, -1), k1);
    QCOMPARE(company.getContact(0), k1);  // stays where it is
    QCOMPARE(k1->name(), QString("new"));
    // Indexes past the end and below zero give null, so callers can test the result instead of
    // checking the range first.
    QVERIFY(!company.getContact(2));
    QVERIFY(!company.getEmployee(-1));
}

void TestOrganization::showCounts()
{
    Tree t;
    // Until the members are loaded the number sent in the row is shown, 9 here. ChildMemberCount
    // is not added to it.
    t.a1->fillInfo(QJsonObject{{"Id", "a1"}, {"MemberCount", 9}, {"ChildMemberCount", 4}});
    QCOMPARE(t.a1->showMemberCount(), 9);
    t.a1->addMember(memberRow("m1", "e1"));
    SignalRecorder rec(t.a1);
    // State 3 makes memberLoaded() true, and showMemberCount() switches from the 9 of the row to
    // the 1 member really present. Hence the second signal, although no member was added or
    // removed.
    t.a1->setMemberLoadState(3);
    QCOMPARE(rec.names, (QStringList{"memberLoadStateChanged", "showMemberCountChanged"}));
    QCOMPARE(t.a1->showMemberCount(), 1);
    QVERIFY(t.a1->memberLoaded());
    QVERIFY(t.a1->needRefreshEmployee());
    // Called on the leaf, but the ancestors' counts must be right as well; a and r are read
    // without a call of their own.
    t.a1->updateEmployeeCount();
    QCOMPARE(t.a1->showEmployeeCount(), 1);
    QCOMPARE(t.a->showEmployeeCount(), 1);
    QCOMPARE(t.root->showEmployeeCount(), 1);
}

void TestOrganization::recordStates()
{
    VCompanyInfo company;
    VEmployee* e = company.addEmployee(employeeRow("e1"), QString());
    QCOMPARE(e->recordState(), 0);
    SignalRecorder rec(e);
    // The two literals join to "ee1", the name employeeRow() gave. Setting an equal value must
    // neither mark the record as changed nor send a signal.
    e->setName(
        "e"
        "e1");
    QVERIFY(rec.names.isEmpty());
    e->setName("other");
    // The state is updated before the name is announced, so a receiver of nameChanged already sees
    // the record as changed.
    QCOMPARE(rec.names, (QStringList{"recordStateChanged", "nameChanged"}));
    QCOMPARE(e->recordState(), 2);

    VEmployee fresh;
    // On an object that was not filled from a row, state 2 is stored as 1, while 3 is taken as it
    // is. The filled employee above does reach 2.
    fresh.setRecordState(2);
    QCOMPARE(fresh.recordState(), 1);
    fresh.setRecordState(3);
    QCOMPARE(fresh.recordState(), 3);

    VDepartment d1, d2;
    VDepartmentMember m;
    m.fillInfo(QJsonObject{{"Id", "m"}});
    m.setParent(&d1);
    QCOMPARE(m.recordState(), 0);  // first department: not a change
    m.setParent(&d2);
    QCOMPARE(m.recordState(), 2);
    // Setting the department does not make it the QObject parent. That matters for objects on the
    // stack like these, which a parent must not delete.
    QCOMPARE(m.QObject::parent(), nullptr);

    VDepartment dept;
    dept.fillInfo(QJsonObject{{"Id", "d"}, {"Code", "c"}});
    QCOMPARE(dept.recordState(), 0);
    dept.setDescreption("x");
    QCOMPARE(dept.recordState(), 2);
}

void TestOrganization::userIdAndPeer()
{
    VCompanyInfo company;
    VEmployee* e = company.addEmployee(employeeRow("e1", "u-org-1"), QString());
    // Asks the service for the same user id and expects the very object the employee holds: peers
    // are shared per user id, not created per employee.
    VPeerInfo* peer = VTolVaneApp::instance()->service()->getPeerInfo("u-org-1", true);
    QCOMPARE(e->peer(), peer);
    QCOMPARE(company.getEmployeeByUserId("u-org-1"), e);
    SignalRecorder rec(e);
    e->setUserId(QString());
    // Clearing the user id drops the peer first and announces the id last. Without a peer the face
    // image is an empty string, not a default picture.
    QCOMPARE(rec.names, (QStringList{"peerChanged", "recordStateChanged", "userIdChanged"}));
    QVERIFY(!e->peer());
    QCOMPARE(e->faceImageCache(), QString());

    VExternalContact* k = company.addContact(QJsonObject{{"Id", "k1"}, {"UserId", "u-org-2"}});
    QVERIFY(k->peer());
    QCOMPARE(k->peer()->id(), QString("u-org-2"));
    QCOMPARE(k->recordState(), 0);
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestOrganization)
#include "tst_organization.moc"
