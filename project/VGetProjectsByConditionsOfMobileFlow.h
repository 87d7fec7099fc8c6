/*
 * Declares a queued request whose payload is a single string, with the queue kept by the template
 * base class. init supplies the user and the network service, so it must run before execute.
 * Answers come in through the slots and leave as one of the two signals.
 */
#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Fetches the user's customer list (register kind 20), newest first, in the
// shape of a project-list result.
class VGetProjectsByConditionsOfMobileFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    enum
    {
        GetCustomersErrorCode = 2132
    };

    explicit VGetProjectsByConditionsOfMobileFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute();

public slots:
    void onInnerGetProjectsByConditionsOfMobileSuccess(QJsonObject json);
    void onInnerGetProjectsByConditionsOfMobileError(int errorSource, int code, QString error,
                                                     QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // json goes out by non-const reference, so a receiver can change the emitter's object. Qt
    // cannot queue such an argument, so connect directly.
    void GetProjectsByConditionsOfMobileSuccess(QJsonObject& json, QJSValue finished);
    void GetProjectsByConditionsOfMobileError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& userId, int code, const QString& error,
                     const QString& data) override;
};
