#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VProjectsByConditionsRequest
{
    QString projectId;  // handed back with the result, not sent
    QString conditions;
};

// Fetches the projects matching a condition text; the facade reloads one
// project by its id with it.
class VGetProjectsByConditionsFlow : public VQueuedRequestFlow<VProjectsByConditionsRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetProjectsErrorCode = 2019
    };

    explicit VGetProjectsByConditionsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QString conditions);

    // The error text of a server "Code" -1 from the server's own text.
    static QString serverFailureText(const QString& serverError);

public slots:
    void onInnerGetProjectsByConditionsSuccess(QJsonObject json);
    void onInnerGetProjectsByConditionsError(int errorSource, int code, QString error,
                                             QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void GetProjectsByConditionsSuccess(QString projectId, QJsonObject& json);
    void GetProjectsByConditionsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void reportError(const VProjectsByConditionsRequest& request, int code, const QString& error,
                     const QString& data) override;
};
