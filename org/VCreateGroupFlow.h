#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VGroupInfo;
class VOrgHost;

struct VCreateGroupRequest
{
    QString creatorTxId;
    QString name;
    QString groupId;
    // User id -> IM user id; only the keys are sent.
    QMap<QString, QString> members;
    QPointer<VGroupInfo> group;
};

// Creates a chat group, then adds the chosen members to it with a second
// server call. Once the group exists it is handed on, whatever the member
// step does.
class VCreateGroupFlow : public VQueuedRequestFlow<VCreateGroupRequest>
{
    Q_OBJECT
public:
    using Request = VCreateGroupRequest;

    explicit VCreateGroupFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void setOrgHost(VOrgHost* host);

public slots:
    void execute(QString name, QMap<QString, QString> members);

    void onInnerCreateGroupSuccess(QJsonObject json);
    void onInnerCreateGroupError(int errorSource, int code, QString error, QByteArray data);
    void onInnerCreateGroupTimeOut();
    void onInnerAddMembersSuccess(QJsonObject json);
    void onInnerAddMembersError(int errorSource, int code, QString error, QByteArray data);
    void onInnerAddMembersTimeOut();

signals:
    void createGroupSuccess(VGroupInfo* group);
    void createGroupError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void sendStep(int step) override;
    bool headGone() const override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;

private:
    VHttpJsonListener m_addListener;
    VOrgHost* m_host = nullptr;
};
