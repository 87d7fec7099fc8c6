/*
 * Describes one employee row as a QObject whose fields are exposed as Qt properties, with change
 * signals for those that can change. The private edit helper ties a field to the row state:
 * assigning a different value through it also turns a loaded row into an updated one. The company
 * and the peer are separate objects held by guarded pointers, so code using an employee has to
 * expect null for either.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VEntityList.h"

class VCompanyInfo;
class VPeerInfo;

// A company's record of a person it employs, linked to the person's peer by user id.
class VEmployee : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCompanyInfo* company READ company CONSTANT)
    Q_PROPERTY(VPeerInfo* peer READ peer WRITE setPeer NOTIFY peerChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString post READ post WRITE setPost NOTIFY postChanged)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY mobilePhoneChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
    Q_PROPERTY(
        QString bindPersonId READ bindPersonId WRITE setBindPersonId NOTIFY bindPersonIdChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(int sex READ sex WRITE setSex NOTIFY sexChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QDateTime bindDate READ bindDate WRITE setBindDate NOTIFY bindDateChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(QString faceImageCache READ faceImageCache NOTIFY faceImageCacheChanged)
public:
    explicit VEmployee(QObject* parent = nullptr);

    void fillInfo(QJsonObject json);

    VCompanyInfo* company() const;
    VPeerInfo* peer() const;
    QString id() const;
    QString userId() const;
    QString code() const;
    QString name() const;
    int sex() const;
    QString post() const;
    QString mobilePhone() const;
    QString email() const;
    int itemIndex() const;
    int role() const;
    int state() const;
    QString remark() const;
    QDateTime bindDate() const;
    QString bindPersonId() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    int recordState() const;
    QString faceImageCache() const;

public slots:
    void setPeer(VPeerInfo* peer);
    void setId(QString id);
    void setUserId(QString userId);
    void setCode(QString code);
    void setName(QString name);
    void setSex(int sex);
    void setPost(QString post);
    void setMobilePhone(QString mobilePhone);
    void setEmail(QString email);
    void setItemIndex(int itemIndex);
    void setRole(int role);
    void setState(int state);
    void setRemark(QString remark);
    void setBindDate(QDateTime bindDate);
    void setBindPersonId(QString bindPersonId);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setRecordState(int recordState);

signals:
    void peerChanged();
    void idChanged();
    void userIdChanged();
    void codeChanged();
    void nameChanged();
    void sexChanged();
    void postChanged();
    void mobilePhoneChanged();
    void emailChanged();
    void itemIndexChanged();
    void roleChanged();
    void stateChanged();
    void remarkChanged();
    void bindDateChanged();
    void bindPersonIdChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void recordStateChanged();
    // Carries an argument, unlike the other signals here, so it does not fit the notify parameter
    // of edit, which takes signals without arguments.
    void faceImageCacheChanged(QString faceImageCache);

private:
    // T is deduced from the field and from the value, so both must have exactly the same type. An
    // equal value changes nothing and emits nothing. With m_recordState at 0, a different name
    // sets it to 2 and sends recordStateChanged and nameChanged; at 1 or 3 the state stays and
    // only nameChanged goes out.
    template <typename T>
    void edit(T& field, const T& value, void (VEmployee::*notify)())
    {
        VRecordState::edit(this, field, value, m_recordState, notify);
    }

    // Turns null by itself when the company object is destroyed. No signal reports that, as the
    // property is declared CONSTANT.
    QPointer<VCompanyInfo> m_company;
    // Does not keep the peer alive. When the peer is destroyed the pointer clears itself without
    // peerChanged being emitted.
    QPointer<VPeerInfo> m_peer;
    QString m_id;
    QString m_userId;
    QString m_code;
    QString m_name;
    int m_sex = 0;
    QString m_post;
    QString m_mobilePhone;
    QString m_email;
    int m_itemIndex = 0;
    int m_role = 0;
    int m_state = 0;
    QString m_remark;
    QDateTime m_bindDate;
    QString m_bindPersonId;
    QDateTime m_createDate;
    QString m_createPersonId;
    // Starts as VRecordState::Insert, so an object built on the client counts as a new row. Edits
    // keep it at 1, because markModified acts on 0 only.
    int m_recordState = 1;
};
