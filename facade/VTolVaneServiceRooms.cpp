// The facade's chat-room cache: one room per (room type, peer id), the
// recent list, and the deletion of a room with or without its history.
#include <QDebug>

#include "VChatRoom.h"
#include "VLocalDBService.h"
#include "VPeerInfo.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"

// Maps each conversation to one VChatRoom through a text key made of room type and peer id.
// Look-ups read mChatRoomCache, and newChatRoom fills it on a miss; mChatRoomList is a separate
// list that creation here does not touch. Closing and deleting both take the room out of the two
// containers, then announce it, then call deleteLater, so a directly connected handler still gets
// a live object but no longer finds it cached. Peer types with the same room type share a key, so
// getChatRoom may have to refresh a cached room's peer.
QString VTolVaneService::chatRoomKey(const QString& peerId, int peerType)
{
    return QStringLiteral("%1_%2").arg(VChatRoom::getChatRoomType(peerType)).arg(peerId);
}

VChatRoom* VTolVaneService::cachedChatRoom(const QString& peerId, int peerType) const
{
    if (peerId.isEmpty() || peerType < 0)
        return nullptr;
    return mChatRoomCache.value(chatRoomKey(peerId, peerType));
}

const QList<VChatRoom*>& VTolVaneService::chatRoomList() const
{
    return mChatRoomList;
}

// Callers look the key up first, because inserting over a key in use would lose the old pointer.
// Without a peer nothing is cached, so a later call can try again.
VChatRoom* VTolVaneService::newChatRoom(const QString& key, const QString& peerId, int peerType,
                                        bool autoCreate)
{
    VPeerInfo* peer = doGetPeerInfo(peerId, peerType, autoCreate);
    if (!peer)
        return nullptr;
    auto* room = new VChatRoom(peer, this);
    mChatRoomCache.insert(key, room);
    return room;
}

void VTolVaneService::forgetChatRoom(VChatRoom* room)
{
    // Compares values rather than a rebuilt key, so the room goes whatever key it was stored
    // under. After erase only the returned iterator may be used.
    for (auto it = mChatRoomCache.begin(); it != mChatRoomCache.end();) {
        if (it.value() == room)
            it = mChatRoomCache.erase(it);
        else
            ++it;
    }
    mChatRoomList.removeAll(room);
}

VChatRoom* VTolVaneService::getChatRoom(QString peerId, int peerType, bool autoCreate,
                                        bool autoLoad)
{
    if (peerId.isEmpty() || peerType < 0 || peerType == VPeerInfo::Company ||
        peerType == VPeerInfo::Project)
        return nullptr;
    const QString key = chatRoomKey(peerId, peerType);
    if (VChatRoom* room = mChatRoomCache.value(key)) {
        VPeerInfo* peer = room->getPeer();
        if (!peer || peer->peerType() != peerType)
            room->refreshPeer(peerId, peerType);
        return room;
    }
    // With autoLoad off this is a pure cache look-up; autoCreate matters only past this point.
    if (!autoLoad)
        return nullptr;
    return newChatRoom(key, peerId, peerType, autoCreate);
}
VChatRoom* VTolVaneService::getChatRoom(QString peerId, VPeerInfo::VPeerType peerType,
                                        bool autoCreate, bool autoLoad)
{
    return getChatRoom(peerId, int(peerType), autoCreate, autoLoad);
}
VChatRoom* VTolVaneService::createChatRoom(QString peerId, int peerType)
{
    if (peerId.isEmpty() || peerType < 0)
        return nullptr;
    const QString key = chatRoomKey(peerId, peerType);
    if (VChatRoom* room = mChatRoomCache.value(key))
        return room;
    return newChatRoom(key, peerId, peerType, true);
}

void VTolVaneService::closeChatRoom(VChatRoom* room)
{
    if (!room)
        return;
    forgetChatRoom(room);
    emit chatRoomDeleted(room);
    room->deleteLater();
}

// The room's row and its stored messages go with it, whichever path deletes
// it: a room made again later starts without the old history.
int VTolVaneService::deleteChatRoom(VChatRoom* room, bool needEmit)
{
    if (!room)
        return -1;
    // Taken before forgetChatRoom empties the list of this room. A room that was cached but not
    // listed gives -1, as null does.
    const int index = mChatRoomList.indexOf(room);
    if (mLocalDBService && !room->getId().isEmpty())
        mLocalDBService->deleteRoom(room->getId(), true);
    forgetChatRoom(room);
    if (needEmit)
        emit chatRoomDeleted(room);
    refreshChatRoomUnreadCount();
    room->deleteLater();
    return index;
}
