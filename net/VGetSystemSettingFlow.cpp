#include "VGetSystemSettingFlow.h"

#include <QJsonDocument>

#include "VNetworkDBService.h"
#include "VUtils.h"

VGetSystemSettingFlow::VGetSystemSettingFlow(QObject* parent) : VBaseFlow(parent) {}

void VGetSystemSettingFlow::init(VNetworkDBService* service)
{
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VGetSystemSettingFlow::onGetSystemSettingSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VGetSystemSettingFlow::onGetSysetmSettingError);
    m_state = Idle;
}

int VGetSystemSettingFlow::state() const
{
    return m_state;
}

int VGetSystemSettingFlow::queueSize() const
{
    return m_queue.size();
}

void VGetSystemSettingFlow::execute(const QString& conditions, QJSValue callback)
{
    m_queue.append(Request{conditions, callback});
    if (m_state != Running)
        doExecute();
}

void VGetSystemSettingFlow::doExecute()
{
    if (m_queue.isEmpty()) {
        m_state = Idle;
        return;
    }
    if (!m_service)
        return;  // not initialised yet: the request waits in the queue
    m_state = Running;
    m_service->getSystemSetting(m_queue.head().conditions, &m_listener);
}

void VGetSystemSettingFlow::onGetSystemSettingSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VGetSystemSettingFlow::onGetSystemSettingSuccess",
                      QJsonDocument(json).toJson(QJsonDocument::Compact));
        if (m_queue.isEmpty())
            doExecute();
        return;
    }
    m_queue.finishHead(0, VUtils::toJsonString(VUtils::getFirstRow(json)));
    doExecute();
}

void VGetSystemSettingFlow::onGetSysetmSettingError(int errorSource, int code, QString error,
                                                    QByteArray data)
{
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VGetSystemSettingFlow::onGetSysetmSettingError", data);
        return;
    }
    if (errorSource == VHttpJsonListener::NetworkSource && code == 5) {
        // Cancelled from outside (sign-out, network change): nobody is answered.
        m_queue.clear();
        doExecute();
        return;
    }
    if (errorSource == VHttpJsonListener::ServerSource && code == -1) {
        code = GetSystemSettingErrorCode;
        error = QStringLiteral("获取程序设置失败");
    }
    m_queue.finishHead(code, error);
    doExecute();
}
