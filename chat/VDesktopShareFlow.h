#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseFlow.h"
#include "VDesktopShareStep.h"

#include "VChatRoom.h"
class VNetworkDBService;
class VTolVaneUser;

// The two server steps of a desktop-share invitation: accepting it and
// fetching its record. The parts are independent (queue, listener, timer
// each), so an accept and a fetch can be in flight at once and a time-out
// of one never touches the other.
class VDesktopShareFlow : public VBaseFlow
{
    Q_OBJECT
public:
    using Request = VDesktopShareRequest;

    explicit VDesktopShareFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    // Both parts' request time-out.
    void setTimeouts(int ms);
    int acceptState() const;
    int getState() const;

public slots:
    void acceptApply(VChatRoom* room, QString applyId);
    void getApply(VChatRoom* room, QString applyId);

signals:
    void acceptApplySuccess(VChatRoom* room, QJsonObject json);
    void acceptApplyError(int code, QString error, QString data);
    void getApplySuccess(VChatRoom* room, QJsonObject json);
    void getApplyError(int code, QString error, QString data);

private:
    VTolVaneUser* user = nullptr;
    VNetworkDBService* service = nullptr;
    VDesktopShareStep* mAccept;
    VDesktopShareStep* mGet;
};
