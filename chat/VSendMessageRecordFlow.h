#pragma once

#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VMessageRecord
{
    QString roomId;
    QString messageId;
    int messageType = 0;
    QString message;
};

// The server records of sent messages, in order, with the request cycle's
// retries. A record that fails for good on the network (or times out) stays
// first and goes again before the next record; one the server refuses is
// logged and dropped, since sending it again cannot help.
class VSendMessageRecordFlow : public VQueuedRequestFlow<VMessageRecord>
{
    Q_OBJECT
public:
    explicit VSendMessageRecordFlow(QObject* parent = nullptr);
    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(const VMessageRecord& record);

public slots:
    void onSendRecordSuccess(QJsonObject json);
    void onSendRecordError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

protected:
    void sendHead() override;
    void reportError(const VMessageRecord& record, int code, const QString& error,
                     const QString& data) override;
    bool canSend() const override;
    void handleCancelled() override;

private:
    // A record failed for good: the queue waits for the next record.
    bool m_parked = false;
    bool m_networkFailure = false;
};
