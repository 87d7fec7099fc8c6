#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include "VEntityList.h"
#include "VPeerInfo.h"

class VCompanyInfo;
class VDepartmentMember;
class VEmployee;

// One department of a company's organisation: a peer with its own chat room, its
// child departments (ordered by itemIndex), its members and the employees of its
// whole subtree.
class VDepartment : public VPeerInfo
{
    Q_OBJECT
    Q_PROPERTY(VCompanyInfo* company READ company WRITE setCompany NOTIFY companyChanged)
    Q_PROPERTY(VDepartment* parent READ parentDepartment WRITE setParent NOTIFY parentChanged)
    Q_PROPERTY(QString companyId READ companyId WRITE setCompanyId NOTIFY companyIdChanged)
    Q_PROPERTY(
        int departmentType READ departmentType WRITE setDepartmentType NOTIFY departmentTypeChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString levelCode READ levelCode WRITE setLevelCode NOTIFY levelCodeChanged)
    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY aliasChanged)
    Q_PROPERTY(QString description READ description WRITE setDescreption NOTIFY descriptionChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int isHideDepartment READ isHideDepartment WRITE setIsHideDepartment NOTIFY
                   isHideDepartmentChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(int departmentCount READ departmentCount NOTIFY departmentCountChanged)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY showMemberCountChanged)
    Q_PROPERTY(int showMemberCount READ showMemberCount WRITE setShowMemberCount NOTIFY
                   showMemberCountChanged)
    Q_PROPERTY(int memberLoadState READ memberLoadState WRITE setMemberLoadState NOTIFY
                   memberLoadStateChanged)
    Q_PROPERTY(int employeeCount READ employeeCount NOTIFY showEmployeeCountChanged)
    Q_PROPERTY(int showEmployeeCount READ showEmployeeCount WRITE setShowEmployeeCount NOTIFY
                   showEmployeeCountChanged)
    Q_PROPERTY(int isChat READ isChat WRITE setIsChat NOTIFY isChatChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
public:
    explicit VDepartment(QObject* parent = nullptr);
    VDepartment(VCompanyInfo* company, QObject* parent);

    void fillInfo(QJsonObject json) override;

    VCompanyInfo* company() const;
    VDepartment* parentDepartment() const;
    QString companyId() const;
    int departmentType() const;
    QString code() const;
    QString levelCode() const;
    QString alias() const;
    QString description() const;
    int itemIndex() const;
    int state() const;
    int isHideDepartment() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    int departmentCount() const;
    int memberCount() const;
    int showMemberCount() const;
    int memberLoadState() const;
    int employeeCount() const;
    int showEmployeeCount() const;
    int isChat() const;
    int recordState() const;
    QList<VDepartment*> departments() const;
    QList<VDepartmentMember*> members() const;
    QList<VEmployee*> employees() const;

    // Takes this department and its whole subtree out of the company's index, so
    // that the index never hands out a department about to be deleted.
    void unregisterTree();
    // Puts a child whose itemIndex changed back at its sorted place, silently.
    void resortDepartment(VDepartment* department);

public slots:
    void setCompany(VCompanyInfo* company);
    // Makes parent the QObject parent too and takes this department out of its
    // former parent's children list.
    void setParent(VDepartment* parent);
    void setCompanyId(QString companyId);
    void setDepartmentType(int type);
    void setCode(QString code);
    void setLevelCode(QString levelCode);
    void setAlias(QString alias);
    void setDescreption(QString description);
    void setItemIndex(int itemIndex);
    void setState(int state);
    void setIsHideDepartment(int isHideDepartment);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setIsChat(int isChat);
    void setShowMemberCount(int showMemberCount);
    void setShowEmployeeCount(int showEmployeeCount);
    void setMemberLoadState(int memberLoadState);
    void setRecordState(int recordState);

    VDepartment* addDepartment(QJsonObject json, int index);
    VDepartment* addDepartment(QJsonObject json);
    void addDepartment(VDepartment* department, int index);
    void addDepartment(VDepartment* department);
    VDepartment* getDepartment(int index);
    VDepartment* getDepartmentById(QString id);
    void insertDepartment(int index, VDepartment* department);
    void removeDepartment(VDepartment* department);
    void removeDepartmentById(QString id);
    void clearDepartment();
    void moveDepartment(VDepartment* department, int pos);

    VDepartmentMember* addMember(QJsonObject json, int index);
    VDepartmentMember* addMember(QJsonObject json);
    VDepartmentMember* getMember(int index);
    VDepartmentMember* getMemberByEmployeeId(QString id);
    void insertMember(int index, VDepartmentMember* member);
    void removeMember(VDepartmentMember* member);
    void removeMemberByEmployeeId(QString id);
    void clearMember();
    void moveMember(VDepartmentMember* member, int pos);

    VEmployee* addEmployee(QJsonObject json, QString idField, int index);
    VEmployee* addEmployee(QJsonObject json, QString idField);
    VEmployee* addEmployee(QJsonObject json);
    VEmployee* addEmployee(VEmployee* employee, int index);
    VEmployee* addEmployee(VEmployee* employee);
    VEmployee* getEmployee(int index);
    VEmployee* getEmployeeById(QString id);
    VEmployee* getEmployeeByUserId(QString userId);
    void insertEmployee(int index, VEmployee* employee);
    void insertChildEmployee(int index, VEmployee* employee);
    void removeEmployee(VEmployee* employee);
    int removeChildEmployee(VEmployee* employee);
    void removeEmployeeById(QString id);
    void moveEmployee(VEmployee* employee, int pos);
    bool memberLoaded();
    bool needRefreshEmployee();
    void updateEmployeeCount();

signals:
    void companyChanged();
    void parentChanged();
    void companyIdChanged();
    void departmentTypeChanged();
    void codeChanged();
    void levelCodeChanged();
    void aliasChanged();
    void descriptionChanged();
    void itemIndexChanged();
    void stateChanged();
    void isHideDepartmentChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void showMemberCountChanged();
    void memberLoadStateChanged();
    void showEmployeeCountChanged();
    void isChatChanged();
    void recordStateChanged();

    void departmentCountChanged();
    void departmentIncrease(int index, VDepartment* department);
    void departmentReduce(int index);
    void departmentMove(int from, int to);
    void departmentClear();
    void memberCountChanged();
    void memberIncrease(int index, VDepartmentMember* member);
    void memberReduce(int index);
    void memberMove(int from, int to);
    void memberClear();
    void employeeCountChanged();
    void employeeIncrease(int index, VEmployee* employee);
    void employeeReduce(int index);
    void employeeMove(int from, int to);
    void employeeClear();

private:
    template <typename T>
    void edit(T& field, const T& value, void (VDepartment::*notify)())
    {
        VRecordState::edit(this, field, value, m_recordState, notify);
    }

    QPointer<VCompanyInfo> m_company;
    QPointer<VDepartment> m_parent;
    QList<VDepartment*> m_departments;
    int m_showMemberCount = 0;
    QList<VDepartmentMember*> m_members;
    QHash<QString, VDepartmentMember*> m_membersByEmployeeId;
    int m_showEmployeeCount = 0;
    QList<VEmployee*> m_employees;
    QString m_companyId;
    int m_departmentType = 0;
    QString m_code;
    QString m_levelCode;
    QString m_alias;
    QString m_description;
    int m_itemIndex = 0;
    int m_state = 0;
    int m_isHideDepartment = 0;
    QDateTime m_createDate;
    QString m_createPersonId;
    int m_memberLoadState = 0;
    int m_recordState = 1;
    int m_isChat = 0;
};

// Sibling order: itemIndex ascending (VUtils::compareDepartments).
int compareDepartmentByItemIndex(VDepartment* a, VDepartment* b);
