/*
 * Translates a customer from the columns of a project row into fields, and from the fields into
 * the customer row to save. fillInfo() goes through the setters, which hand the field, the new
 * value and the signal to VEntityList::set(), while getJson() reads the fields directly. Several
 * keys differ between the two directions, so the output of getJson() is not valid input for
 * fillInfo(). The project is consulted when saving, for its id and as a fallback for the company
 * id.
 */
#include "VCustomer.h"

#include "VEntityList.h"
#include "VProjectInfo.h"
#include "VUtils.h"

// The project does not become the QObject parent; ownership follows the separate parent argument.
VCustomer::VCustomer(VProjectInfo* project, QObject* parent) : QObject(parent), m_project(project)
{
}

// Replaces rather than merges: a key absent from json reads as an empty string or 0, so a row
// without Phone clears a phone set earlier. The record state and the creation and modification
// fields are left alone.
void VCustomer::fillInfo(QJsonObject json)
{
    setId(json.value(QLatin1String("CustomerId")).toString());
    setCompanyId(json.value(QLatin1String("CompanyId")).toString());
    setCustomerName(json.value(QLatin1String("CustomerName")).toString());
    // toInt() gives 0 for whatever is not a JSON number, a numeric string such as "2" included.
    setCustomerType(json.value(QLatin1String("CustomerType")).toInt());
    setAddress(json.value(QLatin1String("CustomerAddress")).toString());
    setUserId(json.value(QLatin1String("UserId")).toString());
    setUserName(json.value(QLatin1String("UserName")).toString());
    setPhone(json.value(QLatin1String("Phone")).toString());
    setQQ(json.value(QLatin1String("QQ")).toString());
    setWX(json.value(QLatin1String("WX")).toString());
    setEmail(json.value(QLatin1String("Email")).toString());
    setRemark(json.value(QLatin1String("CustomerRemark")).toString());
}

QJsonObject VCustomer::getJson(bool isCreateLog)
{
    QJsonObject json;
    // A customer without an id is written without the Id key, not with an empty one.
    if (!m_id.isEmpty())
        json.insert(QStringLiteral("Id"), m_id);
    QString companyId = m_companyId;
    // The fallback goes into this row only; m_companyId stays empty, so the next call asks the
    // project again. With neither source available, CompanyId is written as an empty string.
    if (companyId.isEmpty() && m_project)
        companyId = m_project->companyId();
    json.insert(QStringLiteral("CompanyId"), companyId);
    // m_project turns null when the project is destroyed, and the row then carries an empty
    // ProjectId.
    json.insert(QStringLiteral("ProjectId"), m_project ? m_project->id() : QString());
    json.insert(QStringLiteral("CustomerName"), m_customerName);
    json.insert(QStringLiteral("CustomerType"), m_customerType);
    // Read from CustomerAddress but written as Address; likewise UserName becomes Name,
    // CustomerRemark becomes Remark and CustomerId becomes Id.
    json.insert(QStringLiteral("Address"), m_address);
    json.insert(QStringLiteral("UserId"), m_userId);
    json.insert(QStringLiteral("Name"), m_userName);
    json.insert(QStringLiteral("Phone"), m_phone);
    json.insert(QStringLiteral("QQ"), m_QQ);
    json.insert(QStringLiteral("WX"), m_WX);
    json.insert(QStringLiteral("Email"), m_email);
    json.insert(QStringLiteral("Remark"), m_remark);
    // False is expressed by leaving the key out.
    if (isCreateLog)
        json.insert(QStringLiteral("IsCreateLog"), true);
    return json;
}

VProjectInfo* VCustomer::project() const
{
    // Null when no project was given or when it has been destroyed since.
    return m_project.data();
}
QString VCustomer::id() const
{
    return m_id;
}
QString VCustomer::companyId() const
{
    return m_companyId;
}
QString VCustomer::customerName() const
{
    return m_customerName;
}
int VCustomer::customerType() const
{
    return m_customerType;
}
QString VCustomer::address() const
{
    return m_address;
}
QString VCustomer::userId() const
{
    return m_userId;
}
QString VCustomer::userName() const
{
    return m_userName;
}
QString VCustomer::remark() const
{
    return m_remark;
}
QString VCustomer::phone() const
{
    return m_phone;
}
QString VCustomer::QQ() const
{
    return m_QQ;
}
QString VCustomer::WX() const
{
    return m_WX;
}
QString VCustomer::email() const
{
    return m_email;
}
QString VCustomer::lastModifyPersonId() const
{
    return m_lastModifyPersonId;
}
QDateTime VCustomer::lastModifyDate() const
{
    return m_lastModifyDate;
}
QString VCustomer::createPersonId() const
{
    return m_createPersonId;
}
QDateTime VCustomer::createDate() const
{
    return m_createDate;
}
int VCustomer::recordState() const
{
    return m_recordState;
}

void VCustomer::setId(QString id)
{
    VEntityList::set(this, m_id, id, &VCustomer::idChanged);
}

void VCustomer::setCompanyId(QString companyId)
{
    VEntityList::set(this, m_companyId, companyId, &VCustomer::companyIdChanged);
}

void VCustomer::setCustomerName(QString customerName)
{
    VEntityList::set(this, m_customerName, customerName, &VCustomer::customerNameChanged);
}

void VCustomer::setCustomerType(int customerType)
{
    VEntityList::set(this, m_customerType, customerType, &VCustomer::customerTypeChanged);
}

void VCustomer::setAddress(QString address)
{
    VEntityList::set(this, m_address, address, &VCustomer::addressChanged);
}

void VCustomer::setUserId(QString userId)
{
    VEntityList::set(this, m_userId, userId, &VCustomer::userIdChanged);
}

void VCustomer::setUserName(QString userName)
{
    VEntityList::set(this, m_userName, userName, &VCustomer::userNameChanged);
}

void VCustomer::setRemark(QString remark)
{
    VEntityList::set(this, m_remark, remark, &VCustomer::remarkChanged);
}

void VCustomer::setPhone(QString phone)
{
    VEntityList::set(this, m_phone, phone, &VCustomer::phoneChanged);
}

void VCustomer::setQQ(QString QQ)
{
    VEntityList::set(this, m_QQ, QQ, &VCustomer::QQChanged);
}

void VCustomer::setWX(QString WX)
{
    VEntityList::set(this, m_WX, WX, &VCustomer::WXChanged);
}

void VCustomer::setEmail(QString email)
{
    VEntityList::set(this, m_email, email, &VCustomer::emailChanged);
}

void VCustomer::setLastModifyPersonId(QString lastModifyPersonId)
{
    VEntityList::set(this, m_lastModifyPersonId, lastModifyPersonId,
                     &VCustomer::lastModifyPersonIdChanged);
}

void VCustomer::setLastModifyDate(QDateTime lastModifyDate)
{
    VEntityList::set(this, m_lastModifyDate, lastModifyDate, &VCustomer::lastModifyDateChanged);
}

void VCustomer::setCreatePersonId(QString createPersonId)
{
    VEntityList::set(this, m_createPersonId, createPersonId, &VCustomer::createPersonIdChanged);
}

void VCustomer::setCreateDate(QDateTime createDate)
{
    VEntityList::set(this, m_createDate, createDate, &VCustomer::createDateChanged);
}

void VCustomer::setRecordState(int recordState)
{
    // Here VRecordState::accept() gets the old and the requested state and decides; the signal is
    // sent only when it returns true, and it carries the requested value.
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}
