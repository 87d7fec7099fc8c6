#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VCompanyInfo;
class VOrgHost;

struct VGetCompanyOrganizationRequest
{
    QPointer<VCompanyInfo> target;
};

// Loads a company's employees and its whole department tree and brings the
// company's objects in line with them in place. Stoppable.
class VGetCompanyOrganizationFlow : public VQueuedRequestFlow<VGetCompanyOrganizationRequest>
{
    Q_OBJECT
public:
    using Request = VGetCompanyOrganizationRequest;

    explicit VGetCompanyOrganizationFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    // Departments are added, deleted and cached through the host.
    void setOrgHost(VOrgHost* host);

    static QString employeeConditions();
    static QString departmentConditions();
    // The root row of a department reply, or an empty object.
    static QJsonObject rootRow(const QJsonArray& rows);

    // Drops every queued load (their companies back to not loaded) and
    // ignores what still arrives until the next execute; the number dropped.
    int abortAll();

public slots:
    void execute(VCompanyInfo* company);

    void onInnerGetEmployeesSuccess(QJsonObject json);
    void onInnerGetDepartmentsSuccess(QJsonObject json);
    void onInnerGetEmployeesError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getCompanyOrganizationSuccess(VCompanyInfo* company);
    void getCompanyOrganizationError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void sendStep(int step) override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;

private:
    void resetQueued();
    // The company's tree, depth first from the root, against the reply's rows.
    void syncDepartmentTree(VCompanyInfo* company, const QJsonArray& rows);

    VHttpJsonListener m_departmentListener;
    VOrgHost* m_host = nullptr;
};
