#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VRequestFlow.h"

class VNetworkDBService;
class VTolVaneUser;

// Asks for the newest published build of a product; the whole reply goes
// out with getLastProductFileSuccess. A failed request is not retried.
class VGetLastProductFileFlow : public VRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        GetLastProductFileErrorCode = 2057
    };

    explicit VGetLastProductFileFlow(QObject* parent = nullptr);

    // The user object is not used.
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(const QString& productCode, int osType, int versionKind);
    int queueSize() const override;

signals:
    void getLastProductFileSuccess(QJsonObject json);
    void getLastProductFileError(int code, QString error, QString data);

public slots:
    void onInnerGetLastProductFileSuccess(QJsonObject json);
    void onInnerGetLastProductFileError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

private:
    struct Request
    {
        QString productCode;
        int osType;
        int versionKind;
    };

    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;

    QList<Request> m_queue;
};
