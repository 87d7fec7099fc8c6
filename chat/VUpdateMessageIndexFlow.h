#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VLocalDBService;

struct VUpdateMessageIndexRequest
{
    int peerType = 0;  // the server's: 1 person, 2 company, 4 group, 5 project, 6 department
    QString peerId;
    QString beginDate;  // filled in when the request starts
    QPointer<QObject> target;
    QByteArray slotName;
};

// Brings one peer's day index up to date from the server's per-day counts,
// marking each day as read locally (source 2) or from the server (source 1).
// The answer (int code, QString text) goes to a slot named by the caller.
class VUpdateMessageIndexFlow : public VQueuedRequestFlow<VUpdateMessageIndexRequest>
{
    Q_OBJECT
public:
    using Request = VUpdateMessageIndexRequest;

    explicit VUpdateMessageIndexFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service, VLocalDBService* localStore);
    // slotSignature: a slot name or signature ("1updateIndexFinished(int, QString)").
    void execute(int peerType, QString peerId, QObject* target, QByteArray slotSignature);
    // Drops the queue unanswered and cancels only this flow's request; nothing
    // is sent again until the next execute.
    void abortAll();

public slots:
    void onGetMessageIndexSuccess(QJsonObject json);
    void onGetMessageIndexError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeOut();

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    void answer(const Request& request, int code, const QString& text);
    void saveIndexRow(const QString& peerId, const QString& sendDay, int cacheSource,
                      int messageCount, const QString& chatRoomId);

    VLocalDBService* m_localStore = nullptr;
};
