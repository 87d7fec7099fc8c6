#pragma once

#include <QJsonObject>
#include <QString>

class IHttpListener;
class VBaseService;

// The request pattern of the REST service classes: with a listener the body is
// posted and a neutral value comes back at once; without one the call waits, the
// reply passes its success test or leaves its failure record in the service, and
// the result is read from it.
namespace VServiceReply {

// Exact: "Code" is the number 0. Integer: "Code" read as an integer (0 when
// missing or not a whole number) is 0.
enum Test
{
    Exact,
    Integer
};
// What a failed synchronous call keeps as the last error text.
enum FailureText
{
    WholeReply,
    ErrorText
};

bool passes(const QJsonObject& reply, Test test);
// 0 when a non-empty reply passes; otherwise its "Code", or -1 when that reads as 0
// or is missing, so that a failure never reads as 0.
int resultCode(const QJsonObject& reply, Test test);
// Records the reply's "Code" (0 when missing) and the chosen text.
void recordFailure(VBaseService* service, const QJsonObject& reply, FailureText text);
// Posts synchronously; true when the reply passes, otherwise the failure is recorded.
bool callSync(VBaseService* service, const QString& method, const QJsonObject& body, Test test,
              FailureText text, QJsonObject* reply);

// Result kinds. Listener given: empty object, true, 0, 0, 0, empty object.
QJsonObject data(VBaseService* service, const QString& method, const QJsonObject& body,
                 IHttpListener* listener, Test test, FailureText text);
QJsonObject firstRow(VBaseService* service, const QString& method, const QJsonObject& body,
                     IHttpListener* listener, Test test, FailureText text);
bool flag(VBaseService* service, const QString& method, const QJsonObject& body,
          IHttpListener* listener, Test test, FailureText text);
int count(VBaseService* service, const QString& method, const QJsonObject& body,
          IHttpListener* listener, Test test, FailureText text);
// 0 on success, -1 on failure.
int status(VBaseService* service, const QString& method, const QJsonObject& body,
           IHttpListener* listener, Test test, FailureText text);
// resultCode of the reply; a failure is recorded.
int code(VBaseService* service, const QString& method, const QJsonObject& body,
         IHttpListener* listener, Test test, FailureText text);
// The whole reply on success.
QJsonObject reply(VBaseService* service, const QString& method, const QJsonObject& body,
                  IHttpListener* listener, Test test, FailureText text);

}  // namespace VServiceReply
