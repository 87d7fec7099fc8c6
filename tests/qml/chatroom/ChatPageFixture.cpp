/*
 * Builds the objects a chat-page QML test asks for. A room takes two steps: the peer type picks
 * the concrete peer class, then the finished peer goes into the room. Peers, users and rooms get
 * the fixture as parent, and the QML engine does not garbage-collect a parented QObject that an
 * invokable returns.
 */
#include "ChatPageFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QtQml>

#include "VChatRoom.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VTolVaneUser.h"

namespace {
void registerFixture()
{
    qmlRegisterType<ChatPageFixture>("TolvaneTest", 1, 0, "ChatPageFixture");
}
}  // namespace

// Runs when the application object is constructed, so the import resolves once test documents
// load.
Q_COREAPP_STARTUP_FUNCTION(registerFixture)

ChatPageFixture::ChatPageFixture(QObject* parent) : QObject(parent) {}

VChatRoom* ChatPageFixture::makeRoom(const QString& peerId, int peerType, const QString& name)
{
    VPeerInfo* peer = nullptr;
    switch (peerType) {
        case VPeerInfo::Group:
            peer = new VGroupInfo(this);
            break;
        case VPeerInfo::Project:
            peer = new VProjectInfo(this);
            break;
        case VPeerInfo::ProjectGroup:
            peer = new VProjectGroup(this);
            break;
        case VPeerInfo::Department:
            peer = new VDepartment(this);
            break;
        // A number without a case of its own ends here as well, so an unknown type gives a friend
        // room, not a null peer.
        default: {
            auto* person = new VFriendInfo(this);
            person->setNick(name);
            peer = person;
            break;
        }
    }
    peer->setId(peerId);
    peer->setName(name);
    return new VChatRoom(peer, this);
}

VPeerInfo* ChatPageFixture::makePeer(const QString& id, const QString& name)
{
    auto* peer = new VFriendInfo(this);
    peer->setId(id);
    peer->setName(name);
    peer->setNick(name);
    return peer;
}

VTolVaneUser* ChatPageFixture::makeUser(const QString& id, const QString& nick)
{
    auto* user = new VTolVaneUser(this);
    user->setId(id);
    user->setNick(nick);
    user->setIsOnline(true);
    return user;
}

QString ChatPageFixture::makeImage(const QString& name)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = m_dir.filePath(name);
    // QImage takes the format from the suffix of name. An empty result means the picture was not
    // written.
    return image.save(path) ? path : QString();
}
