#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VGetDepartmentsFlow.h"

// Reloads one department in three steps: its own row, its direct child
// departments and its members. A retry starts again at the first step.
class VRefreshDepartmentFlow : public VQueuedRequestFlow<VDepartmentRequest>
{
    Q_OBJECT
public:
    using Request = VDepartmentRequest;

    explicit VRefreshDepartmentFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void setOrgHost(VOrgHost* host);

public slots:
    void execute(VDepartment* department);

    void onInnerGetDepartmentSuccess(QJsonObject json);
    void onInnerRefreshDepartmentsSuccess(QJsonObject json);
    void onInnerRefreshMembersSuccess(QJsonObject json);
    void onInnerRefreshError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void refreshDepartmentSuccess(VDepartment* department);
    void refreshDepartmentError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void sendStep(int step) override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;

private:
    void failHead();

    VHttpJsonListener m_childListener;
    VHttpJsonListener m_memberListener;
    VOrgHost* m_host = nullptr;
};
