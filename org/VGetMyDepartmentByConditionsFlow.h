#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetMyDepartmentByConditionsRequest
{
    QString companyId;
    QJSValue callback;
};

// Finds the departments of one company the signed-in user belongs to and
// hands them to a script callback: (0, "Data" as JSON text) or (-1, the
// error text), exactly once per request.
class VGetMyDepartmentByConditionsFlow
    : public VQueuedRequestFlow<VGetMyDepartmentByConditionsRequest>
{
    Q_OBJECT
public:
    using Request = VGetMyDepartmentByConditionsRequest;

    explicit VGetMyDepartmentByConditionsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    // An empty company id is dropped: no callback, no signal.
    void execute(QString companyId, QJSValue callback);

    void onInnerGetMyDepartmentByConditionsSuccess(QJsonObject json);
    void onInnerGetMyDepartmentByConditionsError(int errorSource, int code, QString error,
                                                 QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getMyDepartmentByConditionsSuccess(QString companyId, QJsonObject json);
    void getMyDepartmentByConditionsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const Request& request) override;
};
