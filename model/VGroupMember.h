#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VGroupInfo;
class VPeerInfo;

// One person in a group: the person's peer, the membership's own fields and the
// row state for saving.
class VGroupMember : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VGroupInfo* group READ group CONSTANT)
    Q_PROPERTY(VPeerInfo* peer READ peer WRITE setPeer NOTIFY peerChanged)
    Q_PROPERTY(QString memberId READ memberId WRITE setMemberId NOTIFY memberIdChanged)
    Q_PROPERTY(QString remarkName READ remarkName WRITE setRemarkName NOTIFY remarkNameChanged)
    Q_PROPERTY(int memberType READ memberType WRITE setMemberType NOTIFY memberTypeChanged)
    Q_PROPERTY(QDateTime joinDate READ joinDate WRITE setJoinDate NOTIFY joinDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(bool refreshed READ refreshed WRITE setRefreshed NOTIFY refreshedChanged)
public:
    explicit VGroupMember(QObject* parent = nullptr);

    VGroupInfo* group() const;
    VPeerInfo* peer() const;
    // The peer's id while the peer lives, else empty.
    QString peerId() const;
    QString memberId() const;
    QString remarkName() const;
    int memberType() const;
    QDateTime joinDate() const;
    QString createPersonId() const;
    QDateTime createDate() const;
    QString name() const;
    int recordState() const;
    bool refreshed() const;

public slots:
    virtual QJsonObject getJson();
    virtual void fillInfo(QJsonObject json);

    void setPeer(VPeerInfo* peer);
    void setMemberId(QString memberId);
    void setRemarkName(QString remarkName);
    void setMemberType(int memberType);
    void setJoinDate(QDateTime joinDate);
    void setCreatePersonId(QString createPersonId);
    void setCreateDate(QDateTime createDate);
    void setName(QString name);
    void setRecordState(int recordState);
    void setRefreshed(bool refreshed);

signals:
    void peerChanged();
    void memberIdChanged();
    void remarkNameChanged();
    void memberTypeChanged();
    void joinDateChanged();
    void createPersonIdChanged();
    void createDateChanged();
    void recordStateChanged();
    void nameChanged();
    void refreshedChanged(bool refreshed);

protected:
    // A field changed on the client: an unchanged row becomes a changed one.
    void markModified();
    // After a whole row has been read.
    void markLoaded();

    QPointer<VGroupInfo> m_group;
    QPointer<VPeerInfo> m_peer;
    QString m_memberId;
    QString m_remarkName;
    int m_memberType = 1;
    QDateTime m_joinDate;
    QString m_createPersonId;
    QDateTime m_createDate;
    int m_recordState = 1;
    bool m_refreshed = false;
};
