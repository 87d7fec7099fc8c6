#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VLocalDBService;

struct VGetMessagesRequest
{
    QString indexId;
    QString chatRoomId;
    QString sendDay;  // "yyyy-MM-dd"
    int offset = 0;   // the part of the day a page needs; kept, not sent
    int count = 0;
    QPointer<QObject> target;
    QByteArray slotName;
    int page = 0;  // handed back with the answer
};

// Fetches one day of a chat room from the server into the day cache and
// answers (int code, QString text, int page) to a slot named by the caller.
// abortAll drops the queue unanswered and cancels only this flow's request.
class VGetMessagesFlow : public VQueuedRequestFlow<VGetMessagesRequest>
{
    Q_OBJECT
public:
    using Request = VGetMessagesRequest;

    explicit VGetMessagesFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service, VLocalDBService* localStore);
    void execute(QString indexId, QString chatRoomId, QString sendDay, int offset, int count,
                 QObject* target, QByteArray slotSignature, int page = 0);
    void abortAll();

public slots:
    void onGetMessagesSuccess(QJsonObject json);
    void onGetMessagesError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    VLocalDBService* m_localStore = nullptr;
};
