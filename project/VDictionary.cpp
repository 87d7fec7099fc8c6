#include "VDictionary.h"

VDictionary::VDictionary(QObject* parent) : QObject(parent) {}

void VDictionary::setGroup(const QString& groupTitle, const QMap<int, QString>& items)
{
    if (items.isEmpty())
        m_groups.remove(groupTitle);
    else
        m_groups.insert(groupTitle, items);
}

QVariantMap VDictionary::getGroup(QString groupTitle)
{
    QVariantMap group;
    const QMap<int, QString> items = m_groups.value(groupTitle);
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        group.insert(QString::number(it.key()), it.value());
    return group;
}

int VDictionary::getValidValue(QString groupTitle, int value)
{
    const auto group = m_groups.constFind(groupTitle);
    if (group == m_groups.constEnd() || group->isEmpty())
        return 0;
    return group->contains(value) ? value : group->firstKey();
}
