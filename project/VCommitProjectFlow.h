#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VCommitProjectRequest
{
    QPointer<VProjectInfo> target;
    QString companyId;
    QString companyName;
    QString remark;
    QString departmentId;
    QString departmentName;
};

// Submits a project to a company (and one of its departments) and records
// them in the project once the server accepted. A project destroyed while
// its request waits or runs is dropped without a report.
class VCommitProjectFlow : public VQueuedRequestFlow<VCommitProjectRequest>
{
    Q_OBJECT
public:
    enum
    {
        CommitProjectErrorCode = 2149
    };

    explicit VCommitProjectFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString companyId, QString companyName,
                 QString departmentId, QString departmentName, QString remark);

public slots:
    void onInnerCommitProjectSuccess(QJsonObject json);
    void onInnerCommitProjectError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void commitProjectSuccess(VProjectInfo* project);
    void commitProjectError(int code, QString error, QString data, VProjectInfo* project);

protected:
    void sendHead() override;
    void reportError(const VCommitProjectRequest& request, int code, const QString& error,
                     const QString& data) override;
};
