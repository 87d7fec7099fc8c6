/*
 * Offers a post as a bindable object whose edits are tracked for saving. A caller creates it,
 * attaches the project record with setProjectBaseInfo, then either fills it from a JSON row or
 * sets its fields, and takes the result from getJson. The record state travels in that JSON beside
 * the fields. Change signals carry no value, so a slot reads the getter.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VPeerInfo;
class VProjectBaseInfo;

// A comment (postType 2) or thumb-up (postType 1) on a project record.
class VProjectPost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int postType READ postType WRITE setPostType NOTIFY postTypeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString replyId READ replyId WRITE setReplyId NOTIFY replyIdChanged)
    Q_PROPERTY(QString replyUserId READ replyUserId WRITE setReplyUserId NOTIFY replyUserIdChanged)
    Q_PROPERTY(QString replyUserRemarkName READ replyUserRemarkName WRITE setReplyUserRemarkName
                   NOTIFY replyUserRemarkNameChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QString remarkName READ remarkName WRITE setRemarkName NOTIFY remarkNameChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(VProjectBaseInfo* projectBaseInfo READ projectBaseInfo CONSTANT)
    Q_PROPERTY(VPeerInfo* createPerson READ createPerson CONSTANT)
    Q_PROPERTY(VPeerInfo* replyUser READ replyUser CONSTANT)
public:
    explicit VProjectPost(QObject* parent = nullptr);

    int postType() const;
    QString id() const;
    QString replyId() const;
    QString replyUserId() const;
    // May differ from what setReplyUserRemarkName stored, because a live peer's name takes
    // precedence; remarkName() follows the same rule.
    QString replyUserRemarkName() const;
    QString content() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    QString remarkName() const;
    int state() const;
    int recordState() const;
    VProjectBaseInfo* projectBaseInfo() const;
    // Not const, because this and replyUser() may store a peer found during the call.
    VPeerInfo* createPerson();
    VPeerInfo* replyUser();

    // Needed before getJson, which returns an empty object without it. No signal is emitted, so
    // bindings do not notice a later change.
    void setProjectBaseInfo(VProjectBaseInfo* info);
    QJsonObject getJson();

public slots:
    // Virtual, so a subclass can read further keys. Edits made after the base call has marked the
    // post loaded would mark it modified again.
    virtual void fillInfo(QJsonObject json);
    void setPostType(int postType);
    void setId(QString id);
    void setReplyId(QString replyId);
    void setReplyUserId(QString replyUserId);
    void setReplyUserRemarkName(QString replyUserRemarkName);
    void setContent(QString content);
    void setCreateDate(QDateTime datetime);
    void setCreatePersonId(QString personId);
    void setRemarkName(QString remarkName);
    void setState(int state);
    void setRecordState(int recordState);

signals:
    void postTypeChanged();
    void idChanged();
    void replyIdChanged();
    void replyUserIdChanged();
    void replyUserRemarkNameChanged();
    void contentChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void remarkNameChanged();
    void stateChanged();
    // Also emitted from inside other setters, before the signal of the field that was changed.
    void recordStateChanged();
    void createPersonChanged();
    void replyUserChanged();

private:
    int m_postType = 0;
    QString m_id;
    QString m_replyId;
    QString m_replyUserId;
    QString m_replyUserRemarkName;
    QString m_content;
    QDateTime m_createDate;
    QString m_createPersonId;
    QString m_remarkName;
    int m_state = 0;
    // 1 for a new post, 0 once a row has been read, 2 after a change to a loaded post.
    int m_recordState = 1;
    // None of the three is owned; each QPointer becomes null when its target is deleted.
    QPointer<VProjectBaseInfo> m_projectBaseInfo;
    QPointer<VPeerInfo> m_createPerson;
    QPointer<VPeerInfo> m_replyUser;
};
