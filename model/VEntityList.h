#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>

// List and row-state steps shared by the entity containers, so that every child
// list inserts, moves and looks up the same way.
namespace VEntityList {

// The item at index, or null outside 0..count-1.
template <typename T>
T* at(const QList<T*>& list, int index)
{
    return index >= 0 && index < list.count() ? list.at(index) : nullptr;
}

// A negative index (or one past the end) appends; any other inserts there.
template <typename T>
void insert(QList<T*>& list, int index, T* item)
{
    if (index < 0 || index >= list.count())
        list.append(item);
    else
        list.insert(index, item);
}

// Moves item to pos; answers its former index, or -1 when nothing moved (pos
// outside the list, item not listed or already there).
template <typename T>
int move(QList<T*>& list, T* item, int pos)
{
    if (pos < 0 || pos >= list.count())
        return -1;
    const int from = list.indexOf(item);
    if (from < 0 || from == pos)
        return -1;
    list.move(from, pos);
    return from;
}

// Takes item out; answers its former index, or -1 when it was not listed.
template <typename T>
int take(QList<T*>& list, T* item)
{
    const int index = item ? list.indexOf(item) : -1;
    if (index >= 0)
        list.removeAt(index);
    return index;
}

// Removes every entry of a map that holds value.
template <typename K, typename V, typename T>
void dropValue(QHash<K, V>& map, T* value)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it.value() == value)
            it = map.erase(it);
        else
            ++it;
    }
}

template <typename T>
bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// A plain setter: on a change assign and emit the notify signal.
template <typename O, typename T>
void set(O* object, T& field, const T& value, void (O::*notify)())
{
    if (assign(field, value))
        emit(object->*notify)();
}

// The same for a notify signal that carries the new value.
template <typename O, typename T>
void set(O* object, T& field, const T& value, void (O::*notify)(T))
{
    if (assign(field, value))
        emit(object->*notify)(value);
}

}  // namespace VEntityList

// Row states of editable entities.
namespace VRecordState {

enum
{
    Loaded = 0,
    Insert = 1,
    Update = 2,
    Delete = 3
};

// A field changed on the client: an unchanged row becomes a changed one.
inline bool markModified(int& state)
{
    if (state != Loaded)
        return false;
    state = Update;
    return true;
}

// After a whole row has been read.
inline bool markLoaded(int& state)
{
    if (state == Loaded)
        return false;
    state = Loaded;
    return true;
}

// setRecordState: a changed mark never overwrites the new or the to-be-deleted state.
inline bool accept(int& state, int requested)
{
    if (state == requested || (requested == Update && state != Loaded))
        return false;
    state = requested;
    return true;
}

// A record-state field setter: on a change assign, mark an unchanged row changed
// (recordStateChanged first), then emit the field's own signal.
template <typename O, typename T>
void edit(O* object, T& field, const T& value, int& state, void (O::*notify)())
{
    if (!VEntityList::assign(field, value))
        return;
    if (markModified(state))
        emit object->recordStateChanged();
    emit(object->*notify)();
}

}  // namespace VRecordState

class VPeerInfo;

namespace VEntityPeer {
// The facade's shared peer of a user id, created when missing; null for an empty
// id or before the facade exists.
VPeerInfo* find(const QString& userId);
// The peer a new user id leads to: null for an empty id, else the facade's peer,
// or current when the facade cannot resolve it.
VPeerInfo* resolve(VPeerInfo* current, const QString& userId);
}  // namespace VEntityPeer
