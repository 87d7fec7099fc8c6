#include "VGetGroupListFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VRedaction.h"
#include "VTolVaneUser.h"

VGetGroupListFlow::VGetGroupListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetGroupListFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetGroupListFlow",        "onInnerGetGroupListSuccess",
                             "onInnerGetGroupListError", 2020,
                             "获取群聊列表失败",         "获取群聊列表超时",
                             "获取群聊列表失败",         " --> 尝试重新获取群组列表, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetGroupListSuccess(QJsonObject)),
          SLOT(onInnerGetGroupListError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetGroupListFlow::execute()
{
    enqueue(m_user ? m_user->id() : QString());
}

void VGetGroupListFlow::sendHead()
{
    m_network->getGroupList(&m_listener);
}

void VGetGroupListFlow::onInnerGetGroupListSuccess(QJsonObject json)
{
    QString userId;
    if (!takeHead(json, &userId, true))
        return;
    emit getGroupListSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetGroupListFlow::onInnerGetGroupListError(int errorSource, int code, QString error,
                                                 QByteArray data)
{
    qDebug() << "VGetGroupListFlow::onInnerGetGroupListError"
             << "code" << code << ",error:" << error << ",data:" << VRedaction::summary(data);
    handleError(errorSource, code, error, data);
}

void VGetGroupListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetGroupListFlow::reportError(const QString& userId, int code, const QString& error,
                                    const QString& data)
{
    Q_UNUSED(userId)
    emit getGroupListError(code, error, data);
}
