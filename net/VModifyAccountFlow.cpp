#include "VModifyAccountFlow.h"

#include "VNetworkDBService.h"

VModifyAccountFlow::VModifyAccountFlow(QObject* parent) : VAccountRequestFlow(parent) {}

void VModifyAccountFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    setup(user, service,
          {"VModifyAccountFlow", "onInnerModifyAccountSuccess", "onInnerModifyAccountError",
           ModifyAccountErrorCode, "修改帐号失败", "修改帐号超时", "修改帐号失败",
           " --> 尝试重新修改帐号, 剩余次数:"},
          SLOT(onInnerModifyAccountSuccess(QJsonObject)),
          SLOT(onInnerModifyAccountError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VModifyAccountFlow::execute(QString newAccount)
{
    enqueue(newAccount);
}

void VModifyAccountFlow::sendItem(const QVariant& item)
{
    m_network->modifyAccount(item.toString(), &m_listener);
}

// The reply's content is not read: the value asked for is reported.
void VModifyAccountFlow::reportSuccess(const QVariant& item, const QJsonObject& json)
{
    Q_UNUSED(json)
    emit modifyAccountSuccess(item.toString());
}

void VModifyAccountFlow::reportError(int code, const QString& error, const QString& data)
{
    emit modifyAccountError(code, error, data);
}

void VModifyAccountFlow::onInnerModifyAccountSuccess(QJsonObject json)
{
    handleSuccess(json);
}
void VModifyAccountFlow::onInnerModifyAccountError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}
void VModifyAccountFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
