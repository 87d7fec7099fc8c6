#include "VGetCitiesAndHotCitiesFlow.h"

#include "VNetworkDBService.h"

VGetCitiesAndHotCitiesFlow::VGetCitiesAndHotCitiesFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetCitiesAndHotCitiesFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetCitiesAndHotCitiesFlow",
                             "onInnerGetCitiesAndHotCitiesSuccess",
                             "onInnerGetCitiesAndHotCitiesError",
                             GetCitiesAndHotCitiesErrorCode,
                             "根据条件查询热门城市失败",
                             "根据条件查询热门城市超时",
                             "根据条件查询热门城市失败",
                             "--> 尝试再次操作, 剩余次数:",
                             true};
    setup(user, network, texts, SLOT(onInnerGetCitiesAndHotCitiesSuccess(QJsonObject)),
          SLOT(onInnerGetCitiesAndHotCitiesError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

int VGetCitiesAndHotCitiesFlow::queueSize() const
{
    return m_pending;
}

void VGetCitiesAndHotCitiesFlow::sendHead()
{
    m_network->getCitiesAndHotCities(QStringLiteral("IsHot = 1"), &m_listener);
}

void VGetCitiesAndHotCitiesFlow::onInnerGetCitiesAndHotCitiesSuccess(QJsonObject json)
{
    if (!takeSuccessfulReply(json))
        return;
    --m_pending;
    emit getCitiesAndHotCitiesSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VGetCitiesAndHotCitiesFlow::onInnerGetCitiesAndHotCitiesError(int errorSource, int code,
                                                                   QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCitiesAndHotCitiesFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetCitiesAndHotCitiesFlow::reportFailure(int code, const QString& error, const QString& data,
                                               int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    emit getCitiesAndHotCitiesError(code, error, data);
    if (m_pending > 0)
        --m_pending;
}

void VGetCitiesAndHotCitiesFlow::clearQueue()
{
    m_pending = 0;
}
