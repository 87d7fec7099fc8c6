#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VGetDepartmentsFlow.h"

// Reloads the members of one department in place.
class VGetDepartmentMembersFlow : public VQueuedRequestFlow<VDepartmentRequest>
{
    Q_OBJECT
public:
    using Request = VDepartmentRequest;

    explicit VGetDepartmentMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VDepartment* department);

    void onInnerGetDepartmentMembersSuccess(QJsonObject json);
    void onInnerGetDepartmentMembersError(int errorSource, int code, QString error,
                                          QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getDepartmentMembersSuccess(VDepartment* department);
    void getDepartmentMembersError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;
};
