#pragma once

#include "VEntityList.h"

class VProjectBaseInfo;
class VReadingReminder;

namespace VProjectRecordUtils {

// A marking setter whose signals carry values: on a change assign, mark an unchanged
// row changed (recordStateChanged(2) first), then emit the field's signal.
template <typename O, typename T>
bool edit(O* object, T& field, const T& value, int& state, void (O::*notify)(T))
{
    if (!VEntityList::assign(field, value))
        return false;
    if (VRecordState::markModified(state))
        emit object->recordStateChanged(state);
    emit(object->*notify)(value);
    return true;
}

// The whole row has been read: state 0, signalled when it changes.
template <typename O>
void loaded(O* object, int& state)
{
    if (VRecordState::markLoaded(state))
        emit object->recordStateChanged(state);
}

}  // namespace VProjectRecordUtils

// Comparators for VUtils::binarySearchIndex that keep newer entries first.
int compareProjectRecordsByCreateDate(VProjectBaseInfo* existing, VProjectBaseInfo* added);
int compareReadingRemindersByCreateDate(VReadingReminder* existing, VReadingReminder* added);
