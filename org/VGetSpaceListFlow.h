#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Loads the spaces the signed-in user is a member of.
class VGetSpaceListFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VGetSpaceListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString conditions);

    void onInnerGetSpacesSuccess(QJsonObject json);
    void onInnerGetSpacesError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // The reply's "Data" (the spaces under "Rows").
    void getSpacesSuccess(QJsonObject json);
    void getSpacesError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& conditions, int code, const QString& error,
                     const QString& data) override;
};
