#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VQuietRequestFlow.h"

struct VGetDataStateListRequest
{
    QString projectId;
    QString conditions;
};

// Reads the signed-in user's unread data states of one project; the
// condition comes built from the caller.
class VGetDataStateList : public VQuietRequestFlow<VGetDataStateListRequest>
{
    Q_OBJECT
public:
    enum
    {
        GetDataStateListErrorCode = 2140
    };

    explicit VGetDataStateList(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QString conditions);

public slots:
    void onGetDataStateSuccess(QJsonObject json);
    void onGetDataStateError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void getDataStateSuccess(QString projectId, QJsonObject json);
    void getDataStateError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VGetDataStateListRequest& request, int code, const QString& error,
                     const QString& data) override;
};
