/*
 * Declares the request that changes the read state of one project and record kind. The pair given
 * to execute is kept in the queue and comes back in the success signal, so a caller can update its
 * own view. The answer's JSON is not passed on.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

struct VModifyDataStateFlowRequest
{
    QString projectId;
    // The 0 is only a start value for an empty record; execute always sets the field.
    int sourceType = 0;
};

// Marks one kind of a project's records (1 memos, 2 site-live) read for
// the signed-in user.
class VModifyDataStateFlow : public VQuietRequestFlow<VModifyDataStateFlowRequest>
{
    Q_OBJECT
public:
    enum
    {
        ModifyDataStateErrorCode = 2141
    };

    explicit VModifyDataStateFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, int sourceType);

public slots:
    void onModifyDataStateSuccess(QJsonObject json);
    void onModifyDataStateError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    // Both values are those given to execute, not values read from the server's answer.
    void modifyDataStateSuccess(QString projectId, int sourceType);
    void modifyDataStateError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VModifyDataStateFlowRequest& request, int code, const QString& error,
                     const QString& data) override;
};
