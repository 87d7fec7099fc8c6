#include "VGetSpaceBrowsingLogsFlow.h"

#include <QCryptographicHash>
#include <QJSValueList>

#include "VNetworkDBService.h"
#include "VUtils.h"

namespace {
void callBack(QJSValue callback, int code, const QString& text)
{
    if (callback.isCallable())
        callback.call(QJSValueList{QJSValue(code), QJSValue(text)});
}
}  // namespace

VGetSpaceBrowsingLogsFlow::VGetSpaceBrowsingLogsFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
}

void VGetSpaceBrowsingLogsFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VGetSpaceBrowsingLogsFlow",        "onInnerGetSpaceBrowsingLogsSuccess",
                "onInnerGetSpaceBrowsingLogsError", 2037,
                "获取空间浏览轨迹日志失败",         "获取空间浏览轨迹日志超时",
                "获取空间浏览轨迹日志失败",         " --> 尝试重新获取空间浏览轨迹日志, 剩余次数:"};
    texts.cancelRule = CancelReportsQueue;
    setup(user, service, texts, SLOT(onInnerGetSpaceBrowsingLogsSuccess(QJsonObject)),
          SLOT(onInnerGetSpaceBrowsingLogsError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

QString VGetSpaceBrowsingLogsFlow::replyDigest(const QJsonObject& reply)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(VUtils::toJsonBytes(reply), QCryptographicHash::Md5).toHex());
}

void VGetSpaceBrowsingLogsFlow::execute(QString spaceId, QString conditions, QString userConditions,
                                        QJSValue callback)
{
    enqueue(Request{spaceId, conditions, userConditions, callback});
}

void VGetSpaceBrowsingLogsFlow::sendHead()
{
    const Request& r = head();
    m_network->getSpaceBrowsingLogs(r.spaceId, r.conditions, r.userConditions, &m_listener);
}

void VGetSpaceBrowsingLogsFlow::onInnerGetSpaceBrowsingLogsSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    data.insert(QStringLiteral("MD5"), replyDigest(json));
    callBack(request.callback, 0, QString::fromUtf8(VUtils::toJsonBytes(data)));
    doExecute();
}

void VGetSpaceBrowsingLogsFlow::onInnerGetSpaceBrowsingLogsError(int errorSource, int code,
                                                                 QString error, QByteArray data)
{
    m_cancelText = error;
    handleError(errorSource, code, error, data);
}

void VGetSpaceBrowsingLogsFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

// The signal carries the flow's failure; the callback what was received.
void VGetSpaceBrowsingLogsFlow::reportFailure(int code, const QString& error, const QString& data,
                                              int receivedCode, const QString& receivedError)
{
    if (m_queue.isEmpty())
        return;
    const Request request = m_queue.takeFirst();
    emit getSpaceBrowsingLogsError(code, error, data);
    callBack(request.callback, receivedCode, receivedError);
}

void VGetSpaceBrowsingLogsFlow::reportError(const Request& request, int code, const QString& error,
                                            const QString& data)
{
    Q_UNUSED(request)
    emit getSpaceBrowsingLogsError(code, error, data);
}

void VGetSpaceBrowsingLogsFlow::reportCancelled(const Request& request)
{
    callBack(request.callback, 5, m_cancelText);
}
