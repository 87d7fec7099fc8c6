#include "VAdjustMembersFlow.h"

#include <QDebug>

#include "VAddMembersFlow.h"
#include "VGroupInfo.h"
#include "VRemoveMembersFlow.h"

VAdjustMembersFlow::VAdjustMembersFlow(QObject* parent) : QObject(parent) {}

void VAdjustMembersFlow::init(VTolVaneUser* user, VNetworkDBService* service,
                              VAddMembersFlow* addFlow, VRemoveMembersFlow* removeFlow)
{
    m_user = user;
    m_network = service;
    m_addFlow = addFlow;
    m_removeFlow = removeFlow;
    m_state = 1;
}

int VAdjustMembersFlow::state() const
{
    return m_state;
}

int VAdjustMembersFlow::queueSize() const
{
    return m_queue.size();
}

void VAdjustMembersFlow::execute(VGroupInfo* group, QStringList removeIds, QStringList addIds)
{
    m_queue.append(Request{group, removeIds, addIds});
    if (m_state != 2)
        doExecute();
}

void VAdjustMembersFlow::doExecute()
{
    while (!m_queue.isEmpty()) {
        m_state = 2;
        const Request& head = m_queue.first();
        if (!head.group) {
            m_queue.removeFirst();
            continue;
        }
        if (!head.removeIds.isEmpty() && m_removeFlow) {
            startRemoval();
            return;
        }
        if (!head.addIds.isEmpty() && m_addFlow) {
            startAddition();
            return;
        }
        const Request request = m_queue.takeFirst();
        emit adjustMembersError(-1, QStringLiteral("调整内容为空"),
                                QStringLiteral("调整群成员失败"), request.group);
    }
    m_state = 1;
}

void VAdjustMembersFlow::startRemoval()
{
    const Request head = m_queue.first();
    m_step << connect(m_removeFlow, &VRemoveMembersFlow::removeMembersSuccess, this,
                      &VAdjustMembersFlow::onRemoveMembersSuccess)
           << connect(m_removeFlow, &VRemoveMembersFlow::removeMembersError, this,
                      [this](int code, QString error, QString data, VGroupInfo*) {
                          onRemoveMembersError(code, error, data);
                      })
           << connect(head.group.data(), &QObject::destroyed, this,
                      &VAdjustMembersFlow::onHeadGroupGone);
    // The request gets its number when queued, which may start it at once.
    m_pending = m_removeFlow->lastQueued() + 1;
    m_removeFlow->execute(head.group, head.removeIds);
}

void VAdjustMembersFlow::startAddition()
{
    const Request head = m_queue.first();
    m_step << connect(m_addFlow, &VAddMembersFlow::addMembersSuccess, this,
                      &VAdjustMembersFlow::onAddMembersSuccess)
           << connect(m_addFlow, &VAddMembersFlow::addMembersError, this,
                      [this](int code, QString error, QString data, VGroupInfo*) {
                          onAddMembersError(code, error, data);
                      })
           << connect(head.group.data(), &QObject::destroyed, this,
                      &VAdjustMembersFlow::onHeadGroupGone);
    m_pending = m_addFlow->lastQueued() + 1;
    m_addFlow->execute(head.group, head.addIds);
}

bool VAdjustMembersFlow::isOurs(bool removal) const
{
    if (m_step.isEmpty())
        return false;
    if (removal)
        return m_removeFlow && m_removeFlow->reporting() == m_pending;
    return m_addFlow && m_addFlow->reporting() == m_pending;
}

void VAdjustMembersFlow::disconnectStep()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_step))
        disconnect(connection);
    m_step.clear();
    m_pending = 0;
}

// The sub-flow drops a request whose group is gone without a word.
void VAdjustMembersFlow::onHeadGroupGone()
{
    disconnectStep();
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    doExecute();
}

void VAdjustMembersFlow::finish(bool success, VGroupInfo* reported, int code, const QString& error,
                                const QString& data)
{
    disconnectStep();
    if (m_queue.isEmpty()) {
        doExecute();
        return;
    }
    const Request request = m_queue.takeFirst();
    if (request.group) {
        if (success)
            emit adjustMembersSuccess(reported);
        else
            emit adjustMembersError(code, error, data, request.group);
    }
    doExecute();
}

void VAdjustMembersFlow::onRemoveMembersSuccess(VGroupInfo* group)
{
    if (!isOurs(true))
        return;
    disconnectStep();
    if (m_queue.isEmpty()) {
        qDebug() << "VAdjustMembersFlow::onRemoveMembersSuccess"
                 << " --> code:" << 997 << ",error:" << QStringLiteral("请求数据为空");
        doExecute();
        return;
    }
    const Request& head = m_queue.first();
    if (!head.group) {
        m_queue.removeFirst();
        doExecute();
        return;
    }
    if (head.addIds.isEmpty() || !m_addFlow) {
        finish(true, group);
        return;
    }
    startAddition();
}

void VAdjustMembersFlow::onRemoveMembersError(int code, QString error, QString data)
{
    if (isOurs(true))
        finish(false, nullptr, code, error, data);
}

void VAdjustMembersFlow::onAddMembersSuccess(VGroupInfo* group)
{
    if (isOurs(false))
        finish(true, group);
}

void VAdjustMembersFlow::onAddMembersError(int code, QString error, QString data)
{
    if (isOurs(false))
        finish(false, nullptr, code, error, data);
}
