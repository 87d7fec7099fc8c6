#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetProjectPostListRequest
{
    QString projectId;
    QString conditions;
};

// Reads posts of a project by a condition. Nothing in the program makes one.
class VGetProjectPostListFlow : public VQueuedRequestFlow<VGetProjectPostListRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetProjectPostListErrorCode = 2125
    };

    explicit VGetProjectPostListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QString conditions);

public slots:
    void onGetProjectPostListSuccess(QJsonObject json);
    void onGetProjectPostListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getProjectPostListSuccess(QJsonObject json);
    void getProjectPostListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VGetProjectPostListRequest& request, int code, const QString& error,
                     const QString& data) override;
};
