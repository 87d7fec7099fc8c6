/*
 * Declares a peer that holds an ordered list of members and offers them by position, user id or
 * member id. JSON rows enter through addMember, and list changes leave as index-based signals that
 * a view can mirror. The list and the two lookups have to be changed together, which is why the
 * insert, remove and clear methods handle all three. Subclasses reach them directly and must keep
 * the same rule.
 */
#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include "VPeerInfo.h"

class VGroupMember;

// A peer with members: a chat group, and the base of spaces, projects and
// project groups.
class VGroupInfo : public VPeerInfo
{
    Q_OBJECT
    Q_PROPERTY(int memberCount READ memberCount NOTIFY memberCountChanged)
    Q_PROPERTY(
        QString announcement READ announcement WRITE setAnnouncement NOTIFY announcementChanged)
    Q_PROPERTY(QDateTime lastModifyDate READ lastModifyDate WRITE setLastModifyDate NOTIFY
                   lastModifyDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QString createPersonName READ createPersonName NOTIFY createPersonNameChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(int memberLoadState READ memberLoadState WRITE setMemberLoadState NOTIFY
                   memberLoadStateChanged)
    Q_PROPERTY(VGroupInfo* owner READ owner WRITE setOwner NOTIFY ownerChanged)
    Q_PROPERTY(QString showName READ showName NOTIFY showNameChanged)
public:
    // parent decides the QObject lifetime, while owner only supplies the first part of showName
    // and is not kept alive.
    explicit VGroupInfo(QObject* parent = nullptr, VGroupInfo* owner = nullptr);
    ~VGroupInfo() override;

    void fillInfo(QJsonObject json) override;

    int memberCount() const;
    QString announcement() const;
    QDateTime lastModifyDate() const;
    QString createPersonId() const;
    QString createPersonName() const;
    QDateTime createDate() const;
    int memberLoadState() const;
    VGroupInfo* owner() const;
    QString showName() const;
    // Returns a copy of the list, so the caller can iterate while the group changes; the members
    // themselves still belong to the group.
    QList<VGroupMember*> members() const;

    // Gives a member a peer of the new type when its user is now known under another type.
    VGroupMember* refreshPeer(QString userId, VPeerType peerType);

public slots:
    virtual QJsonObject getMembersJson();
    virtual VGroupMember* createMember();
    // The overload without an index calls this one with -1, so overriding this one covers both.
    virtual VGroupMember* addMember(QJsonObject json, int index);
    virtual void removeMember(VGroupMember* member);

    void setAnnouncement(QString arg);
    void setLastModifyDate(QDateTime lastModifyDate);
    void setCreateDate(QDateTime createDate);
    void setMemberLoadState(int value);
    void setCreatePersonId(QString createPersonId);
    VGroupMember* addMember(QJsonObject json);
    VGroupMember* getMembers(int index);
    VGroupMember* getMemberById(QString id);
    VGroupMember* getMemberByMemberId(QString memberId);
    VGroupMember* getMemberByInfo(VPeerInfo* info);
    void insertMember(int index, VGroupMember* member);
    void removeMemberById(QString id);
    void removeMemberByInfo(VPeerInfo* info);
    void clearMembers();
    void moveMember(VGroupMember* member, int pos);
    QString getCreateDateStr();
    bool memberLoaded();
    void setOwner(VGroupInfo* owner);

signals:
    // Sent before memberIncrease, memberReduce or memberClear, when the list already has its new
    // size.
    void memberCountChanged(int arg);
    void memberIncrease(int index, VGroupMember* info);
    void memberReduce(int index);
    // Sent without memberCountChanged, because a move keeps the size.
    void memberMove(int from, int to);
    void memberClear();
    void announcementChanged(QString arg);
    void lastModifyDateChanged(QDateTime lastModifyDate);
    void createDateChanged(QDateTime createDate);
    void createPersonIdChanged(QString createPersonId);
    void createPersonNameChanged();
    void memberLoadStateChanged(int memberLoadState);
    void ownerChanged();
    void showNameChanged();

protected:
    // The facade's shared peer of a user id (created when missing).
    static VPeerInfo* findPeer(const QString& userId);

    QString m_announcement;
    QDateTime m_lastModifyDate;
    QDateTime m_createDate;
    QString m_createPersonId;
    int m_memberLoadState = 0;
    // Defines the order that indexes in the signals refer to; a member may be listed only once.
    QList<VGroupMember*> m_members;
    // Filled at insertion, and only for members that have a peer by then.
    QHash<QString, VGroupMember*> m_membersByUserId;
    QHash<QString, VGroupMember*> m_membersByMemberId;
    QPointer<VGroupInfo> m_owner;
    // Mutable because the const getter createPersonName fills it on demand.
    mutable QString m_createPersonName;
};
