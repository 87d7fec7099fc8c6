/*
 * Decides which of two model items comes first through a chain of keys: key functions return a
 * sign, the first nonzero one ends the chain, and a later key is reached only on a tie. The
 * project orders in the unnamed namespace call methods on both items, so the public functions
 * first pass the pointers through orderOfNulls(). The sort mode sits in two file-level variables
 * that setProjectSortMode() writes and that compareProjects() and projectLessThan() read on every
 * call. Set it before sorting, because a change halfway would mix two orders in one list.
 */
#include "VCompareUtils.h"

#include <QDateTime>
#include <limits>

#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VProjectInfo.h"
#include "VProjectRecordUtils.h"
#include "VUtils.h"

namespace {
// The initial order is not consulted while the field is 4, and setProjectSortMode() replaces both
// values together.
int g_projectSortField = 4;
int g_projectSortOrder = -1;

// Each key answers < 0 when a belongs first, 0 when the values are equal.
int higherFirst(int a, int b)
{
    // Compared rather than subtracted, so extreme values cannot overflow: (3, 1) gives -1, (1, 3)
    // gives 1, (2, 2) gives 0. Flags such as isTop() are compared as numbers too, so 1 comes ahead
    // of 0.
    return a > b ? -1 : (a < b ? 1 : 0);
}

int lowerFirst(int a, int b)
{
    return higherFirst(b, a);
}

// A missing date counts as the oldest one.
qint64 dateKey(const QDateTime& date)
{
    // Under newerFirst() an item without a date therefore goes last, under olderFirst() it goes
    // first.
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

int newerFirst(const QDateTime& a, const QDateTime& b)
{
    return VUtils::compareNewerFirst(a, b);
}

int olderFirst(const QDateTime& a, const QDateTime& b)
{
    // Swapping the arguments gives the exact reverse and leaves ties at 0.
    return newerFirst(b, a);
}

int ascending(const QString& a, const QString& b)
{
    const int r = VUtils::compareByPinyin(a, b);
    // Only the sign of the comparison is kept, so the result has the same -1, 0, 1 range as the
    // other keys.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int descending(const QString& a, const QString& b)
{
    return ascending(b, a);
}

// True when a and b are not both present items; result then holds their
// order: the same object 0, an absent one first.
template <typename T>
bool orderOfNulls(const T* a, const T* b, int* result)
{
    // Covers two nulls as well as one shared object, so from here on at most one pointer is null.
    if (a == b)
        *result = 0;
    else if (!a)
        *result = -1;
    else if (!b)
        *result = 1;
    else
        return false;
    return true;
}

// ---- three-way project orders (last key the creation date)

int byNameAsc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = ascending(a->name(), b->name()))
        return r;
    return newerFirst(a->createDate(), b->createDate());
}

// Reverses the name and date keys of byNameAsc() but not isTop(), so top projects lead in both
// directions. Projects with equal names come oldest first here and newest first there.
int byNameDesc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = descending(a->name(), b->name()))
        return r;
    return olderFirst(a->createDate(), b->createDate());
}

// Attention and customerRegistration outrank isTop() here: a project with attention 1 that is not
// top still precedes a top one with attention 0.
int byDefault(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->attention(), b->attention()))
        return r;
    if (const int r = lowerFirst(a->customerRegistration(), b->customerRegistration()))
        return r;
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = lowerFirst(a->state(), b->state()))
        return r;
    return newerFirst(a->createDate(), b->createDate());
}

int byStateDesc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = higherFirst(a->state(), b->state()))
        return r;
    // isTop() is tested again inside but is a tie by now, so the name decides and then the date.
    return byNameDesc(a, b);
}

int byStateAsc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = lowerFirst(a->state(), b->state()))
        return r;
    return byNameAsc(a, b);
}

int byCreateDateAsc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = olderFirst(a->createDate(), b->createDate()))
        return r;
    return byNameAsc(a, b);
}

int byCreateDateDesc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = newerFirst(a->createDate(), b->createDate()))
        return r;
    return byNameDesc(a, b);
}

// ---- total project orders of the predicates (last key the id)

int strictByNameAsc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = ascending(a->name(), b->name()))
        return r;
    // The id takes the place that the creation date has in byNameAsc(), so two projects tie only
    // when their ids compare equal as well.
    return ascending(a->id(), b->id());
}

int strictByNameDesc(VProjectInfo* a, VProjectInfo* b)
{
    if (const int r = higherFirst(a->isTop(), b->isTop()))
        return r;
    if (const int r = descending(a->name(), b->name()))
        return r;
    return descending(a->id(), b->id());
}

// Repeats the mode selection of compareProjects(). A new field value has to go into both switches,
// or single insertions and whole-list sorts would follow different orders.
int strictOrder(VProjectInfo* a, VProjectInfo* b)
{
    switch (g_projectSortField) {
        case 4:
            // byDefault() ends at the creation date; the name and id that follow separate projects
            // created at the same moment.
            if (const int r = byDefault(a, b))
                return r;
            if (const int r = ascending(a->name(), b->name()))
                return r;
            return ascending(a->id(), b->id());
        case 2: {
            if (const int r = higherFirst(a->isTop(), b->isTop()))
                return r;
            // An order other than 1 means ascending here, whereas for the creation date an order
            // other than 0 means newest first.
            const bool desc = g_projectSortOrder == 1;
            if (const int r =
                    desc ? higherFirst(a->state(), b->state()) : lowerFirst(a->state(), b->state()))
                return r;
            return desc ? strictByNameDesc(a, b) : strictByNameAsc(a, b);
        }
        case 3:
            return g_projectSortOrder == 1 ? strictByNameDesc(a, b) : strictByNameAsc(a, b);
        default: {
            if (const int r = higherFirst(a->isTop(), b->isTop()))
                return r;
            if (g_projectSortOrder == 0) {
                if (const int r = olderFirst(a->createDate(), b->createDate()))
                    return r;
                return strictByNameAsc(a, b);
            }
            if (const int r = newerFirst(a->createDate(), b->createDate()))
                return r;
            return strictByNameDesc(a, b);
        }
    }
}

