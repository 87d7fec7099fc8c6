// A project's reading reminders: the unread and read lists.
#include "VProjectInfo.h"

#include <QJsonArray>
#include <QSet>

#include "VEntityList.h"
#include "VProjectRecordUtils.h"
#include "VReadingReminder.h"
#include "VUtils.h"

VReadingReminder* VProjectInfo::getReadingReminderById(QString id)
{
    return m_readingRemindersById.value(id);
}

VReadingReminder* VProjectInfo::getReadedReminderById(QString id)
{
    return m_readedRemindersById.value(id);
}

VReadingReminder* VProjectInfo::getReadingReminder(int index)
{
    return VEntityList::at(m_readingReminders, index);
}

VReadingReminder* VProjectInfo::getReadedReminder(int index)
{
    return VEntityList::at(m_readedReminders, index);
}

int VProjectInfo::getReadingReminderCount()
{
    return m_readingReminders.count();
}
int VProjectInfo::getReadedReminderCount()
{
    return m_readedReminders.count();
}

void VProjectInfo::mergeReminders(const QJsonObject& json, bool read)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Data")))
        return;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (!data.contains(QLatin1String("Rows")))
        return;
    QList<VReadingReminder*>& list = read ? m_readedReminders : m_readingReminders;
    QHash<QString, VReadingReminder*>& map = read ? m_readedRemindersById : m_readingRemindersById;
    QSet<QString> stale;
    for (VReadingReminder* reminder : list)
        stale.insert(reminder->id());
    for (const QJsonValue& value : data.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString id = row.value(QLatin1String("Id")).toString();
        if (VReadingReminder* reminder = map.value(id)) {
            reminder->fillInfo(row);
            stale.remove(id);
            continue;
        }
        auto* reminder = new VReadingReminder(this);
        reminder->fillInfo(row);
        if (read) {
            insertReadedReminder(
                reminder,
                VUtils::binarySearchIndex(list, reminder, compareReadingRemindersByCreateDate));
        } else {
            list.append(reminder);
            map.insert(reminder->id(), reminder);
            emit readingReminderListCountChanged(list.count());
            emit readingReminderIncrease(list.count() - 1, reminder);
        }
    }
    for (const QString& id : stale) {
        if (read)
            removeReadedReminder(map.value(id));
        else
            removeReadingReminder(map.value(id));
    }
    if (read)
        setReadedReminderLoaded(true);
    else
        setReadingReminderLoaded(true);
}

void VProjectInfo::fillReadingReminders(QJsonObject json)
{
    mergeReminders(json, false);
}

void VProjectInfo::fillReadedReminders(QJsonObject json)
{
    mergeReminders(json, true);
}

void VProjectInfo::insertReadedReminder(VReadingReminder* reminder, int index)
{
    if (!reminder)
        return;
    VEntityList::insert(m_readedReminders, index, reminder);
    m_readedRemindersById.insert(reminder->id(), reminder);
    emit readedReminderListCountChanged(m_readedReminders.count());
    emit readedReminderIncrease(m_readedReminders.indexOf(reminder), reminder);
}

void VProjectInfo::removeReadingReminder(VReadingReminder* reminder)
{
    if (!reminder || !m_readingRemindersById.contains(reminder->id()))
        return;
    m_readingRemindersById.remove(reminder->id());
    const int position = VEntityList::take(m_readingReminders, reminder);
    if (position >= 0) {
        emit readingReminderListCountChanged(m_readingReminders.count());
        emit readingReminderReduce(position);
    }
    reminder->deleteLater();
}

void VProjectInfo::removeReadedReminder(VReadingReminder* reminder)
{
    if (!reminder || !m_readedRemindersById.contains(reminder->id()))
        return;
    m_readedRemindersById.remove(reminder->id());
    const int position = VEntityList::take(m_readedReminders, reminder);
    if (position >= 0) {
        emit readedReminderListCountChanged(m_readedReminders.count());
        emit readedReminderReduce(position);
    }
    reminder->deleteLater();
}

void VProjectInfo::clearReadingReminderList()
{
    setReadingReminderLoaded(false);
    m_readingRemindersById.clear();
    while (!m_readingReminders.isEmpty())
        m_garbageReminders.append(m_readingReminders.takeLast());
}

void VProjectInfo::clearGarbageList()
{
    while (!m_garbageReminders.isEmpty())
        m_garbageReminders.takeLast()->deleteLater();
}
