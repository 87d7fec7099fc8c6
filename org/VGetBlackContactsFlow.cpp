#include "VGetBlackContactsFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VRedaction.h"

VGetBlackContactsFlow::VGetBlackContactsFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetBlackContactsFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetBlackContactsFlow",   "onGetBlackContactsSuccess",
                             "onGetBlackContactsError", 2055,
                             "获取黑名单数据失败",      "获取黑名单数据超时",
                             "获取黑名单数据失败",      " --> 尝试重新获取黑名单, 剩余次数:"};
    setup(user, service, texts, SLOT(onGetBlackContactsSuccess(QJsonObject)),
          SLOT(onGetBlackContactsError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

QString VGetBlackContactsFlow::conditions()
{
    return QStringLiteral(" order by createDate desc");
}

void VGetBlackContactsFlow::execute()
{
    if (queueSize() > 0)
        return;
    enqueue(0);
}

void VGetBlackContactsFlow::sendHead()
{
    m_network->getBlackContacts(conditions(), &m_listener);
}

void VGetBlackContactsFlow::onGetBlackContactsSuccess(QJsonObject json)
{
    int request = 0;
    if (!takeHead(json, &request))
        return;
    emit getBlackContactsSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetBlackContactsFlow::onGetBlackContactsError(int errorSource, int code, QString error,
                                                    QByteArray data)
{
    qDebug() << "VGetBlackContactsFlow::onGetBlackContactsError"
             << "code" << code << ",error:" << error << ",data:" << VRedaction::summary(data);
    handleError(errorSource, code, error, data);
}

void VGetBlackContactsFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetBlackContactsFlow::reportError(const int& request, int code, const QString& error,
                                        const QString& data)
{
    Q_UNUSED(request)
    emit getBlackContactsError(code, error, data);
}
