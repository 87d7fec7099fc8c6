#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>

#include "VEntityList.h"

// One child list of a project record: the items in display order and an index by key.
template <typename T>
struct VRecordChildList
{
    QList<T*> items;
    QMap<QString, T*> index;
};

// The steps of every child list of a record; the signals differ per list.
namespace VProjectRecordList {

template <typename T>
struct Hooks
{
    std::function<QString(T*)> key;  // key of an item in the index
    const char* rowKey;              // key of a row in a fill
    std::function<void()> count;     // count signal(s) with the current size
    std::function<void(int, T*)> increase;
    std::function<void(int)> reduce;
    std::function<void(int, int)> move;
    std::function<void()> clear;
    std::function<bool(T*)> silent;  // taken out without count and reduce signals
};

template <typename T>
void insert(VRecordChildList<T>& list, const Hooks<T>& hooks, int index, T* item)
{
    if (!item)
        return;
    VEntityList::insert(list.items, index, item);
    list.index.insert(hooks.key(item), item);
    hooks.count();
    hooks.increase(index, item);
}

template <typename T>
void remove(VRecordChildList<T>& list, const Hooks<T>& hooks, T* item)
{
    if (!item)
        return;
    const QString key = hooks.key(item);
    if (list.index.value(key) == item)
        list.index.remove(key);
    const int position = VEntityList::take(list.items, item);
    if (position >= 0 && !(hooks.silent && hooks.silent(item))) {
        hooks.count();
        hooks.reduce(position);
    }
    item->deleteLater();
}

template <typename T>
void removeByKey(VRecordChildList<T>& list, const Hooks<T>& hooks, const QString& key)
{
    if (T* item = list.index.value(key))
        remove(list, hooks, item);
}

template <typename T>
void clear(VRecordChildList<T>& list, const Hooks<T>& hooks)
{
    while (!list.items.isEmpty())
        remove(list, hooks, list.items.last());
    list.index.clear();
    hooks.count();
    hooks.clear();
}

template <typename T>
void move(VRecordChildList<T>& list, const Hooks<T>& hooks, T* item, int pos)
{
    const int from = VEntityList::move(list.items, item, pos);
    if (from >= 0)
        hooks.move(from, pos);
}

// Merges {"Rows": [...]} into the list: existing items are refilled and moved into row
// order, new ones inserted at their row, missing ones removed.
template <typename T>
void merge(VRecordChildList<T>& list, const Hooks<T>& hooks, const QJsonObject& json,
           const std::function<T*()>& create)
{
    if (json.isEmpty() || !json.contains(QLatin1String("Rows"))) {
        clear(list, hooks);
        return;
    }
    QSet<QString> stale;
    for (T* item : list.items)
        stale.insert(hooks.key(item));
    const QJsonArray rows = json.value(QLatin1String("Rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString key = row.value(QLatin1String(hooks.rowKey)).toString();
        if (T* item = list.index.value(key)) {
            item->fillInfo(row);
            if (i < list.items.count())
                move(list, hooks, item, i);
            stale.remove(key);
            continue;
        }
        T* item = create();
        item->fillInfo(row);
        insert(list, hooks, qMin(i, list.items.count()), item);
    }
    // From the end, so that the reduce positions stay valid for the views.
    for (int p = list.items.count() - 1; p >= 0; --p) {
        T* item = list.items.at(p);
        const QString key = hooks.key(item);
        if (stale.contains(key) && list.index.value(key) == item)
            remove(list, hooks, item);
    }
}

}  // namespace VProjectRecordList
