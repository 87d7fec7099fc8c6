#include "VAddBlackContactFlow.h"

#include "VNetworkDBService.h"
#include "VUtils.h"

VAddBlackContactFlow::VAddBlackContactFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VAddBlackContactFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VAddBlackContactFlow",   "onAddBlackContactSuccess",
                             "onAddBlackContactError", 2054,
                             "加入黑名单失败",         "加入黑名单超时",
                             "加入黑名单失败",         " --> 尝试重新加入黑名单, 剩余次数:"};
    setup(user, service, texts, SLOT(onAddBlackContactSuccess(QJsonObject)),
          SLOT(onAddBlackContactError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VAddBlackContactFlow::execute(QString blackContactId)
{
    enqueue(blackContactId);
}

void VAddBlackContactFlow::sendHead()
{
    m_network->addBlackContact(head(), &m_listener);
}

void VAddBlackContactFlow::onAddBlackContactSuccess(QJsonObject json)
{
    QString id;
    if (!takeHead(json, &id))
        return;
    emit addBlackContactSuccess(VUtils::getFirstRow(json));
    doExecute();
}

void VAddBlackContactFlow::onAddBlackContactError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VAddBlackContactFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VAddBlackContactFlow::reportError(const QString& blackContactId, int code,
                                       const QString& error, const QString& data)
{
    Q_UNUSED(blackContactId)
    emit addBlackContactError(code, error, data);
}
