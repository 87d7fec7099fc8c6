/*
 * Keeps a sorted map of code to name for each group title and answers lookups in both directions
 * from it. fill() replaces the map as a whole; the lookups only read it, and they report a missing
 * group or code as an empty string or 0, not as an error.
 */
#include "VDictionary.h"

#include <QJsonArray>

#include "VUtils.h"

VDictionary::VDictionary(QObject* parent) : QObject(parent) {}

QString VDictionary::getGroup(QString groupTitle)
{
    const auto group = m_groups.constFind(groupTitle);
    if (group == m_groups.constEnd())
        return QString();
    QJsonArray rows;
    for (auto it = group->cbegin(); it != group->cend(); ++it)
        rows.append(
            QJsonObject{{QStringLiteral("value"), it.key()}, {QStringLiteral("text"), it.value()}});
    return VUtils::toJsonString(QJsonObject{{QStringLiteral("Rows"), rows}});
}

QString VDictionary::getGroupName(QString groupTitle, int value)
{
    return m_groups.value(groupTitle).value(value);
}

int VDictionary::getGroupValue(QString groupTitle, QString name)
{
    const QMap<int, QString> group = m_groups.value(groupTitle);
    // QMap iterates by ascending code, so the first hit is the smallest: with 3 and 5 both named
    // "b", "b" gives 3.
    for (auto it = group.cbegin(); it != group.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return 0;
}

int VDictionary::getValidValue(QString groupTitle, int value)
{
    const auto group = m_groups.constFind(groupTitle);
    if (group == m_groups.constEnd() || group->isEmpty())
        return 0;
    // firstKey() needs a non-empty map, hence the isEmpty() test above. With codes 2 and 5, a
    // value of 7 gives 2.
    return group->contains(value) ? value : group->firstKey();
}

void VDictionary::fill(QJsonObject data)
{
    // Built aside and swapped in, so that no reader sees a partial dictionary.
    QMap<QString, QMap<int, QString>> groups;
    QString title;
    QMap<int, QString> group;
    const auto store = [&] {
        // The empty title is also the state before the first row, so rows without a title are
        // dropped here.
        if (!title.isEmpty() && !group.isEmpty())
            groups.insert(title, group);
    };
    const QJsonArray rows = data.value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString rowTitle = row.value(QLatin1String("GroupTitle")).toString();
        if (rowTitle != title) {
            store();
            title = rowTitle;
            // Picks up what an earlier run of the same title stored, so rows ordered A, B, A still
            // end in one complete A. A repeated code keeps its last name.
            group = groups.value(title);
        }
        group.insert(row.value(QLatin1String("Value")).toInt(),
                     row.value(QLatin1String("Name")).toString());
    }
    // The loop stores a group only when the title changes, so the last one is still pending.
    store();
    m_groups.swap(groups);
}
