/*
 * Declares a queued request flow that takes a space type and id, holds both by value until their
 * turn comes, and answers with a success signal naming the space or an error signal that does not.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VRemoveSpaceAttentionRequest
{
    int spaceType = 0;
    QString spaceId;
};

// Ends the following of one space; the space type goes to the server as
// its source type.
class VRemoveSpaceAttentionFlow : public VQueuedRequestFlow<VRemoveSpaceAttentionRequest>
{
    Q_OBJECT
public:
    using Request = VRemoveSpaceAttentionRequest;

    explicit VRemoveSpaceAttentionFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(int spaceType, QString spaceId);

    void onRemoveSpaceAttentionSuccess(QJsonObject json);
    void onRemoveSpaceAttentionError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void removeSpaceAttentionSuccess(int spaceType, QString spaceId);
    // Carries no space, so with several removals queued a listener cannot tell from the arguments
    // alone which one failed.
    void removeSpaceAttentionError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
