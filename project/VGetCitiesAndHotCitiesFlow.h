#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// The cities with the hot ones ("IsHot = 1"). No operation of the client
// asks for them, so nothing is ever queued here.
class VGetCitiesAndHotCitiesFlow : public VRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        GetCitiesAndHotCitiesErrorCode = 2094
    };

    explicit VGetCitiesAndHotCitiesFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    int queueSize() const override;

public slots:
    void onInnerGetCitiesAndHotCitiesSuccess(QJsonObject json);
    void onInnerGetCitiesAndHotCitiesError(int errorSource, int code, QString error,
                                           QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getCitiesAndHotCitiesSuccess(QJsonObject json);
    void getCitiesAndHotCitiesError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;

private:
    int m_pending = 0;
};
