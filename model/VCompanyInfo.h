/*
 * Declares a peer that exposes company data as Qt properties and its employees and contacts as
 * lists with change signals. Each of the two lists is mirrored by one hash keyed by entity id and
 * one keyed by the id of the linked peer, so the insert and remove methods have to touch all three
 * together. Departments are held through guarded pointers, while employees and contacts are raw
 * pointers and must leave through their remove methods before deletion. The mutators are public
 * slots, which makes them callable from QML.
 */
#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QString>

#include "VPeerInfo.h"

class VDepartment;
class VEmployee;
class VExternalContact;

// A company the signed-in user belongs to: master data, the department tree under
// one root, all employees and the external contacts.
class VCompanyInfo : public VPeerInfo
{
    Q_OBJECT
    Q_PROPERTY(QString briefName READ briefName WRITE setBriefName NOTIFY briefNameChanged)
    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY aliasChanged)
    Q_PROPERTY(QString postCode READ postCode WRITE setPostCode NOTIFY postCodeChanged)
    Q_PROPERTY(QString telephoneNumber READ telephoneNumber WRITE setTelephoneNumber NOTIFY
                   telephoneNumberChanged)
    Q_PROPERTY(QString officePhone READ officePhone WRITE setOfficePhone NOTIFY officePhoneChanged)
    Q_PROPERTY(QString fax READ fax WRITE setFax NOTIFY faxChanged)
    Q_PROPERTY(QString website READ website WRITE setWebsite NOTIFY websiteChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString registerId READ registerId WRITE setRegisterId NOTIFY registerIdChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(
        QString solutionCode READ solutionCode WRITE setSolutionCode NOTIFY solutionCodeChanged)
    Q_PROPERTY(VDepartment* root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(int employeeCount READ employeeCount NOTIFY employeeCountChanged)
    Q_PROPERTY(int contactCount READ contactCount NOTIFY contactCountChanged)
    Q_PROPERTY(int organizationLoadState READ organizationLoadState WRITE setOrganizationLoadState
                   NOTIFY organizationLoadStateChanged)
    Q_PROPERTY(int contactLoadState READ contactLoadState WRITE setContactLoadState NOTIFY
                   contactLoadStateChanged)
public:
    explicit VCompanyInfo(QObject* parent = nullptr);

    void fillInfo(QJsonObject json) override;

    QString briefName() const;
    QString alias() const;
    QString postCode() const;
    QString telephoneNumber() const;
    QString officePhone() const;
    QString fax() const;
    QString website() const;
    QString email() const;
    QString description() const;
    QString registerId() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    QString solutionCode() const;
    // Null until a root is set or loaded, and again if the root object gets deleted.
    VDepartment* root() const;
    int employeeCount() const;
    int contactCount() const;
    int organizationLoadState() const;
    int contactLoadState() const;
    // A copy of the list, not of the employees: the pointers must not be used after removeEmployee
    // has scheduled one for deletion.
    QList<VEmployee*> employees() const;
    QList<VExternalContact*> contacts() const;
    // Ids of the departments whose employee list holds the employee.
    QStringList employeeDepartments(const QString& employeeId) const;

    // Records one employee and department pair; empty ids and pairs already present are ignored.
    void registerEmployeeDepartment(QString employeeId, QString departmentId);
    // Removes just this pair, so the employee's other departments stay registered.
    void unregisterEmployeeDepartment(QString employeeId, QString departmentId);
    // To be called when the kind of peer behind a user id has changed, with type being the new
    // kind.
    void refreshPeer(QString userId, VPeerType type);

public slots:
    void setBriefName(QString briefName);
    void setAlias(QString alias);
    void setPostCode(QString postCode);
    void setTelephoneNumber(QString telephoneNumber);
    void setOfficePhone(QString officePhone);
    void setFax(QString fax);
    void setWebsite(QString website);
    void setEmail(QString email);
    void setDescription(QString remark);
    void setRegisterId(QString registerId);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setSolutionCode(QString solutionCode);
    void setOrganizationLoadState(int organizationLoadState);
    void setContactLoadState(int contactLoadState);

    // Adopts an existing department object as root, while loadDepartments builds or refills the
    // root from JSON.
    void setRoot(VDepartment* root);
    VDepartment* loadDepartments(QJsonObject json);
    // Adds to the id index only; it does not place the department in the tree.
    void addDepartment(VDepartment* department);
    void removeDepartment(VDepartment* department);
    void removeDepartment(QString id);
    VDepartment* getDepartment(QString id);

    // idField names the JSON key that holds the employee id, with empty meaning "Id". Returns the
    // refilled or newly created employee.
    VEmployee* addEmployee(QJsonObject json, QString idField, int index);
    VEmployee* addEmployee(QJsonObject json, QString idField);
    VEmployee* getEmployee(int index);
    // Finds or creates, so the call can add an employee to the company and emit the matching
    // signals.
    VEmployee* getEmployee(QJsonObject json, QString idField);
    VEmployee* getEmployee(QJsonObject json);
    // Null if the id is unknown; unlike the JSON overloads, this creates nothing.
    VEmployee* getEmployeeById(QString id);
    VEmployee* getEmployeeByUserId(QString userId);
    void insertEmployee(int index, VEmployee* employee);
    // Ends the department memberships too and schedules the object for deletion, so the caller
    // must drop its pointer.
    void removeEmployee(VEmployee* employee);
    void removeEmployeeById(QString id);
    void moveEmployee(VEmployee* employee, int pos);

    // Moves a contact whose "Id" is already known instead of adding a second one.
    VExternalContact* addContact(QJsonObject json, int index);
    VExternalContact* addContact(QJsonObject json);
    VExternalContact* getContact(int index);
    VExternalContact* getContactById(QString id);
    void insertContact(int index, VExternalContact* contact);
    // Schedules the contact for deletion if it belongs to this company's index.
    void removeContact(VExternalContact* contact);
    void removeContactById(QString id);
    void moveContact(VExternalContact* contact, int pos);

signals:
    void briefNameChanged();
    void aliasChanged();
    void postCodeChanged();
    void telephoneNumberChanged();
    void officePhoneChanged();
    void faxChanged();
    void websiteChanged();
    void emailChanged();
    void descriptionChanged();
    void registerIdChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void solutionCodeChanged(QString solutionCode);
    // Can be emitted with the same pointer as before, after loadDepartments has refilled the root.
    void rootChanged();
    void employeeCountChanged();
    void contactCountChanged();
    void organizationLoadStateChanged();
    void contactLoadStateChanged();

    void employeeIncrease(int index, VEmployee* info);
    // Follows employeeCountChanged, whereas on insertion employeeIncrease comes before it. The
    // employee is out of the list by then.
    void employeeReduce(int index);
    // Also emitted by addEmployee when a row for a known employee puts it at another position.
    void employeeMove(int from, int to);
    void employeeClear();
    void contactIncrease(int index, VExternalContact* contact);
    void contactReduce(int index, QString id);
    void contactMove(int from, int to);
    void contactClear(int from, int to);

private:
    // Turns null by itself when the root is deleted elsewhere; loadDepartments then creates a new
    // one.
    QPointer<VDepartment> m_root;
    // Guarded, so that a department deleted by any other way reads as absent.
    QHash<QString, QPointer<VDepartment>> m_departmentsById;
    // Defines the order and the positions used by the index-based calls and signals.
    QList<VEmployee*> m_employees;
    // Raw pointers, not guarded like the departments: an entry left behind after deletion would
    // dangle, so removeEmployee clears it first.
    QHash<QString, VEmployee*> m_employeesById;
    // Holds only employees that had a peer on insertion, so it can be smaller than the list.
    QHash<QString, VEmployee*> m_employeesByUserId;
    QList<VExternalContact*> m_contacts;
    // Employee id to department ids, one entry per pair. An employee in "D1" and "D2" has two
    // entries under the same key.
    QMultiHash<QString, QString> m_employeeDepartments;
    QHash<QString, VExternalContact*> m_contactsById;
    // Keyed by the id of the contact's peer, and consulted by refreshPeer.
    QHash<QString, VExternalContact*> m_contactsByUserId;
    QString m_briefName;
    QString m_alias;
    QString m_postCode;
    QString m_telephoneNumber;
    QString m_officePhone;
    QString m_fax;
    QString m_website;
    // Backs the email property, despite the different name.
    QString m_companyEmail;
    QString m_description;
    QString m_registerId;
    QDateTime m_createDate;
    QString m_createPersonId;
    // This class stores and announces the two load states but does not change them itself while
    // loading; the caller sets them.
    int m_organizationLoadState = 0;
    int m_contactLoadState = 0;
    QString m_solutionCode;
};
