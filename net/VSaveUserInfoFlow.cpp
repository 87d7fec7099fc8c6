#include "VSaveUserInfoFlow.h"

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

VSaveUserInfoFlow::VSaveUserInfoFlow(QObject* parent) : VAccountRequestFlow(parent) {}

void VSaveUserInfoFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    setup(user, service,
          {"VSaveUserInfoFlow", "onSaveUserInfoSuccess", "onSaveUserInfoError",
           SaveUserInfoErrorCode, "保存用户信息失败", "保存用户信息超时", "保存用户信息失败",
           " --> 尝试重新保存用户信息,  剩余次数:"},
          SLOT(onSaveUserInfoSuccess(QJsonObject)),
          SLOT(onSaveUserInfoError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VSaveUserInfoFlow::execute()
{
    enqueue(QVariant());
}

QString VSaveUserInfoFlow::rememberedEntry(const QString& account, const QString& mobile,
                                           const QString& areaCode, const QString& name)
{
    return QStringList{account, mobile, areaCode, QString::fromLatin1(name.toUtf8().toHex())}.join(
               QLatin1Char('.')) +
           QLatin1Char(',');
}

QString VSaveUserInfoFlow::rewriteRememberedEntry(const QString& stored, const QString& account,
                                                  const QString& entry)
{
    int pos = 0;
    while (pos < stored.size()) {
        const int comma = stored.indexOf(QLatin1Char(','), pos);
        const int pieceEnd = comma < 0 ? stored.size() : comma;
        const int entryEnd = comma < 0 ? stored.size() : comma + 1;
        const QStringList fields = stored.mid(pos, pieceEnd - pos).split(QLatin1Char('.'));
        if (pieceEnd > pos && fields.size() > 1 && fields.first() == account) {
            QString text = stored;
            text.replace(pos, entryEnd - pos, entry);
            return text;
        }
        pos = entryEnd;
    }
    return entry + stored;
}

void VSaveUserInfoFlow::sendItem(const QVariant& item)
{
    Q_UNUSED(item)
    m_network->modifyUserInfo(m_user, &m_listener);
}

void VSaveUserInfoFlow::reportSuccess(const QVariant& item, const QJsonObject& json)
{
    Q_UNUSED(item)
    Q_UNUSED(json)
    if (m_user) {
        const QString key = QStringLiteral("user_account");
        const QString stored = VUtility::instance()->value(key, QString()).toString();
        const QString entry = rememberedEntry(m_user->account(), m_user->mobilePhone(),
                                              m_user->areaCode(), m_user->name());
        const QString text = rewriteRememberedEntry(stored, m_user->account(), entry);
        if (text != stored)
            VUtility::instance()->setValue(key, text);
    }
    emit saveUserInfoSuccess();
}

void VSaveUserInfoFlow::reportError(int code, const QString& error, const QString& data)
{
    emit saveUserInfoError(code, error, data);
}

void VSaveUserInfoFlow::onSaveUserInfoSuccess(QJsonObject json)
{
    handleSuccess(json);
}
void VSaveUserInfoFlow::onSaveUserInfoError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleError(errorSource, code, error, data);
}
void VSaveUserInfoFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
