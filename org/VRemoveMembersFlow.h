#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include "VRequestFlow.h"

class VGroupInfo;
class VGroupMember;
class VPeerInfo;

struct VRemoveMembersRequest
{
    QPointer<VGroupInfo> target;
    // Single-member requests only.
    QPointer<VGroupMember> member;
    // Group-member ids of a list request.
    QStringList memberIds;
    quint64 serial = 0;
};

// Removes one member or a list of members from a group or project group;
// after the server's success the group object loses them too.
class VRemoveMembersFlow : public VQueuedRequestFlow<VRemoveMembersRequest>
{
    Q_OBJECT
public:
    using Request = VRemoveMembersRequest;

    explicit VRemoveMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    // The number of the request queued last (callers match outcomes by it).
    quint64 lastQueued() const;
    // While a signal is emitted: the number of the request it reports.
    quint64 reporting() const;

public slots:
    void execute(VGroupInfo* group, QStringList memberIds);
    void executeMember(VGroupMember* member);
    void executeByPeer(VGroupInfo* group, VPeerInfo* peer);

    void onInnerRemoveMembersSuccess(QJsonObject json);
    void onInnerRemoveMembersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void removeMembersSuccess(VGroupInfo* group);
    void removeMembersError(int code, QString error, QString data, VGroupInfo* group);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    quint64 m_serial = 0;
    quint64 m_reporting = 0;
};
