#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VTolVaneUser;

// Asks for the newest published build of a product; the whole reply goes
// out with getLastProductFileSuccess.
class VGetLastProductFileFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };
    enum
    {
        GetLastProductFileErrorCode = 2057
    };

    explicit VGetLastProductFileFlow(QObject* parent = nullptr);

    // The user object is not used.
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(const QString& productCode, int osType, int versionKind);
    int state() const;
    int queueSize() const;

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

    void doExecute();

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    QList<Request> m_queue;
    VHttpJsonListener m_listener;
};
