/*
 * Declares an editable address book row whose fields are Qt properties with change signals. Field
 * setters go through the private edit helper, which compares, assigns, updates the shared
 * m_recordState and then notifies. The user id also decides the peer, so setting it can emit
 * peerChanged too. Neither the company nor the peer is kept alive by the contact.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VEntityList.h"

// Forward declarations suffice while this header only names pointers to these classes; code that
// casts to them or calls their members has to include their headers.
class VCompanyInfo;
class VPeerInfo;

// A person outside the company kept in its address book; linked to a peer when
// the person uses the service.
class VExternalContact : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VCompanyInfo* company READ company CONSTANT)
    Q_PROPERTY(VPeerInfo* peer READ peer WRITE setPeer NOTIFY peerChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString mobilePhone READ mobilePhone WRITE setMobilePhone NOTIFY mobilePhoneChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY companyNameChanged)
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString mem READ mem WRITE setMem NOTIFY memChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
public:
    explicit VExternalContact(QObject* parent = nullptr);

    // Replaces the whole row and leaves it in the loaded state, so unsaved edits to the fields it
    // reads are overwritten.
    void fillInfo(QJsonObject json);

    VCompanyInfo* company() const;
    VPeerInfo* peer() const;
    QString id() const;
    QString companyId() const;
    QString userId() const;
    QString name() const;
    QString mobilePhone() const;
    QString phone() const;
    QString companyName() const;
    QString position() const;
    QString address() const;
    QString mem() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    int recordState() const;

public slots:
    // Setting the peer directly changes neither userId nor the record state; a later change of
    // userId looks the peer up again and may replace it.
    void setPeer(VPeerInfo* peer);
    void setId(QString id);
    void setCompanyId(QString companyId);
    void setUserId(QString userId);
    void setName(QString name);
    void setMobilePhone(QString mobilePhone);
    void setPhone(QString phone);
    void setCompanyName(QString companyName);
    void setPosition(QString position);
    void setAddress(QString address);
    void setMem(QString mem);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setRecordState(int recordState);

signals:
    void companyChanged();
    void peerChanged();
    void idChanged();
    void companyIdChanged();
    void userIdChanged();
    void nameChanged();
    void mobilePhoneChanged();
    void phoneChanged();
    void companyNameChanged();
    void positionChanged();
    void addressChanged();
    void memChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void recordStateChanged();

private:
    // Binds the state and the object, so a setter only names its field, value and signal. Both
    // values must be of the same type T, and the signal must take no arguments.
    template <typename T>
    void edit(T& field, const T& value, void (VExternalContact::*notify)())
    {
        VRecordState::edit(this, field, value, m_recordState, notify);
    }

    // Set once in the constructor from the parent; it reads null after the company is destroyed.
    QPointer<VCompanyInfo> m_company;
    // Follows m_userId through setUserId, and clears itself silently if the peer is destroyed.
    QPointer<VPeerInfo> m_peer;
    QString m_id;
    QString m_companyId;
    QString m_userId;
    QString m_name;
    QString m_mobilePhone;
    QString m_phone;
    QString m_companyName;
    QString m_position;
    QString m_address;
    QString m_mem;
    QDateTime m_createDate;
    QString m_createPersonId;
    // Begins at VRecordState::Insert and reaches 0 through fillInfo or setRecordState; only from 0
    // does an edit move it to 2.
    int m_recordState = 1;
};
