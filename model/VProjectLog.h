/*
 * Exposes a log entry through Qt properties, so that views can bind to its fields and follow them
 * by signal. A caller creates the entry, sets its log type and project record, then hands fillInfo
 * a JSON row. The project record and the two peers are watched, not owned.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VPeerInfo;
class VProjectBaseInfo;

// One entry of a record's logs: an action (logType 1), a view (2) or an unread user (3).
class VProjectLog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int logType READ logType WRITE setLogType NOTIFY logTypeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(int actionType READ actionType WRITE setActionType NOTIFY actionTypeChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(QString remarkName READ remarkName WRITE setRemarkName NOTIFY remarkNameChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(VProjectBaseInfo* projectBaseInfo READ projectBaseInfo CONSTANT)
    Q_PROPERTY(VPeerInfo* user READ user NOTIFY userChanged)
    Q_PROPERTY(VPeerInfo* createPerson READ createPerson NOTIFY createPersonChanged)
public:
    explicit VProjectLog(QObject* parent = nullptr);

    int logType() const;
    QString id() const;
    QString userId() const;
    int actionType() const;
    QString content() const;
    int recordState() const;
    QString remarkName() const;
    int state() const;
    QString createPersonId() const;
    QDateTime createDate() const;
    VProjectBaseInfo* projectBaseInfo() const;
    // Not const, because a call may store the peer it has just looked up.
    VPeerInfo* user();
    VPeerInfo* createPerson();

    // Emits nothing, and the property is declared CONSTANT, so set the record before a binding
    // reads it; a binding made earlier would keep the old pointer.
    void setProjectBaseInfo(VProjectBaseInfo* info);
    void fillInfo(QJsonObject json);

public slots:
    void setId(QString id);
    void setUserId(QString userId);
    void setActionType(int actionType);
    void setContent(QString content);
    void setRecordState(int recordState);
    void setRemarkName(QString remarkName);
    void setState(int state);
    void setCreatePersonId(QString createPersonId);
    void setCreateDate(QDateTime createDate);
    // Does not convert content that was already read. After a change between 3 and another type,
    // the entry has to be filled again to parse Content the other way.
    void setLogType(int logType);

signals:
    void idChanged(QString id);
    void userIdChanged(QString userId);
    void actionTypeChanged(int actionType);
    void contentChanged(QString content);
    void recordStateChanged(int recordState);
    void remarkNameChanged(QString remarkName);
    void stateChanged(int state);
    void createPersonIdChanged(QString createPersonId);
    void createDateChanged(QDateTime createDate);
    void logTypeChanged(int logType);
    void userChanged(VPeerInfo* peer);
    void createPersonChanged(VPeerInfo* peer);

private:
    QString m_id;
    // 0 is none of the three types; a fill then reads Content as an array, as it does for 1 and 2.
    int m_logType = 0;
    QString m_userId;
    int m_actionType = 0;
    QString m_content;
    // Starts at 1 and is set to loaded by a non-empty fill. The row's own keys never supply it.
    int m_recordState = 1;
    QString m_remarkName;
    int m_state = 0;
    QString m_createPersonId;
    QDateTime m_createDate;
    // The three QPointers read as null once their target is deleted, so the getters can return
    // null even after a successful lookup or set.
    QPointer<VProjectBaseInfo> m_projectBaseInfo;
    QPointer<VPeerInfo> m_user;
    QPointer<VPeerInfo> m_createPerson;
};
