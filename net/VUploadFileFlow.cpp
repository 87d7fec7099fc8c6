#include "VUploadFileFlow.h"

#include <QDebug>
#include <QPointer>

#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUtils.h"

namespace {
const char kUploadFailed[] = "上传文件失败";
}

VUploadFileFlow::VUploadFileFlow(QObject* parent) : VBaseFlow(parent) {}

void VUploadFileFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    m_user = user;
    m_service = service;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VUploadFileFlow::onUploadFileSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VUploadFileFlow::onUploadFileError);
    m_state = Idle;
}

int VUploadFileFlow::state() const
{
    return m_state;
}
int VUploadFileFlow::queueSize() const
{
    return m_queue.size();
}

void VUploadFileFlow::execute(QString filePath, QByteArray fileParams, int targetServer,
                              QJsonObject params)
{
    m_queue.append(Request{filePath, fileParams, targetServer, params});
    if (m_state != Running)
        doExecute();
}

void VUploadFileFlow::doExecute()
{
    while (!m_queue.isEmpty()) {
        if (!m_service)
            return;
        m_state = Running;
        const Request r = m_queue.first();
        if (r.targetServer == 1) {
            m_service->uploadFaceImage(r.filePath, r.fileParams, &m_listener);
            return;
        }
        if (r.targetServer == 2) {
            m_service->uploadProjectFile(r.filePath, r.fileParams, &m_listener);
            return;
        }
        qDebug() << "VUploadFileFlow::doExecute" << QStringLiteral("上传服务器为空或暂不支持")
                 << r.targetServer;
        m_queue.removeFirst();
        emit uploadFileError(-1, QStringLiteral("上传服务器为空或暂不支持:%1").arg(r.targetServer),
                             r.filePath, r.params);
    }
    m_state = Idle;
    resetRetries();
}

QJsonObject VUploadFileFlow::headParams() const
{
    return m_queue.isEmpty() ? QJsonObject() : m_queue.first().params;
}

void VUploadFileFlow::dropFailedHead()
{
    if (m_queue.isEmpty())
        return;
    const Request r = m_queue.takeFirst();
    if (r.targetServer == 1 && m_user)
        m_user->setUploadFaceImage(QString());
}

void VUploadFileFlow::onUploadFileSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_queue.isEmpty()) {
        logLateAnswer("VUploadFileFlow::onUploadFileSuccess", VUtils::toJsonBytes(json));
        if (m_listener.isCurrentReply())
            doExecute();
        return;
    }
    const Request r = m_queue.takeFirst();
    emit uploadFileSuccess(r.filePath, VUtils::getFirstRow(json), r.targetServer, r.params);
    doExecute();
}

void VUploadFileFlow::onUploadFileError(int errorSource, int code, QString error, QByteArray data)
{
    Q_UNUSED(data)
    if (!m_listener.isCurrentReply()) {
        logLateAnswer("VUploadFileFlow::onUploadFileError", QByteArray());
        return;
    }
    if (errorSource == VHttpJsonListener::ServerSource) {
        // The server's own code and text are not passed on.
        emit uploadFileError(UploadFileErrorCode, QString::fromUtf8(kUploadFailed),
                             QStringLiteral("操作失败"), headParams());
        dropFailedHead();
        doExecute();
        return;
    }
    if (code == 5) {
        QList<Request> queue;
        queue.swap(m_queue);
        for (const Request& r : qAsConst(queue))
            emit uploadFileError(UploadFileErrorCode, QString::fromUtf8(kUploadFailed),
                                 QStringLiteral("操作失败"), r.params);
        doExecute();
        return;
    }
    QPointer<VUploadFileFlow> self(this);
    const auto signedIn = [self] { return self && self->m_user && self->m_user->isLogined(); };
    checkRetry(code, signedIn, [self, code, error](bool retry) {
        if (!self)
            return;
        if (retry) {
            qDebug() << "VUploadFileFlow::onUploadFileError"
                     << QStringLiteral(" --> 尝试重新上传头像, 剩余次数:") << self->retriesLeft();
        } else {
            qDebug() << "VUploadFileFlow::onUploadFileError" << error;
            emit self->uploadFileError(code, QString::fromUtf8(kUploadFailed),
                                       QStringLiteral("网络异常"), self->headParams());
            self->dropFailedHead();
        }
        self->doExecute();
    });
}
