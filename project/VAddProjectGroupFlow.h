/*
 * Declares a request to add a group to a project and the flow that queues, sends and reports such
 * requests. init() supplies the network service that sendHead() uses, so it comes before
 * execute().
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VProjectInfo.h"
#include "VRequestFlow.h"

struct VAddProjectGroupRequest
{
    // Turns null by itself if the project is deleted while the request waits.
    QPointer<VProjectInfo> target;
    QString name;
    QString briefName;
};

// Adds a group to a project, placed after the groups the project holds when
// the request starts.
class VAddProjectGroupFlow : public VQueuedRequestFlow<VAddProjectGroupRequest>
{
    Q_OBJECT
public:
    enum
    {
        AddProjectGroupErrorCode = 2046
    };

    explicit VAddProjectGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VProjectInfo* project, QString name, QString briefName);

public slots:
    // The signatures of these three slots are repeated as text in init().
    void onInnerAddProjectGroupSuccess(QJsonObject json);
    void onInnerAddProjectGroupError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void addProjectGroupSuccess(VProjectInfo* project);
    void addProjectGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VAddProjectGroupRequest& request, int code, const QString& error,
                     const QString& data) override;
};
