#include "VGetDataStateList.h"

#include "VDataStateService.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VGetDataStateList::VGetDataStateList(QObject* parent) : VQuietRequestFlow(parent) {}

void VGetDataStateList::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetDataStateList",   "onGetDataStateSuccess",
                             "onGetDataStateError", GetDataStateListErrorCode,
                             "获取数据状态失败",    "获取数据状态超时",
                             "获取数据状态失败",    "--> 尝试获取数据状态, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetDataStateSuccess(QJsonObject)),
          SLOT(onGetDataStateError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VGetDataStateList::execute(QString projectId, QString conditions)
{
    enqueue(VGetDataStateListRequest{projectId, conditions});
}

void VGetDataStateList::sendHead()
{
    m_network->getDataStateService()->getDataStateList(m_user->getToken(), m_user->id(),
                                                       head().conditions, &m_listener);
}

void VGetDataStateList::onGetDataStateSuccess(QJsonObject json)
{
    VGetDataStateListRequest request;
    if (!takeQuiet(json, &request))
        return;
    emit getDataStateSuccess(request.projectId, json);
    doExecute();
}

void VGetDataStateList::onGetDataStateError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VGetDataStateList::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetDataStateList::reportError(const VGetDataStateListRequest& request, int code,
                                    const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getDataStateError(code, error, data);
}
