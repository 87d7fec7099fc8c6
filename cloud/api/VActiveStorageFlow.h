#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudAPIService;
class VCloudFolder;
class VCloudStorage;
class VCloudUser;

// Activates the user's storage, then loads it (never loaded) or refreshes its
// top folder, and answers the script callback exactly once: (0, undefined)
// or (code, text). The activation has its own time-out (5000 ms, settable).
class VActiveStorageFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailureCode = 2078,
        ActivationTimeout = 5000
    };
    explicit VActiveStorageFlow(QObject* parent = nullptr);
    ~VActiveStorageFlow() override;

    void init(VCloudUser* user, VCloudAPIService* api);
    void execute(VCloudStorage* storage, QJSValue activeFinished);
    int state() const { return m_state; }

public slots:
    void onActiveStorageSuccess(QJsonObject json);
    void onActiveStorageError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();
    void onReloadSuccess();
    void onReloadError(int code, QString error, QString data);
    void onRefreshSuccess(VCloudFolder* folder);
    void onRefreshError(VCloudFolder* folder, int code, QString error, QString data);

private:
    void answer(int code, const QJSValue& value);
    void disconnectFollowUp();
    bool currentAnswer(const char* slot, const QByteArray& data);

    VCloudUser* cloudUser = nullptr;
    VCloudAPIService* api = nullptr;
    QPointer<VCloudStorage> storage;
    QJSValue activeFinished;
    // The folder whose refresh answers the callback.
    QPointer<VCloudFolder> refreshed;
    VHttpJsonListener listener;
    int m_state = 0;
};
