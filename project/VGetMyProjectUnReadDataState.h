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

// Asks which projects hold records the signed-in user has not read. Every
// call has its own listener and time-out (counted again from when the
// service's queue sends it) and ends in exactly one report (a cancellation:
// none); never retried.
class VGetMyProjectUnReadDataState : public VBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        GetMyProjectUnReadDataStateErrorCode = 2145
    };

    explicit VGetMyProjectUnReadDataState(QObject* parent = nullptr);
    ~VGetMyProjectUnReadDataState() override;

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute();
    int state() const;
    // Requests sent and not answered yet.
    int pendingCount() const;

public slots:
    void onGetMyProjectUnReadDataStateSuccess(QJsonObject json);
    void onGetMyProjectUnReadDataStateError(int errorSource, int code, QString error,
                                            QByteArray data);
    void onConnectionTimeOut();

signals:
    void getMyProjectUnReadDataStateSuccess(QJsonObject json);
    void getMyProjectUnReadDataStateError(int code, QString error, QString data);

private:
    struct Pending
    {
        VHttpJsonListener* listener;
        QTimer* timer;
    };
    int indexOf(QObject* object) const;
    void finish(int index);

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_network = nullptr;
    int m_state = 0;
    QList<Pending> m_pending;
};
