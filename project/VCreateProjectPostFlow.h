#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectBaseInfo.h"
#include "VRequestFlow.h"

struct VCreateProjectPostRequest
{
    QPointer<VProjectBaseInfo> target;  // the memo or site-live record
    int postType = 0;                   // 1 like, 2 comment
    QString content;
    QString replyId;
};

// Likes or comments on a record. A record that went away ends its request
// silently; a post that failed in transport is never sent again.
class VCreateProjectPostFlow : public VQueuedRequestFlow<VCreateProjectPostRequest>
{
    Q_OBJECT
public:
    enum
    {
        CreateProjectPostErrorCode = 2123
    };

    explicit VCreateProjectPostFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectBaseInfo* record, int postType, QString content, QString replyId);

public slots:
    void onCreateProjectPostSuccess(QJsonObject json);
    void onCreateProjectPostError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void createProjectPostSuccess(int postType, VProjectBaseInfo* baseInfo, QJsonObject json);
    void createProjectPostError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void handleCancelled() override;
    void reportError(const VCreateProjectPostRequest& request, int code, const QString& error,
                     const QString& data) override;
};
