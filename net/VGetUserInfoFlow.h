#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"

class QTimer;
class VHttpJsonListener;
class VNetworkDBService;
class VTolVaneUser;

// Reloads the signed-in user's profile into the user object. Every call
// sends its own request at once, with its own listener and time-out, and
// ends in one signal.
class VGetUserInfoFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        GetUserInfoErrorCode = 2103
    };
    explicit VGetUserInfoFlow(QObject* parent = nullptr);
    ~VGetUserInfoFlow() override;

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute();
    // Requests sent and not answered yet.
    int pendingCount() const;

signals:
    void getUserInfoSuccess();
    void getUserInfoError(int code, QString error, QString data);

public slots:
    void onGetUserInfoSuccess(QJsonObject json);
    void onGetUserInfoError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

private:
    struct Pending
    {
        VHttpJsonListener* listener;
        QTimer* timer;
    };
    int indexOfListener(QObject* listener) const;
    void finish(int index);

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    QList<Pending> m_pending;
};
