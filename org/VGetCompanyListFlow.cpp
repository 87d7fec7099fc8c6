#include "VGetCompanyListFlow.h"

#include <QDebug>

#include "VNetworkDBService.h"
#include "VRedaction.h"
#include "VTolVaneUser.h"

VGetCompanyListFlow::VGetCompanyListFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VGetCompanyListFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VGetCompanyListFlow",        "onInnerGetCompanyListSuccess",
                             "onInnerGetCompanyListError", 2018,
                             "获取公司列表失败",           "获取公司列表超时",
                             "获取公司列表失败",           " --> 尝试重新获取公司列表, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerGetCompanyListSuccess(QJsonObject)),
          SLOT(onInnerGetCompanyListError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

QString VGetCompanyListFlow::conditions()
{
    return QStringLiteral("order by e.BindDate desc");
}

void VGetCompanyListFlow::execute()
{
    enqueue(m_user ? m_user->id() : QString());
}

void VGetCompanyListFlow::sendHead()
{
    m_network->getCompanyList(conditions(), &m_listener);
}

void VGetCompanyListFlow::onInnerGetCompanyListSuccess(QJsonObject json)
{
    QString userId;
    if (!takeHead(json, &userId, true))
        return;
    emit getCompanyListSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetCompanyListFlow::onInnerGetCompanyListError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    qDebug() << "VGetCompanyListFlow::onInnerGetCompanyListError"
             << "code" << code << ",error:" << error << ",data:" << VRedaction::summary(data);
    handleError(errorSource, code, error, data);
}

void VGetCompanyListFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetCompanyListFlow::reportError(const QString& userId, int code, const QString& error,
                                      const QString& data)
{
    Q_UNUSED(userId)
    emit getCompanyListError(code, error, data);
}
