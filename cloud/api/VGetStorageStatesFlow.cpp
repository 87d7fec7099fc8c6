/*
 * Turns a JSON object of entities into a storage state request and passes the reply on as compact
 * JSON text. execute() wraps the entities in a record, the base class calls back through
 * sendRecord() and the two report methods, and the listener slots only forward replies, errors and
 * timeouts to the shared handlers.
 */
#include "VGetStorageStatesFlow.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "VCloudAPIService.h"

void VGetStorageStatesFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    // The SLOT texts are matched by name and argument types at run time, so they must change
    // together with the slot declarations.
    setup(user, service,
          {"VGetStorageStatesFlow", "onGetStorageStatesSuccess", "onGetStorageStatesError",
           FailureCode, "获取用户云文件开通信息失败", "获取用户云文件开通信息超时",
           "获取用户云文件开通信息失败", " --> 重试中, 剩余次数:"},
          SLOT(onGetStorageStatesSuccess(QJsonObject)),
          SLOT(onGetStorageStatesError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetStorageStatesFlow::execute(const QJsonObject& entities)
{
    // With nothing to ask about, no record is made and neither signal follows.
    if (entities.isEmpty())
        return;
    auto record = std::make_shared<Request>();
    record->entities = entities;
    enqueue(record);
}

void VGetStorageStatesFlow::sendRecord(Record& record)
{
    api->getStorageStates(static_cast<Request&>(record).entities, &m_listener);
}

void VGetStorageStatesFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    Q_UNUSED(record)
    const QJsonValue data = json.value(QLatin1String("Data"));
    // An array stays an array; anything else goes through toObject(), so a missing Data gives the
    // text {}.
    const QJsonDocument document =
        data.isArray() ? QJsonDocument(data.toArray()) : QJsonDocument(data.toObject());
    emit getStorageStatesSuccess(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
}

void VGetStorageStatesFlow::reportError(int code, const QString& error, const QString& data)
{
    emit getStorageStatesError(code, error, data.toUtf8());
}

void VGetStorageStatesFlow::onGetStorageStatesSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetStorageStatesFlow::onGetStorageStatesError(int errorSource, int code, QString error,
                                                    QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetStorageStatesFlow::onConnectionTimeout()
{
    handleTimeout();
}
