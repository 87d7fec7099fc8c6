#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VDepartment;
class VOrgHost;

struct VDepartmentRequest
{
    QPointer<VDepartment> target;
};

// Reloads the direct child departments of one department in place.
class VGetDepartmentsFlow : public VQueuedRequestFlow<VDepartmentRequest>
{
    Q_OBJECT
public:
    using Request = VDepartmentRequest;

    explicit VGetDepartmentsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void setOrgHost(VOrgHost* host);

    // The id of the department's company, for its server calls.
    static QString companyIdOf(const VDepartment* department);
    // The live children of a department, ordered by orderColumn; empty with
    // ok false when the id cannot be written as a literal.
    static QString childConditions(const QString& departmentId, const char* orderColumn, bool* ok);

public slots:
    void execute(VDepartment* department);

    void onInnerGetDepartmentsSuccess(QJsonObject json);
    void onInnerGetDepartmentsError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getDepartmentsSuccess(VDepartment* department);
    void getDepartmentsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    VOrgHost* m_host = nullptr;
};
