#include "VGetFriendListFlow.h"
#include "VRedaction.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VGetFriendListFlow::VGetFriendListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetFriendListFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetFriendListFlow",        "onInnerGetFriendListSuccess",
                             "onInnerGetFriendListError", 2017,
                             "获取好友列表失败",          "获取好友列表超时",
                             "获取好友列表失败",          " --> 尝试重新获取好友列表, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetFriendListSuccess(QJsonObject)),
          SLOT(onInnerGetFriendListError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

QString VGetFriendListFlow::conditions()
{
    return QStringLiteral("order by CONVERT( u.NickName USING gbk ) COLLATE gbk_chinese_ci ASC");
}

void VGetFriendListFlow::execute()
{
    enqueue(m_user ? m_user->id() : QString());
}

void VGetFriendListFlow::sendHead()
{
    m_network->getFriendList(conditions(), &m_listener);
}

void VGetFriendListFlow::onInnerGetFriendListSuccess(QJsonObject json)
{
    QString userId;
    if (!takeHead(json, &userId, true))
        return;
    emit getFriendListSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetFriendListFlow::onInnerGetFriendListError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    qDebug() << "VGetFriendListFlow::onInnerGetFriendListError"
             << "code" << code << ",error:" << error << ",data:" << VRedaction::summary(data);
    handleError(errorSource, code, error, data);
}

void VGetFriendListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetFriendListFlow::reportError(const QString& userId, int code, const QString& error,
                                     const QString& data)
{
    Q_UNUSED(userId)
    emit getFriendListError(code, error, data);
}
