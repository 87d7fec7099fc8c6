/*
 * Declares a QObject whose customer fields are properties with a getter, a setter slot and a
 * change signal, so that a user interface can read, edit and follow them. A row is loaded with
 * fillInfo(), changed through the setters and turned by getJson() into the row to save. The link
 * to the project is weak: the customer neither owns the project nor keeps it alive.
 */
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

// A forward declaration is enough because the class holds just a pointer; the .cpp includes the
// full type to call id() and companyId().
class VProjectInfo;

// The customer of a project (the home owner or client) with contact data.
class VCustomer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    Q_PROPERTY(
        QString customerName READ customerName WRITE setCustomerName NOTIFY customerNameChanged)
    Q_PROPERTY(int customerType READ customerType WRITE setCustomerType NOTIFY customerTypeChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString QQ READ QQ WRITE setQQ NOTIFY QQChanged)
    Q_PROPERTY(QString WX READ WX WRITE setWX NOTIFY WXChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString lastModifyPersonId READ lastModifyPersonId WRITE setLastModifyPersonId NOTIFY
                   lastModifyPersonIdChanged)
    Q_PROPERTY(QDateTime lastModifyDate READ lastModifyDate WRITE setLastModifyDate NOTIFY
                   lastModifyDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
public:
    // Both arguments may be null. Without a project, getJson() writes an empty ProjectId and has
    // no fallback for an empty company id.
    explicit VCustomer(VProjectInfo* project = nullptr, QObject* parent = nullptr);

    // Reads the customer columns of a project row.
    void fillInfo(QJsonObject json);
    // The customer row to save; without its own company id it takes the project's.
    QJsonObject getJson(bool isCreateLog);

    // The project is set at construction and has no setter. Test the result for null, since the
    // project may be destroyed before the customer.
    VProjectInfo* project() const;
    QString id() const;
    QString companyId() const;
    QString customerName() const;
    int customerType() const;
    QString address() const;
    QString userId() const;
    QString userName() const;
    QString remark() const;
    QString phone() const;
    QString QQ() const;
    QString WX() const;
    QString email() const;
    QString lastModifyPersonId() const;
    QDateTime lastModifyDate() const;
    QString createPersonId() const;
    QDateTime createDate() const;
    int recordState() const;

public slots:
    // As slots, the setters can be connected directly to a signal with a matching argument;
    // fillInfo() uses the same path.
    void setId(QString id);
    void setCompanyId(QString companyId);
    void setCustomerName(QString customerName);
    void setCustomerType(int customerType);
    void setUserId(QString userId);
    void setUserName(QString userName);
    void setRemark(QString remark);
    void setPhone(QString phone);
    void setQQ(QString QQ);
    void setWX(QString WX);
    void setEmail(QString email);
    void setAddress(QString address);
    // fillInfo() does not call this setter or the ones below it, and getJson() does not write
    // their fields, so code that needs these values has to set them itself.
    void setLastModifyPersonId(QString lastModifyPersonId);
    void setLastModifyDate(QDateTime lastModifyDate);
    void setCreatePersonId(QString createPersonId);
    void setCreateDate(QDateTime createDate);
    void setRecordState(int recordState);

signals:
    // The signals carry a value, so a receiver need not call the getter.
    void idChanged(QString id);
    void companyIdChanged(QString companyId);
    void customerNameChanged(QString customerName);
    void customerTypeChanged(int customerType);
    void userIdChanged(QString userId);
    void userNameChanged(QString userName);
    void remarkChanged(QString remark);
    void phoneChanged(QString phone);
    void QQChanged(QString QQ);
    void WXChanged(QString WX);
    void emailChanged(QString email);
    void addressChanged(QString address);
    void lastModifyPersonIdChanged(QString lastModifyPersonId);
    void lastModifyDateChanged(QDateTime lastModifyDate);
    void createPersonIdChanged(QString createPersonId);
    void createDateChanged(QDateTime createDate);
    void recordStateChanged(int recordState);

private:
    QString m_id;
    QString m_companyId;
    QString m_customerName;
    // 0 is also what fillInfo() stores when the row has no CustomerType.
    int m_customerType = 0;
    QString m_userId;
    QString m_userName;
    QString m_remark;
    QString m_phone;
    QString m_QQ;
    QString m_WX;
    QString m_email;
    QString m_address;
    QString m_lastModifyPersonId;
    QDateTime m_lastModifyDate;
    QString m_createPersonId;
    QDateTime m_createDate;
    int m_recordState = 1;
    // QPointer resets itself to null when the project is destroyed; the m_project tests in
    // getJson() rely on that.
    QPointer<VProjectInfo> m_project;
};
