#include "VHasAccountFlow.h"

#include "VNetworkDBService.h"

VHasAccountFlow::VHasAccountFlow(QObject* parent) : VAccountRequestFlow(parent) {}

void VHasAccountFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    setup(user, service,
          {"VHasAccountFlow", "onInnerHasAccountSuccess", "onInnerHasAccountError",
           HasAccountErrorCode, "检测帐号失败", "检测帐号超时", "检测帐号失败",
           " --> 尝试检测是否存在帐号, 剩余次数:"},
          SLOT(onInnerHasAccountSuccess(QJsonObject)),
          SLOT(onInnerHasAccountError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VHasAccountFlow::execute(QString account)
{
    enqueue(account);
}

void VHasAccountFlow::sendItem(const QVariant& item)
{
    m_network->hasAccount(item.toString(), &m_listener);
}

void VHasAccountFlow::reportSuccess(const QVariant& item, const QJsonObject& json)
{
    Q_UNUSED(item)
    emit hasAccountSuccess(json.value(QLatin1String("Data")).toBool(false));
}

void VHasAccountFlow::reportError(int code, const QString& error, const QString& data)
{
    emit hasAccountError(code, error, data);
}

void VHasAccountFlow::onInnerHasAccountSuccess(QJsonObject json)
{
    handleSuccess(json);
}
void VHasAccountFlow::onInnerHasAccountError(int errorSource, int code, QString error,
                                             QByteArray data)
{
    handleError(errorSource, code, error, data);
}
void VHasAccountFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
