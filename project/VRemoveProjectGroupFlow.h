/*
 * Declares the flow that dissolves a group and the request it queues; callers go through init and
 * execute and hear the result from the signals.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectGroup.h"
#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VRemoveProjectGroupRequest
{
    // Both pointers become null when their object is destroyed; the request owns neither.
    QPointer<VProjectGroup> target;
    QPointer<VProjectInfo> project;
};

// Dissolves a project group on the server.
class VRemoveProjectGroupFlow : public VQueuedRequestFlow<VRemoveProjectGroupRequest>
{
    Q_OBJECT
public:
    enum
    {
        RemoveProjectGroupErrorCode = 2051
    };

    explicit VRemoveProjectGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, VProjectGroup* group);

public slots:
    void onInnerRemoveProjectGroupSuccess(QJsonObject json);
    void onInnerRemoveProjectGroupError(int errorSource, int code, QString error, QByteArray data);
    // Spelled Timeout, where VRemoveProjectFlow has TimeOut; the SLOT string in init has to keep
    // this spelling.
    void onInnerConnectionTimeout();

signals:
    void removeProjectGroupSuccess(VProjectGroup* projectGroup);
    void removeProjectGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VRemoveProjectGroupRequest& request, int code, const QString& error,
                     const QString& data) override;
};
