#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VProjectGroupsRequest
{
    QPointer<VProjectInfo> target;
};

// Loads a project's groups. The project's group load state is 2 while its
// request waits or runs and 0 after any failure (a retried one too).
class VGetProjectGroupsFlow : public VQueuedRequestFlow<VProjectGroupsRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetProjectGroupsErrorCode = 2048
    };

    explicit VGetProjectGroupsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // A null project is ignored.
    void execute(VProjectInfo* project);
    // Drops every queued load and cancels only this flow's request; answers
    // are ignored until the next execute. The number dropped.
    int cancelAll();

public slots:
    void onInnerGetProjectGroupsSuccess(QJsonObject json);
    void onInnerGetProjectGroupsError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void getProjectGroupsSuccess(QString projectId, QJsonObject json);
    void getProjectGroupsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VProjectGroupsRequest& request, int code, const QString& error,
                     const QString& data) override;

private:
    // The head's project, while its own request is being answered.
    void resetHeadLoadState();
};
