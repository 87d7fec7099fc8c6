#include "VGetCitiesByConditionsFlow.h"

#include <QJSValueList>

#include "VNetworkDBService.h"
#include "VSqlConditions.h"
#include "VUtils.h"

VGetCitiesByConditionsFlow::VGetCitiesByConditionsFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetCitiesByConditionsFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetCitiesByConditionsFlow",
                             "onInnerGetCitiesByConditionsSuccess",
                             "onInnerGetCitiesByConditionsError",
                             GetCitiesErrorCode,
                             "根据条件查询城市失败",
                             "根据条件查询城市超时",
                             "根据条件查询城市失败",
                             "--> 尝试再次获取城市信息, 剩余次数:",
                             true};
    setup(user, network, texts, SLOT(onInnerGetCitiesByConditionsSuccess(QJsonObject)),
          SLOT(onInnerGetCitiesByConditionsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

int VGetCitiesByConditionsFlow::queueSize() const
{
    return m_requests.size();
}

QString VGetCitiesByConditionsFlow::conditions(int cityType, const QString& parentCode)
{
    const QString type = QStringLiteral("ItemType = %1").arg(cityType);
    if (parentCode.isEmpty())
        return type;
    // The code goes into a LIKE pattern: its own wildcards and escapes would
    // widen it. Server codes are digits, so refusing them loses nothing.
    if (parentCode.contains(QLatin1Char('%')) || parentCode.contains(QLatin1Char('_')) ||
        parentCode.contains(QLatin1Char('\\')))
        return QString();
    // The two percent signs are part of the pattern the server expects.
    return VSqlConditions(type + QStringLiteral(" and Code like %1"))
        .arg(parentCode + QStringLiteral("%%"))
        .toString();
}

void VGetCitiesByConditionsFlow::execute(int cityType, QString parentCode, QJSValue finished)
{
    m_requests.append(Request{cityType, parentCode, finished});
    start();
}

void VGetCitiesByConditionsFlow::sendHead()
{
    const Request& head = m_requests.first();
    const QString text = conditions(head.cityType, head.parentCode);
    if (text.isEmpty()) {
        // A parent code that cannot be written as a literal never reaches the
        // server; refused like every other conditions text.
        m_listener.onError(-1, QStringLiteral("参数不合法"), QStringLiteral("操作失败").toUtf8());
        return;
    }
    m_network->getCitiesByConditions(text, &m_listener);
}

void VGetCitiesByConditionsFlow::call(QJSValue finished, int code, const QString& text)
{
    if (finished.isCallable())
        finished.call(QJSValueList{code, text});
}

void VGetCitiesByConditionsFlow::onInnerGetCitiesByConditionsSuccess(QJsonObject json)
{
    if (!takeReply(json))
        return;
    const Request head = m_requests.takeFirst();
    const QString data = VUtils::toJsonString(json.value(QLatin1String("Data")).toObject());
    call(head.finished, 0, data);
    emit getCitiesByConditionsSuccess(head.cityType, head.parentCode, data);
    doExecute();
}

void VGetCitiesByConditionsFlow::onInnerGetCitiesByConditionsError(int errorSource, int code,
                                                                   QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCitiesByConditionsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetCitiesByConditionsFlow::reportFailure(int code, const QString& error, const QString& data,
                                               int receivedCode, const QString& receivedError)
{
    emit getCitiesByConditionsError(code, error, data);
    if (m_requests.isEmpty())
        return;
    // The page hears the code as received, before the flow's own code replaces -1.
    const Request head = m_requests.takeFirst();
    call(head.finished, receivedCode, receivedError);
}

void VGetCitiesByConditionsFlow::clearQueue()
{
    m_requests.clear();
}
