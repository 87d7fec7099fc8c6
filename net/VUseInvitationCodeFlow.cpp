#include "VUseInvitationCodeFlow.h"

#include <QVariantMap>

#include "VNetworkDBService.h"

VUseInvitationCodeFlow::VUseInvitationCodeFlow(QObject* parent) : VAccountRequestFlow(parent) {}

void VUseInvitationCodeFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    setup(user, service,
          {"VUseInvitationCodeFlow", "onInnerUseInvitationCodeSuccess",
           "onInnerUseInvitationCodeError", UseInvitationCodeErrorCode, "检查邀请码失败",
           "检查邀请码超时", "检查邀请码失败", " --> 尝试重新检查邀请码是否存在, 剩余次数:"},
          SLOT(onInnerUseInvitationCodeSuccess(QJsonObject)),
          SLOT(onInnerUseInvitationCodeError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectTimeout()));
}

void VUseInvitationCodeFlow::execute(int codeType, QString code, QString userId)
{
    enqueue(QVariantMap{{QStringLiteral("codeType"), codeType},
                        {QStringLiteral("code"), code},
                        {QStringLiteral("userId"), userId}});
}

void VUseInvitationCodeFlow::sendItem(const QVariant& item)
{
    const QVariantMap m = item.toMap();
    m_network->useInvitationCode(m.value(QStringLiteral("codeType")).toInt(),
                                 m.value(QStringLiteral("code")).toString(),
                                 m.value(QStringLiteral("userId")).toString(), &m_listener);
}

void VUseInvitationCodeFlow::reportSuccess(const QVariant& item, const QJsonObject& json)
{
    Q_UNUSED(item)
    Q_UNUSED(json)
    emit useInvitationCodeSuccess();
}

void VUseInvitationCodeFlow::reportError(int code, const QString& error, const QString& data)
{
    emit useInvitationCodeError(code, error, data);
}

void VUseInvitationCodeFlow::onInnerUseInvitationCodeSuccess(QJsonObject json)
{
    handleSuccess(json);
}
void VUseInvitationCodeFlow::onInnerUseInvitationCodeError(int errorSource, int code, QString error,
                                                           QByteArray data)
{
    handleError(errorSource, code, error, data);
}
void VUseInvitationCodeFlow::onInnerConnectTimeout()
{
    handleTimeout();
}
