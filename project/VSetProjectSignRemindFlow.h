/*
 * Declares a queued flow whose requests each name one memo. execute() takes the memo, sendHead()
 * sends for the request at the front of the queue, and the outcome leaves through one of the two
 * signals.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VMemoInfo.h"
#include "VRequestFlow.h"

struct VSetProjectSignRemindRequest
{
    // Guarded pointer: the request does not own the memo, and target turns null by itself when the
    // memo is deleted while its request waits.
    QPointer<VMemoInfo> target;
};

// Tells the server that the reminders of a memo's sign entries were sent.
class VSetProjectSignRemindFlow : public VQueuedRequestFlow<VSetProjectSignRemindRequest>
{
    Q_OBJECT
public:
    enum
    {
        SetProjectSignRemindErrorCode = 2130
    };

    explicit VSetProjectSignRemindFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(VMemoInfo* memo);

    // The sign entries of a memo ("SourceType = 1 and SourceId = '<id>'").
    static QString conditions(const QString& memoId, bool* ok = nullptr);

public slots:
    void onSetProjectSignRemindSuccess(QJsonObject json);
    // The payload arrives as bytes, while setProjectSignRemindError carries it as text.
    void onSetProjectSignRemindError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

signals:
    void setProjectSignRemindSuccess(VMemoInfo* memoInfo, QJsonObject json);
    void setProjectSignRemindError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const VSetProjectSignRemindRequest& request, int code, const QString& error,
                     const QString& data) override;
};
