/*
 * Presents a sign-off to views and to the memo it belongs to. The memo is given at construction
 * and supplies project id, source type and source id when the sign-off is written as JSON. Setting
 * the user id also finds the matching peer, whose name then replaces the stored one.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class VMemoInfo;
class VPeerInfo;

// One user's sign-off of a memo.
class VProjectSign : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString remarkName READ remarkName WRITE setRemarkName NOTIFY remarkNameChanged)
    Q_PROPERTY(int signState READ signState WRITE setSignState NOTIFY signStateChanged)
    Q_PROPERTY(QDateTime signDate READ signDate WRITE setSignDate NOTIFY signDateChanged)
    Q_PROPERTY(QString signContent READ signContent WRITE setSignContent NOTIFY signContentChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(VMemoInfo* memoInfo READ memoInfo NOTIFY memoInfoChanged)
    Q_PROPERTY(VPeerInfo* user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(int isRemind READ isRemind WRITE setIsRemind NOTIFY isRemindChanged)
public:
    explicit VProjectSign(QObject* parent = nullptr);
    // The memo does not become the QObject parent; pass a parent separately if one should delete
    // the sign-off.
    VProjectSign(VMemoInfo* memoInfo, QObject* parent);

    QString id() const;
    QString userId() const;
    QString remarkName() const;
    int signState() const;
    QDateTime signDate() const;
    QString signContent() const;
    int recordState() const;
    VMemoInfo* memoInfo() const;
    VPeerInfo* user() const;
    int isRemind() const;

    // Ignores an empty object; otherwise it overwrites the fields it reads, including those whose
    // key is missing from the row.
    void fillInfo(QJsonObject json);
    QJsonObject getJson();

public slots:
    void setId(QString id);
    void setUserId(QString userId);
    void setRemarkName(QString remarkName);
    void setSignState(int signState);
    void setSignDate(QDateTime signDate);
    void setSignContent(QString signContent);
    void setRecordState(int recordState);
    void setUser(VPeerInfo* peer);
    void setIsRemind(int isRemind);

signals:
    // VProjectRecordUtils::edit takes a field's signal as a member function whose parameter is the
    // field's own type by value. Changing a parameter to a const reference would stop those calls
    // from compiling.
    void idChanged(QString id);
    void projectIdChanged(QString projectId);
    void recordStateChanged(int recordState);
    void remarkNameChanged(QString remarkName);
    void signStateChanged(int signState);
    void sourceIdChanged(QString sourceId);
    void userIdChanged(QString userId);
    void memoInfoChanged(VMemoInfo* memoInfo);
    void sourceTypeChanged(int sourceType);
    void signContentChanged(QString signContent);
    void userChanged(VPeerInfo* user);
    void signDateChanged(QDateTime signDate);
    void isRemindChanged(int isRemind);

private:
    QString m_id;
    QDateTime m_signDate;
    // 1 for a new sign-off, 0 after a fill, 2 once a loaded one is edited; getJson passes it on as
    // RecordState.
    int m_recordState = 1;
    QString m_remarkName;
    int m_signState = 0;
    QString m_userId;
    // Watched, not owned: when the memo is deleted this reads as null, and getJson returns an
    // empty object from then on.
    QPointer<VMemoInfo> m_memoInfo;
    QString m_signContent;
    int m_isRemind = 0;
    QPointer<VPeerInfo> m_user;
};
