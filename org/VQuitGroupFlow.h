#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VPeerInfo.h"
#include "VRequestFlow.h"

class VGroupInfo;
class VGroupMember;

struct VQuitGroupRequest
{
    QPointer<VGroupInfo> group;
    // The user's own membership, when the members are loaded.
    QPointer<VGroupMember> member;
    int peerType = 0;
    QString groupId;
    // The membership record to remove, once known; the removal is sent.
    QString memberId;
    bool removing = false;
};

// The signed-in user leaves a group or project group: the own membership is
// looked up on the server first when the members are not loaded.
class VQuitGroupFlow : public VQueuedRequestFlow<VQuitGroupRequest>
{
    Q_OBJECT
public:
    using Request = VQuitGroupRequest;

    explicit VQuitGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VGroupInfo* group);

    void onInnerGetMembersSuccess(QJsonObject json);
    void onInnerGetMembersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerQuitGroupSuccess(QJsonObject json);
    void onInnerQuitGroupError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void quitGroupSuccess(VPeerInfo::VPeerType groupType, QString groupId);
    void quitGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void sendStep(int step) override;
    // Once the removal is sent the request is answered whatever became of the group.
    bool headGone() const override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    // The removal step has its own retry line.
    const char* retryLine() const override;

private:
    void sendRemoval(VHttpJsonListener* listener);
    void quitDone(const QJsonObject& json);

    VHttpJsonListener m_quitListener;
};
