#include "VGetServiceUrlFlow.h"

#include <QJsonValue>

#include "VNetworkDBService.h"
#include "VServiceUrl.h"
#include "VUserService.h"

namespace {
using Setter = void (VServiceUrl::*)(const QString&);
struct Key
{
    const char* key;
    Setter setter;
};

// Every listed key of a present group is set (a missing one to the empty text).
void fillGroup(VServiceUrl* urls, const QJsonObject& data, const char* group,
               std::initializer_list<Key> keys)
{
    const QJsonValue value = data.value(QLatin1String(group));
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    for (const Key& k : keys)
        (urls->*k.setter)(object.value(QLatin1String(k.key)).toString());
}
}  // namespace

VGetServiceUrlFlow::VGetServiceUrlFlow(QObject* parent) : VRequestFlow(parent) {}

void VGetServiceUrlFlow::init(VTolVaneUser* user, VNetworkDBService* service,
                              VServiceUrl* serviceUrl)
{
    Q_UNUSED(user)
    m_serviceUrl = serviceUrl;
    // Without a user the cycle never retries.
    setup(nullptr, service,
          {"VGetServiceUrlFlow", "onInnerGetServiceUrlSuccess", "onInnerGetServiceUrlError",
           GetServiceUrlErrorCode, "获取初始化服务器地址失败", "获取初始化服务器地址超时",
           "获取初始化服务器地址失败", ""},
          SLOT(onInnerGetServiceUrlSuccess(QJsonObject)),
          SLOT(onInnerGetServiceUrlError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

int VGetServiceUrlFlow::queueSize() const
{
    return m_queue.size();
}

void VGetServiceUrlFlow::execute(bool reload)
{
    m_queue.append(reload);
    start();
}

void VGetServiceUrlFlow::sendHead()
{
    m_network->getUserService()->getServiceURL(3, QString(), QString(), &m_listener);
}

void VGetServiceUrlFlow::fillServiceUrl(VServiceUrl* urls, const QJsonObject& data)
{
    fillGroup(urls, data, "Space",
              {{"ServiceUrl", &VServiceUrl::setSpaceServiceUrl},
               {"Index", &VServiceUrl::setSpaceIndex},
               {"Designer", &VServiceUrl::setSpaceDesigner},
               {"AdminIndex", &VServiceUrl::setSpaceAdminIndex},
               {"CloudFileUrl", &VServiceUrl::setSpaceCloudFileUrl},
               {"WebsiteUrl", &VServiceUrl::setSpaceWebSiteUrl},
               {"AppDesigner", &VServiceUrl::setSpaceAppDesigner}});
    // "Appcenter" sets its service and image URLs only when they are given.
    const QJsonValue appCenter = data.value(QLatin1String("Appcenter"));
    if (appCenter.isObject()) {
        const QJsonObject object = appCenter.toObject();
        urls->setAppCenterIndex(object.value(QLatin1String("Index")).toString());
        if (object.contains(QLatin1String("ServiceUrl")))
            urls->setAppCenterServiceUrl(object.value(QLatin1String("ServiceUrl")).toString());
        if (object.contains(QLatin1String("ImageUrl")))
            urls->setAppCenterImageUrl(object.value(QLatin1String("ImageUrl")).toString());
    }
    fillGroup(urls, data, "Tolvane",
              {{"ServiceUrl", &VServiceUrl::setTolvaneServiceUrl},
               {"ImageUrl", &VServiceUrl::setTolvaneImageUrl},
               {"CloudFileUrl", &VServiceUrl::setTolvaneCloudFileUrl},
               {"AppDownloadUrl", &VServiceUrl::setTolvaneAppDownloadUrl},
               {"ProblemFeedback", &VServiceUrl::setTolvaneProblemFeedBack},
               {"HelpManual", &VServiceUrl::setTolvaneHelpManual},
               {"AllocationUrl", &VServiceUrl::setTolvaneAllocationUrl}});
    fillGroup(urls, data, "Message", {{"ServiceUrl", &VServiceUrl::setMessageServiceUrl}});
    fillGroup(urls, data, "Dovrel", {{"ServiceUrl", &VServiceUrl::setDovrelServiceUrl}});
    fillGroup(urls, data, "Cloud",
              {{"ServiceUrl", &VServiceUrl::setCloudServiceUrl},
               {"CapacityUpgrade", &VServiceUrl::setCloudCapacityUpgrade},
               {"FeedbackSuggestion", &VServiceUrl::setCloudFeedBackSuggestion}});
    fillGroup(urls, data, "Project",
              {{"Calendar", &VServiceUrl::setProjectCalendar},
               {"FileUrl", &VServiceUrl::setProjectFileUrl},
               {"Index", &VServiceUrl::setProjectIndex},
               {"ServiceUrl", &VServiceUrl::setProjectServiceUrl},
               {"BlackboardUrl", &VServiceUrl::setBlackboardUrl},
               {"CloudFileUrl", &VServiceUrl::setProjectCloudFileUrl}});
    fillGroup(urls, data, "Corporation",
              {{"ServiceUrl", &VServiceUrl::setCorporationServiceUrl},
               {"CloudFileUrl", &VServiceUrl::setCorporationCloudFileUrl}});
}

void VGetServiceUrlFlow::onInnerGetServiceUrlSuccess(QJsonObject json)
{
    if (!takeReply(json))
        return;
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    fillServiceUrl(m_serviceUrl, data);
    m_network->initServiceUrl(m_serviceUrl);
    emit getServiceUrlSuccess(data);
    if (m_queue.takeFirst())
        emit reloadServiceUrlSuccess();
    doExecute();
}

void VGetServiceUrlFlow::onInnerGetServiceUrlError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetServiceUrlFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VGetServiceUrlFlow::reportReloadError()
{
    if (!m_queue.isEmpty() && m_queue.first())
        emit reloadServiceUrlError();
}

void VGetServiceUrlFlow::reportFailure(int code, const QString& error, const QString& data,
                                       int receivedCode, const QString& receivedError)
{
    Q_UNUSED(receivedCode)
    Q_UNUSED(receivedError)
    reportReloadError();
    emit getServiceUrlError(code, error, data);
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
}

void VGetServiceUrlFlow::clearQueue()
{
    // Cancelled from outside (sign-out, network change): only a reload hears of it.
    reportReloadError();
    m_queue.clear();
}
