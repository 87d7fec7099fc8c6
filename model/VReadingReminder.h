#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VPeerInfo;

// A notice about a project record: a sign-off, a thumb-up, a comment, a reply...
class VReadingReminder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString postContent READ postContent WRITE setPostContent NOTIFY postContentChanged)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
    Q_PROPERTY(
        QString replyContent READ replyContent WRITE setReplyContent NOTIFY replyContentChanged)
    Q_PROPERTY(
        QString sourceChildId READ sourceChildId WRITE setSourceChildId NOTIFY sourceChildIdChanged)
    Q_PROPERTY(QString sourceId READ sourceId WRITE setSourceId NOTIFY sourceIdChanged)
    Q_PROPERTY(int sourceType READ sourceType WRITE setSourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(int type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(VPeerInfo* peer READ peer NOTIFY peerChanged)
public:
    explicit VReadingReminder(QObject* parent = nullptr);

    QDateTime createDate() const;
    QString createPersonId() const;
    QString id() const;
    QString postContent() const;
    QString projectId() const;
    int recordState() const;
    QString remark() const;
    QString replyContent() const;
    QString sourceChildId() const;
    QString sourceId() const;
    int sourceType() const;
    int state() const;
    QString title() const;
    int type() const;
    VPeerInfo* peer();

    void fillInfo(QJsonObject json);

public slots:
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setId(QString id);
    void setPostContent(QString postContent);
    void setProjectId(QString projectId);
    void setRecordState(int recordState);
    void setRemark(QString remark);
    void setReplyContent(QString replyContent);
    void setSourceChildId(QString sourceChildId);
    void setSourceId(QString sourceId);
    void setSourceType(int sourceType);
    void setState(int state);
    void setTitle(QString title);
    void setType(int type);

signals:
    void createDateChanged(QDateTime createDate);
    void createPersonIdChanged(QString createPersonId);
    void idChanged(QString id);
    void postContentChanged(QString postContent);
    void projectIdChanged(QString projectId);
    void recordStateChanged(int recordState);
    void remarkChanged(QString remark);
    void replyContentChanged(QString replyContent);
    void sourceChildIdChanged(QString sourceChildId);
    void sourceIdChanged(QString sourceId);
    void sourceTypeChanged(int sourceType);
    void stateChanged(int state);
    void titleChanged(QString title);
    void typeChanged(int type);
    void peerChanged();

private:
    QDateTime m_createDate;
    QString m_createPersonId;
    QString m_id;
    QString m_postContent;
    QString m_projectId;
    int m_recordState = 0;
    QString m_remark;
    QString m_replyContent;
    QString m_sourceChildId;
    QString m_sourceId;
    int m_sourceType = 0;
    int m_state = 0;
    QString m_title;
    int m_type = 0;
    QPointer<VPeerInfo> m_peer;
};
