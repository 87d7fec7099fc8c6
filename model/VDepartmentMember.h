#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "VEntityList.h"

class VDepartment;
class VEmployee;

// The membership of one of the company's employees in one department.
class VDepartmentMember : public QObject
{
    Q_OBJECT
    Q_PROPERTY(VDepartment* parent READ parentDepartment WRITE setParent NOTIFY parentChanged)
    Q_PROPERTY(VEmployee* employee READ employee WRITE setEmployee NOTIFY employeeChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString employeeId READ employeeId WRITE setEmployeeId NOTIFY employeeIdChanged)
    Q_PROPERTY(int isLeader READ isLeader WRITE setIsLeader NOTIFY isLeaderChanged)
    Q_PROPERTY(int isManager READ isManager WRITE setIsManager NOTIFY isManagerChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int isHidePhone READ isHidePhone WRITE setIsHidePhone NOTIFY isHidePhoneChanged)
    Q_PROPERTY(QDateTime joinDate READ joinDate WRITE setJoinDate NOTIFY joinDateChanged)
    Q_PROPERTY(QDateTime createDate READ createDate WRITE setCreateDate NOTIFY createDateChanged)
    Q_PROPERTY(QString createPersonId READ createPersonId WRITE setCreatePersonId NOTIFY
                   createPersonIdChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
public:
    explicit VDepartmentMember(QObject* parent = nullptr);

    // Reads a row and links the company's employee of its "EmployeeId".
    void fillInfo(QJsonObject json);

    VDepartment* parentDepartment() const;
    VEmployee* employee() const;
    QString id() const;
    QString employeeId() const;
    int isLeader() const;
    int isManager() const;
    int itemIndex() const;
    QDateTime joinDate() const;
    int isHidePhone() const;
    QDateTime createDate() const;
    QString createPersonId() const;
    int recordState() const;

public slots:
    // The department of the membership; the QObject parent stays as it is.
    void setParent(VDepartment* parent);
    void setEmployee(VEmployee* employee);
    void setId(QString id);
    void setEmployeeId(QString employeeId);
    void setIsLeader(int isLeader);
    void setIsManager(int isManager);
    void setItemIndex(int itemIndex);
    void setJoinDate(QDateTime joinDate);
    void setIsHidePhone(int isHidePhone);
    void setCreateDate(QDateTime createDate);
    void setCreatePersonId(QString createPersonId);
    void setRecordState(int recordState);

signals:
    void parentChanged();
    void employeeChanged();
    void idChanged();
    void employeeIdChanged();
    void isLeaderChanged();
    void isManagerChanged();
    void itemIndexChanged();
    void joinDateChanged();
    void isHidePhoneChanged();
    void createDateChanged();
    void createPersonIdChanged();
    void recordStateChanged();

private:
    template <typename T>
    void edit(T& field, const T& value, void (VDepartmentMember::*notify)())
    {
        VRecordState::edit(this, field, value, m_recordState, notify);
    }

    QPointer<VDepartment> m_parent;
    QPointer<VEmployee> m_employee;
    QString m_id;
    QString m_employeeId;
    int m_isLeader = 0;
    int m_isManager = 0;
    int m_itemIndex = 0;
    QDateTime m_joinDate;
    int m_isHidePhone = 0;
    QDateTime m_createDate;
    QString m_createPersonId;
    int m_recordState = 1;
};
