/*
 * Gives project records and reading reminders one shared order by creation date, newest first.
 */
#include "VProjectRecordUtils.h"

#include <QDateTime>

#include "VProjectBaseInfo.h"
#include "VReadingReminder.h"

namespace {
// A negative result puts existing ahead: existing 3 May against added 1 May gives -1, swapped 1,
// equal dates 0. A lone null ranks ahead of a record.
template <typename T>
int compareByCreateDate(T* existing, T* added)
{
    if (existing == added)
        return 0;
    if (!added)
        return 1;
    if (!existing)
        return -1;
    const QDateTime a = existing->createDate();
    const QDateTime b = added->createDate();
    if (b < a)
        return -1;
    if (a < b)
        return 1;
    return 0;
}
}  // namespace

int compareProjectRecordsByCreateDate(VProjectBaseInfo* existing, VProjectBaseInfo* added)
{
    return compareByCreateDate(existing, added);
}

int compareReadingRemindersByCreateDate(VReadingReminder* existing, VReadingReminder* added)
{
    return compareByCreateDate(existing, added);
}
