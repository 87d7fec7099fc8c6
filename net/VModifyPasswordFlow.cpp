#include "VModifyPasswordFlow.h"

#include "VNetworkDBService.h"

VModifyPasswordFlow::VModifyPasswordFlow(QObject* parent) : VAccountRequestFlow(parent) {}

void VModifyPasswordFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    setup(user, service,
          {"VModifyPasswordFlow", "onInnerModifyPasswordSuccess", "onInnerModifyPasswordError",
           ModifyPasswordErrorCode, "修改密码失败", "修改密码超时", "修改密码失败",
           " --> 尝试重新修改用户密码, 剩余次数:"},
          SLOT(onInnerModifyPasswordSuccess(QJsonObject)),
          SLOT(onInnerModifyPasswordError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VModifyPasswordFlow::execute(QString newPassword)
{
    enqueue(newPassword);
}

void VModifyPasswordFlow::sendItem(const QVariant& item)
{
    m_network->modifyPassword(item.toString(), &m_listener);
}

// The reply's content is not read: the value asked for is reported.
void VModifyPasswordFlow::reportSuccess(const QVariant& item, const QJsonObject& json)
{
    Q_UNUSED(json)
    emit modifyPasswordSuccess(item.toString());
}

void VModifyPasswordFlow::reportError(int code, const QString& error, const QString& data)
{
    emit modifyPasswordError(code, error, data);
}

void VModifyPasswordFlow::onInnerModifyPasswordSuccess(QJsonObject json)
{
    handleSuccess(json);
}
void VModifyPasswordFlow::onInnerModifyPasswordError(int errorSource, int code, QString error,
                                                     QByteArray data)
{
    handleError(errorSource, code, error, data);
}
void VModifyPasswordFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
