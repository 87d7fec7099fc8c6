#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

class VChatRoom;
class VPeerInfo;
class VTolVaneUser;

// Real rooms, peers and users for the chat-room page's QML tests. The chat
// SDK is not signed in, so a room's loads ask nothing; the tests fill the
// room's list and emit its load signals themselves.
class ChatPageFixture : public QObject
{
    Q_OBJECT
public:
    explicit ChatPageFixture(QObject* parent = nullptr);

    // A friend (type 1), project (3), group (4), project group (8) or department (10) room.
    Q_INVOKABLE VChatRoom* makeRoom(const QString& peerId, int peerType, const QString& name);
    Q_INVOKABLE VPeerInfo* makePeer(const QString& id, const QString& name);
    Q_INVOKABLE VTolVaneUser* makeUser(const QString& id, const QString& nick);
    // A small picture file in the fixture's own folder; its path.
    Q_INVOKABLE QString makeImage(const QString& name);

private:
    QTemporaryDir m_dir;
};
