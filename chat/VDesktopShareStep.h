#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

#include "VChatRoom.h"

// A desktop-share invitation request: its room and its id.
struct VDesktopShareRequest
{
    QPointer<VChatRoom> room;
    QString applyId;
};

// One part of the desktop-share flow (accepting an invitation, or fetching
// one): its own queue, listener and timer, no retries. A time-out cancels
// only this part's request.
class VDesktopShareStep : public VQueuedRequestFlow<VDesktopShareRequest>
{
    Q_OBJECT
public:
    enum Kind
    {
        Accept,
        Get
    };

    explicit VDesktopShareStep(Kind kind, QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(VChatRoom* room, const QString& applyId);
    // The condition selecting one apply record by id; empty when refused.
    static QString applyCondition(const QString& applyId);

public slots:
    void onSuccess(QJsonObject json);
    void onError(int errorSource, int code, QString error, QByteArray data);
    void onTimeOut();

signals:
    void succeeded(VChatRoom* room, QJsonObject json);
    void failed(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VDesktopShareRequest& request, int code, const QString& error,
                     const QString& data) override;

private:
    Kind m_kind;
};