int byCreateDateThenName(const QDateTime& da, const QDateTime& db, const QString& na,
                         const QString& nb)
{
    if (const int r = newerFirst(da, db))
        return r;
    return ascending(na, nb);
}
}  // namespace

// Stores the mode and nothing more: a list sorted earlier keeps its order until it is sorted
// again.
void VUtils::setProjectSortMode(int field, int order)
{
    g_projectSortField = field;
    g_projectSortOrder = order;
}

// Turns one of the orders above into a public comparator. The null test must stay ahead of
// order(a, b), which calls methods on both pointers.
#define V_PROJECT_COMPARATOR(name, order)              \
    int VUtils::name(VProjectInfo* a, VProjectInfo* b) \
    {                                                  \
        int result = 0;                                \
        if (orderOfNulls(a, b, &result))               \
            return result;                             \
        return order(a, b);                            \
    }

V_PROJECT_COMPARATOR(compareProjectsDefault, byDefault)
V_PROJECT_COMPARATOR(compareProjectsByStateDesc, byStateDesc)
V_PROJECT_COMPARATOR(compareProjectsByStateAsc, byStateAsc)
V_PROJECT_COMPARATOR(compareProjectsByNameDesc, byNameDesc)
V_PROJECT_COMPARATOR(compareProjectsByNameAsc, byNameAsc)
V_PROJECT_COMPARATOR(compareProjectsByCreateDateAsc, byCreateDateAsc)
V_PROJECT_COMPARATOR(compareProjectsByCreateDateDesc, byCreateDateDesc)

#undef V_PROJECT_COMPARATOR

int VUtils::compareProjects(VProjectInfo* a, VProjectInfo* b)
{
    switch (g_projectSortField) {
        case 4:
            return compareProjectsDefault(a, b);
        case 2:
            return g_projectSortOrder == 1 ? compareProjectsByStateDesc(a, b)
                                           : compareProjectsByStateAsc(a, b);
        case 3:
            return g_projectSortOrder == 1 ? compareProjectsByNameDesc(a, b)
                                           : compareProjectsByNameAsc(a, b);
        default:
            // With field 1 and order -1 this branch applies, and as -1 is not 0 the newest project
            // comes first.
            return g_projectSortOrder == 0 ? compareProjectsByCreateDateAsc(a, b)
                                           : compareProjectsByCreateDateDesc(a, b);
    }
}

bool VUtils::projectLessThan(VProjectInfo* a, VProjectInfo* b)
{
    int result = 0;
    // A null a beside a real b gives -1 and so true; the same pointer twice gives 0 and so false,
    // as a strict weak order requires.
    if (orderOfNulls(a, b, &result))
        return result < 0;
    return strictOrder(a, b) < 0;
}

// Independent of the stored sort mode, as is the descending variant below.
bool VUtils::projectLessThanByNameAsc(VProjectInfo* a, VProjectInfo* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result < 0;
    return strictByNameAsc(a, b) < 0;
}

bool VUtils::projectLessThanByNameDesc(VProjectInfo* a, VProjectInfo* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result < 0;
    return strictByNameDesc(a, b) < 0;
}

int VUtils::compareCompanies(VCompanyInfo* a, VCompanyInfo* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result;
    // Two items without a date tie on the first key, so they go by name like items with equal
    // dates.
    return byCreateDateThenName(a->createDate(), b->createDate(), a->name(), b->name());
}

int VUtils::compareGroups(VGroupInfo* a, VGroupInfo* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result;
    return byCreateDateThenName(a->createDate(), b->createDate(), a->name(), b->name());
}

int VUtils::comparePeersByName(VPeerInfo* a, VPeerInfo* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result;
    return ascending(a->name(), b->name());
}

bool VUtils::peerLessThanByName(VPeerInfo* a, VPeerInfo* b)
{
    return comparePeersByName(a, b) < 0;
}

int VUtils::compareDepartments(VDepartment* a, VDepartment* b)
{
    int result = 0;
    if (orderOfNulls(a, b, &result))
        return result;
    // Departments sharing an itemIndex give 0, so their relative place is up to the search that
    // calls this.
    return lowerFirst(a->itemIndex(), b->itemIndex());
}

int VUtils::compareNewerFirst(const QDateTime& a, const QDateTime& b)
{
    const qint64 ka = dateKey(a);
    const qint64 kb = dateKey(b);
    // A subtraction could overflow, because the key of a missing date is the smallest qint64.
    return ka > kb ? -1 : (ka < kb ? 1 : 0);
}

int VUtils::compareProjectRecords(VProjectBaseInfo* a, VProjectBaseInfo* b)
{
    // Forwards both pointers with no null test at this level; compareReadingReminders() does the
    // same.
    return compareProjectRecordsByCreateDate(a, b);
}

int VUtils::compareReadingReminders(VReadingReminder* a, VReadingReminder* b)
{
    return compareReadingRemindersByCreateDate(a, b);
}
