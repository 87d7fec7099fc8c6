#include "VGetServiceUrlFlow.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonValue>

#include "VNetworkDBService.h"
#include "VServiceUrl.h"
#include "VUserService.h"

namespace {
const char kFailureText[] = "获取初始化服务器地址失败";
const char kTimeoutText[] = "获取初始化服务器地址超时";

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

VGetServiceUrlFlow::VGetServiceUrlFlow(QObject* parent) : VBaseFlow(parent) {}

void VGetServiceUrlFlow::init(VTolVaneUser* user, VNetworkDBService* service,
                              VServiceUrl* serviceUrl)
{
    m_user = user;
    m_service = service;
    m_serviceUrl = serviceUrl;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetServiceUrlFlow::onInnerGetServiceUrlSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VGetServiceUrlFlow::onInnerGetServiceUrlError);
    m_state = Idle;
}

int VGetServiceUrlFlow::state() const
{
    return m_state;
}
int VGetServiceUrlFlow::queueSize() const
{
    return m_queue.size();
}

void VGetServiceUrlFlow::execute(bool reload)
{
    m_queue.append(reload);
    if (m_state != Running)
        doExecute();
}

void VGetServiceUrlFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        resetRetries();
        return;
    }
    if (!m_service)
        return;  // not initialised yet: the request waits in the queue
    m_state = Running;
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    m_service->getUserService()->getServiceURL(3, QString(), QString(), &m_listener);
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
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VGetServiceUrlFlow::onInnerGetServiceUrlSuccess",
                      QJsonDocument(json).toJson(QJsonDocument::Compact));
        return;
    }
    stopTimeout();
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    fillServiceUrl(m_serviceUrl, data);
    m_service->initServiceUrl(m_serviceUrl);
    emit getServiceUrlSuccess(data);
    if (!m_queue.isEmpty()) {
        const bool reload = m_queue.takeFirst();
        if (reload)
            emit reloadServiceUrlSuccess();
    }
    doExecute();
}

void VGetServiceUrlFlow::onInnerGetServiceUrlError(int errorSource, int code, QString error,
                                                   QByteArray data)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VGetServiceUrlFlow::onInnerGetServiceUrlError", data);
        return;
    }
    handleError(errorSource, code, error, data);
}

void VGetServiceUrlFlow::handleError(int errorSource, int code, const QString& error,
                                     const QByteArray& data)
{
    stopTimeout();
    if (!m_queue.isEmpty() && m_queue.first())
        emit reloadServiceUrlError();
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            emit getServiceUrlError(GetServiceUrlErrorCode, QString::fromUtf8(kFailureText),
                                    QStringLiteral("操作失败"));
        else
            emit getServiceUrlError(code, error, QString::fromUtf8(data));
    } else if (code == 5) {
        // Cancelled from outside (sign-out, network change): the queue goes.
        m_queue.clear();
        doExecute();
        return;
    } else {
        emit getServiceUrlError(code, error, QStringLiteral("网络异常"));
    }
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    doExecute();
}

void VGetServiceUrlFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    // Only this flow's request is cancelled; its answer, if one still comes, is late.
    cancelRequest(&m_listener);
    if (!m_queue.isEmpty() && m_queue.first())
        emit reloadServiceUrlError();
    emit getServiceUrlError(TimeoutCode, QString::fromUtf8(kTimeoutText),
                            QString::fromUtf8(kFailureText));
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    doExecute();
}
