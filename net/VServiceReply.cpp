#include "VServiceReply.h"

#include <QJsonValue>

#include "VBaseService.h"
#include "VUtils.h"

namespace VServiceReply {

namespace {

int codeOf(const QJsonObject& reply)
{
    int value = 0;
    if (!VUtils::readCode(reply, &value))
        return 0;
    return value;
}

}  // namespace

bool passes(const QJsonObject& reply, Test test)
{
    if (test == Exact)
        return VUtils::isSuccess(reply);
    return codeOf(reply) == 0;
}

int resultCode(const QJsonObject& reply, Test test)
{
    if (!reply.isEmpty() && passes(reply, test))
        return 0;
    const int value = codeOf(reply);
    return value != 0 ? value : -1;
}

void recordFailure(VBaseService* service, const QJsonObject& reply, FailureText text)
{
    service->setLastErrorCode(codeOf(reply));
    if (text == WholeReply)
        service->setLastError(VUtils::toJsonString(reply));
    else
        service->setLastError(reply.value(QStringLiteral("Error")).toString());
}

bool callSync(VBaseService* service, const QString& method, const QJsonObject& body, Test test,
              FailureText text, QJsonObject* reply)
{
    *reply = service->callSync(method, body);
    if (passes(*reply, test))
        return true;
    recordFailure(service, *reply, text);
    return false;
}

namespace {

// With a listener: posts and answers `posted`. Without one: calls, then answers
// read(reply) when the reply passes and `failed` otherwise.
template <typename T, typename Read>
T result(VBaseService* service, const QString& method, const QJsonObject& body,
         IHttpListener* listener, Test test, FailureText text, T posted, T failed, Read read)
{
    if (listener) {
        service->postAsync(method, body, listener);
        return posted;
    }
    QJsonObject r;
    if (!callSync(service, method, body, test, text, &r))
        return failed;
    return read(r);
}

}  // namespace

QJsonObject data(VBaseService* service, const QString& method, const QJsonObject& body,
                 IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, QJsonObject(), QJsonObject(),
                  [](const QJsonObject& r) { return r.value(QStringLiteral("Data")).toObject(); });
}

QJsonObject firstRow(VBaseService* service, const QString& method, const QJsonObject& body,
                     IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, QJsonObject(), QJsonObject(),
                  [](const QJsonObject& r) { return VUtils::getFirstRow(r); });
}

bool flag(VBaseService* service, const QString& method, const QJsonObject& body,
          IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, true, false,
                  [](const QJsonObject& r) { return r.value(QStringLiteral("Data")).toBool(); });
}

int count(VBaseService* service, const QString& method, const QJsonObject& body,
          IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, 0, 0,
                  [](const QJsonObject& r) { return r.value(QStringLiteral("Data")).toInt(); });
}

int status(VBaseService* service, const QString& method, const QJsonObject& body,
           IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, 0, -1,
                  [](const QJsonObject&) { return 0; });
}

int code(VBaseService* service, const QString& method, const QJsonObject& body,
         IHttpListener* listener, Test test, FailureText text)
{
    if (listener) {
        service->postAsync(method, body, listener);
        return 0;
    }
    const QJsonObject r = service->callSync(method, body);
    const int value = resultCode(r, test);
    if (value != 0)
        recordFailure(service, r, text);
    return value;
}

QJsonObject reply(VBaseService* service, const QString& method, const QJsonObject& body,
                  IHttpListener* listener, Test test, FailureText text)
{
    return result(service, method, body, listener, test, text, QJsonObject(), QJsonObject(),
                  [](const QJsonObject& r) { return r; });
}

}  // namespace VServiceReply
