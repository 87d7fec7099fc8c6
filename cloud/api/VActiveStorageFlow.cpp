#include "VActiveStorageFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VLoadStorageFlow.h"
#include "VRefreshFolderFlow.h"
#include "VUtils.h"

VActiveStorageFlow::VActiveStorageFlow(QObject* parent) : VBaseFlow(parent)
{
    setRequestTimeout(ActivationTimeout);
}

VActiveStorageFlow::~VActiveStorageFlow()
{
    listener.disconnect(this);
    listener.abortRequest();
}

void VActiveStorageFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    cloudUser = user;
    api = service;
    connect(&listener, &VHttpJsonListener::returnSuccess, this,
            &VActiveStorageFlow::onActiveStorageSuccess, Qt::UniqueConnection);
    connect(&listener, &VHttpJsonListener::returnError, this,
            &VActiveStorageFlow::onActiveStorageError, Qt::UniqueConnection);
    m_state = 1;
}

void VActiveStorageFlow::execute(VCloudStorage* target, QJSValue finished)
{
    if (!target || !api)
        return;
    // A running activation's callback is dropped.
    disconnectFollowUp();
    storage = target;
    activeFinished = finished;
    m_state = 2;
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    api->activeStorage(&listener);
    m_state = 1;
}

void VActiveStorageFlow::answer(int code, const QJSValue& value)
{
    // Exactly once: the callback is gone after its first answer.
    QJSValue callback = activeFinished;
    activeFinished = QJSValue();
    disconnectFollowUp();
    if (callback.isCallable())
        callback.call({QJSValue(code), value});
}

void VActiveStorageFlow::disconnectFollowUp()
{
    VCloudFlow* registry = VCloudFlow::instance();
    disconnect(registry->getLoadStorageFlow(), nullptr, this, nullptr);
    disconnect(registry->getRefreshFolderFlow(), nullptr, this, nullptr);
    refreshed.clear();
}

bool VActiveStorageFlow::currentAnswer(const char* slot, const QByteArray& data)
{
    if (listener.isCurrentReply())
        return true;
    logLateAnswer(slot, data);
    return false;
}

void VActiveStorageFlow::onActiveStorageSuccess(QJsonObject json)
{
    if (!currentAnswer("VActiveStorageFlow::onActiveStorageSuccess", VUtils::toJsonBytes(json)))
        return;
    stopTimeout();
    if (!storage)
        return;
    QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        answer(FailureCode, QJSValue(QStringLiteral("开通云文件失败")));
        return;
    }
    VCloudFlow* registry = VCloudFlow::instance();
    if (storage->isEmpty()) {
        VLoadStorageFlow* load = registry->getLoadStorageFlow();
        connect(load, &VLoadStorageFlow::loadStorageSuccess, this,
                &VActiveStorageFlow::onReloadSuccess);
        connect(load, &VLoadStorageFlow::loadStorageError, this,
                &VActiveStorageFlow::onReloadError);
        load->execute(storage);
        return;
    }
    storage->fillStorageInfo(row);
    row.insert(QStringLiteral("RecordState"), 4);
    registry->saveStorage(row);
    VCloudFolder* root = storage->root();
    VCloudFolder* top = root && root->folderCount() > 0 ? root->folders(0) : root;
    if (!top) {
        answer(FailureCode, QJSValue(QStringLiteral("开通云文件失败")));
        return;
    }
    refreshed = top;
    VRefreshFolderFlow* refresh = registry->getRefreshFolderFlow();
    connect(refresh, &VRefreshFolderFlow::refreshFolderSuccess, this,
            &VActiveStorageFlow::onRefreshSuccess);
    connect(refresh, &VRefreshFolderFlow::refreshFolderError, this,
            &VActiveStorageFlow::onRefreshError);
    refresh->execute(top, true, false);
}

void VActiveStorageFlow::onActiveStorageError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    if (!currentAnswer("VActiveStorageFlow::onActiveStorageError", data))
        return;
    stopTimeout();
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            answer(FailureCode, QJSValue(QStringLiteral("开通云文件失败")));
        else
            answer(code, QJSValue(error));
        return;
    }
    if (code == 5)
        return;
    answer(code, QJSValue(error));
}

void VActiveStorageFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    // The reply can no longer answer: the callback has heard the time-out.
    cancelRequest(&listener);
    answer(TimeoutCode, QJSValue(QStringLiteral("开通云文件超时")));
}

void VActiveStorageFlow::onReloadSuccess()
{
    answer(0, QJSValue());
}

void VActiveStorageFlow::onReloadError(int code, QString error, QString data)
{
    Q_UNUSED(data)
    answer(code, QJSValue(error));
}

void VActiveStorageFlow::onRefreshSuccess(VCloudFolder* folder)
{
    // Only the refresh this activation asked for answers it.
    if (!refreshed || folder != refreshed)
        return;
    answer(0, QJSValue());
}

void VActiveStorageFlow::onRefreshError(VCloudFolder* folder, int code, QString error, QString data)
{
    Q_UNUSED(data)
    if (!refreshed || folder != refreshed)
        return;
    answer(code, QJSValue(error));
}
