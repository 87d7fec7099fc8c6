#include "VGetSpaceListFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VRedaction.h"

VGetSpaceListFlow::VGetSpaceListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetSpaceListFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetSpaceListFlow",     "onInnerGetSpacesSuccess",
                             "onInnerGetSpacesError", 2028,
                             "获取成员空间失败",      "获取成员空间超时",
                             "获取成员空间失败",      " --> 尝试重新获取空间列表, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetSpacesSuccess(QJsonObject)),
          SLOT(onInnerGetSpacesError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetSpaceListFlow::execute(QString conditions)
{
    enqueue(conditions);
}

void VGetSpaceListFlow::sendHead()
{
    m_network->getSpaceList(head(), &m_listener);
}

void VGetSpaceListFlow::onInnerGetSpacesSuccess(QJsonObject json)
{
    QString conditions;
    if (!takeHead(json, &conditions, true))
        return;
    emit getSpacesSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetSpaceListFlow::onInnerGetSpacesError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    qDebug() << "VGetSpaceListFlow::onInnerGetSpacesError"
             << "code" << code << ",error:" << error << ",data:" << VRedaction::summary(data);
    handleError(errorSource, code, error, data);
}

void VGetSpaceListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetSpaceListFlow::reportError(const QString& conditions, int code, const QString& error,
                                    const QString& data)
{
    Q_UNUSED(conditions)
    emit getSpacesError(code, error, data);
}
