#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectBaseInfo.h"
#include "VRequestFlow.h"

struct VDeleteProjectPostRequest
{
    QPointer<VProjectBaseInfo> target;
    QString postId;
};

// Deletes one of the user's likes or comments on a record; a record that
// went away ends its request silently.
class VDeleteProjectPostFlow : public VQueuedRequestFlow<VDeleteProjectPostRequest>
{
    Q_OBJECT
public:
    enum
    {
        DeleteProjectPostErrorCode = 2124
    };

    explicit VDeleteProjectPostFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectBaseInfo* record, QString postId);

public slots:
    void onDeleteProjectPostSuccess(QJsonObject json);
    void onDeleteProjectPostError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void deleteProjectPostSuccess(VProjectBaseInfo* baseInfo, QString id);
    void deleteProjectPostError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void handleCancelled() override;
    void reportError(const VDeleteProjectPostRequest& request, int code, const QString& error,
                     const QString& data) override;
};
