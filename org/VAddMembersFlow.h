#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include "VRequestFlow.h"

class VGroupInfo;

struct VAddMembersRequest
{
    QPointer<VGroupInfo> target;
    QStringList userIds;
    quint64 serial = 0;
};

// Adds users to a group; every error names the group.
class VAddMembersFlow : public VQueuedRequestFlow<VAddMembersRequest>
{
    Q_OBJECT
public:
    using Request = VAddMembersRequest;

    explicit VAddMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    // The number of the request queued last (callers match outcomes by it).
    quint64 lastQueued() const;
    // While a signal is emitted: the number of the request it reports.
    quint64 reporting() const;

public slots:
    void execute(VGroupInfo* group, QStringList userIds);

    void onInnerAddMembersSuccess(QJsonObject json);
    void onInnerAddMembersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void addMembersSuccess(VGroupInfo* group);
    void addMembersError(int code, QString error, QString data, VGroupInfo* group);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    quint64 m_serial = 0;
    quint64 m_reporting = 0;
};
