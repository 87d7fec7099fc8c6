#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

class VAddMembersFlow;
class VGroupInfo;
class VNetworkDBService;
class VRemoveMembersFlow;
class VTolVaneUser;

// Applies an edited member list: removes the members taken out, then adds
// the new ones, through the removal and addition flows. It has no server
// call of its own.
class VAdjustMembersFlow : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QPointer<VGroupInfo> group;
        QStringList removeIds;
        QStringList addIds;
    };

    explicit VAdjustMembersFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service, VAddMembersFlow* addFlow,
              VRemoveMembersFlow* removeFlow);
    int state() const;
    int queueSize() const;

public slots:
    void execute(VGroupInfo* group, QStringList removeIds, QStringList addIds);

    void onRemoveMembersSuccess(VGroupInfo* group);
    void onRemoveMembersError(int code, QString error, QString data);
    void onAddMembersSuccess(VGroupInfo* group);
    void onAddMembersError(int code, QString error, QString data);

signals:
    void adjustMembersSuccess(VGroupInfo* group);
    void adjustMembersError(int code, QString error, QString data, VGroupInfo* group);

private:
    void doExecute();
    void startRemoval();
    void startAddition();
    // The sub-flow's signal reports the request this flow started.
    bool isOurs(bool removal) const;
    void disconnectStep();
    void onHeadGroupGone();
    void finish(bool success, VGroupInfo* reported, int code = 0, const QString& error = QString(),
                const QString& data = QString());

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_network = nullptr;
    QPointer<VAddMembersFlow> m_addFlow;
    QPointer<VRemoveMembersFlow> m_removeFlow;
    QList<Request> m_queue;
    QList<QMetaObject::Connection> m_step;
    quint64 m_pending = 0;
    int m_state = 0;
};
