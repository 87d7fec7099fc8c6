/*
 * Runs queued peer searches, picking friend, company or project search by the type in the entry.
 * execute only queues; the type is checked when the entry reaches the front, so a bad one gets its
 * error in queue order. The reply's data goes out with the type that was asked for, and then the
 * next search starts.
 */
#include "VSearchPeersFlow.h"

#include "VNetworkDBService.h"

namespace {
const char kFailureText[] = "查询联系人失败";
}

VSearchPeersFlow::VSearchPeersFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VSearchPeersFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    // Built once, on the first init, and shared by all instances; nothing in it depends on the
    // instance.
    static const Texts texts{"VSearchPeersFlow",   "onSearchPeersSuccess",
                             "onSearchPeersError", 2026,
                             kFailureText,         "查询联系人超时",
                             kFailureText,         " --> 尝试重新搜索peers信息,剩余次数:"};
    setup(user, service, texts, SLOT(onSearchPeersSuccess(QJsonObject)),
          SLOT(onSearchPeersError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VSearchPeersFlow::execute(int peerType, QString key)
{
    Request request;
    request.peerType = peerType;
    request.key = key;
    enqueue(request);
}

void VSearchPeersFlow::sendHead()
{
    const Request& request = head();
    switch (request.peerType) {
        case VPeerInfo::Friend:
            m_network->searchFriends(request.key, &m_listener);
            break;
        case VPeerInfo::Company:
            m_network->searchCompanies(request.key, &m_listener);
            break;
        case VPeerInfo::Project:
            m_network->searchProjects(request.key, &m_listener);
            break;
        default:
            failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("类型不正确"),
                    QByteArray(kFailureText));
            break;
    }
}

void VSearchPeersFlow::onSearchPeersSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    // toObject yields an empty object when "Data" is missing or is not an object, and the success
    // signal then carries that.
    emit searchPeersSuccess(VPeerInfo::VPeerType(request.peerType),
                            json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VSearchPeersFlow::onSearchPeersError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VSearchPeersFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VSearchPeersFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    // The signal has no place for the type or key, so listeners get only the code and the texts.
    Q_UNUSED(request)
    emit searchPeersError(code, error, data);
}
