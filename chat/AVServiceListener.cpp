/*
 * Passes a room's member report on as a signal, with null texts taken as empty and the members
 * parsed into JSON.
 */
#include "AVServiceListener.h"

#include "VUtils.h"

AVServiceListener::AVServiceListener(QObject* parent) : QObject(parent) {}

void AVServiceListener::onRoomMemberUpdate(const char* roomId, const char* members, int count)
{
    emit memberUpdated(QString::fromUtf8(roomId ? roomId : ""),
                       VUtils::toJsonObject(QString::fromUtf8(members ? members : "")), count);
}
