#include "VGetProjectsByConditionsOfMobileFlow.h"

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VGetProjectsByConditionsOfMobileFlow::VGetProjectsByConditionsOfMobileFlow(QObject* parent)
    : VQueuedRequestFlow(parent)
{
}

void VGetProjectsByConditionsOfMobileFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectsByConditionsOfMobileFlow",
                             "onInnerGetProjectsByConditionsOfMobileSuccess",
                             "onInnerGetProjectsByConditionsOfMobileError",
                             GetCustomersErrorCode,
                             "获取客户列表失败",
                             "获取客户列表超时",
                             "获取客户列表失败",
                             " --> 尝试重新获取客户列表 , 剩余次数:"};
    setup(user, network, texts, SLOT(onInnerGetProjectsByConditionsOfMobileSuccess(QJsonObject)),
          SLOT(onInnerGetProjectsByConditionsOfMobileError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VGetProjectsByConditionsOfMobileFlow::execute()
{
    // The user id only marks the request.
    enqueue(m_user ? m_user->id() : QString());
}

void VGetProjectsByConditionsOfMobileFlow::sendHead()
{
    m_network->getProjectsByConditionsOfMobile(QString(), QStringLiteral("pl.CreateDate desc"),
                                               &m_listener);
}

void VGetProjectsByConditionsOfMobileFlow::onInnerGetProjectsByConditionsOfMobileSuccess(
    QJsonObject json)
{
    QString userId;
    if (!takeHead(json, &userId, true))
        return;
    QJsonObject result = json.value(QLatin1String("Data")).toObject();
    result.insert(QStringLiteral("RefreshAll"), false);
    result.insert(QStringLiteral("CustomerRegistration"), 20);
    emit GetProjectsByConditionsOfMobileSuccess(result, QJSValue());
    doExecute();
}

void VGetProjectsByConditionsOfMobileFlow::onInnerGetProjectsByConditionsOfMobileError(
    int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectsByConditionsOfMobileFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectsByConditionsOfMobileFlow::reportError(const QString& userId, int code,
                                                       const QString& error, const QString& data)
{
    Q_UNUSED(userId)
    emit GetProjectsByConditionsOfMobileError(code, error, data);
}
