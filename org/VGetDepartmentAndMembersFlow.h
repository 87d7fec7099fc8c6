#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VGetDepartmentsFlow.h"

// Reloads the employees of one department and of its sub-departments, as the
// department's employee list, in place. The member load state is not touched.
class VGetDepartmentAndMembersFlow : public VQueuedRequestFlow<VDepartmentRequest>
{
    Q_OBJECT
public:
    using Request = VDepartmentRequest;

    explicit VGetDepartmentAndMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VDepartment* department);

    void onInnerGetDepartmentAndMembersSuccess(QJsonObject json);
    void onInnerGetDepartmentAndMembersError(int errorSource, int code, QString error,
                                             QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getDepartmentAndMembersSuccess(VDepartment* department);
    void getDepartmentAndMembersError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
