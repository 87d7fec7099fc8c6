#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VCheckProjectDataRequest
{
    QString projectId;
    QJSValue finished;
};

// Asks how much a project holds ("ProjectMemo", "ProjectStorage",
// "ProjectSupervistion") before it is deleted. finished hears (0, the counts
// as JSON text) or (-1, "获取项目备忘、工地直播、资料失败") exactly once; an
// empty id is dropped unsent and unanswered.
class VCheckProjectDataFlow : public VQueuedRequestFlow<VCheckProjectDataRequest>
{
    Q_OBJECT
public:
    enum
    {
        CheckProjectDataErrorCode = 2157
    };

    explicit VCheckProjectDataFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QJSValue finished);

public slots:
    void onInnerCheckProjectDataSuccess(QJsonObject json);
    void onInnerCheckProjectDataError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void checkProjectDataSuccess(QString projectId, QJsonObject json);
    void checkProjectDataError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VCheckProjectDataRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VCheckProjectDataRequest& request) override;
};
