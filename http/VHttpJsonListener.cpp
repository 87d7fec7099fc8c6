/*
 * Turns the outcome of a request into one signal: returnSuccess with the parsed envelope, or
 * returnError with the source of the failure. A posted request leaves its manager and tag here;
 * takeReply compares that tag with the one on the answer before anything is emitted. Both answer
 * paths read the envelope's code, so an error the server names itself goes before the network
 * code. Late answers are emitted too, so a receiver has to ask isCurrentReply in its slot.
 */
#include "VHttpJsonListener.h"

#include <QDebug>

#include "VHttpRequestManager.h"
#include "VNetworkJson.h"
#include "VRedaction.h"
#include "VUtils.h"

VHttpJsonListener::VHttpJsonListener(QObject* parent) : QObject(parent) {}

void VHttpJsonListener::onRequestPosted(VHttpRequestManager* manager, quint64 tag)
{
    m_requestManager = manager;
    m_requestTag = tag;
}

void VHttpJsonListener::onRequestStarted(quint64 tag)
{
    if (tag != 0 && tag == m_requestTag)
        emit requestStarted();
}

quint64 VHttpJsonListener::requestTag() const { return m_requestTag; }
bool VHttpJsonListener::isCurrentReply() const { return m_currentReply; }

void VHttpJsonListener::takeReply(quint64 tag)
{
    // Tag 0 is an answer given without a request (the sign-in guard); it
    // belongs to the call being made.
    m_currentReply = tag == 0 || tag == m_requestTag;
    // Cleared before any signal goes out, so a slot that posts the next request keeps the new tag.
    // With 7 stored, an answer tagged 5 is late and leaves 7 in place.
    if (m_currentReply && tag != 0) {
        m_requestTag = 0;
        m_requestManager = nullptr;
    }
}

bool VHttpJsonListener::abortRequest()
{
    // Both fields are emptied before the call, so an answer delivered during abort already counts
    // as late. Without a request in flight the manager is null and the result is false.
    const quint64 tag = m_requestTag;
    QPointer<VHttpRequestManager> manager = m_requestManager;
    m_requestTag = 0;
    m_requestManager = nullptr;
    return manager && manager->abort(tag);
}

void VHttpJsonListener::onSuccess(QByteArray body) { onTaggedSuccess(0, body); }

void VHttpJsonListener::onError(int code, QString error, QByteArray body)
{
    onTaggedError(0, code, error, body);
}

void VHttpJsonListener::onTaggedSuccess(quint64 tag, QByteArray body)
{
    takeReply(tag);
    VNetworkJson::Result parsed = VNetworkJson::Ok;
    const QJsonObject envelope = VNetworkJson::parseObject(body, &parsed);
    int code = 0;
    if (!VUtils::readCode(envelope, &code)) {
        qDebug() << "VHttpJsonListener::onSuccess"
                 << " 网络成功, 服务器为空" << parsed;
        // Text that parsed but holds no readable code is reported as Invalid, since Ok would name
        // no reason.
        emit returnError(
            ServerSource, JsonFormatError,
            VNetworkJson::refusalText(parsed == VNetworkJson::Ok ? VNetworkJson::Invalid : parsed),
            body);
        return;
    }
    if (code == 0) {
        // The text is not needed once parsed; a large answer is not held twice.
        body = QByteArray();
        emit returnSuccess(envelope);
        return;
    }
    qDebug() << "VHttpJsonListener::onSuccess" << " 网络成功, 服务器返回code != 0";
    emit returnError(ServerSource, code, envelope.value(QStringLiteral("Error")).toString(), body);
}

void VHttpJsonListener::onTaggedError(quint64 tag, int code, QString error, QByteArray body)
{
    takeReply(tag);
    const QJsonObject envelope = VUtils::bytesToJsonObject(body);
    qDebug() << "Api调用失败" << code << error << VRedaction::summary(body);
    int serverCode = 0;
    // A code of 0 in a failed answer says nothing about the failure, so the network code is used
    // then.
    if (VUtils::readCode(envelope, &serverCode) && serverCode != 0) {
        emit returnError(ServerSource, serverCode,
                         envelope.value(QStringLiteral("Error")).toString(), body);
        return;
    }
    emit returnError(NetworkSource, code, networkErrorText(code, error), body);
}

QString VHttpJsonListener::networkErrorText(int code, const QString& fallback)
{
    switch (code) {
    case 1:
        return QStringLiteral("服务器暂时无法响应请求信息,请稍候再试");
    case 2:
        return QStringLiteral("服务器暂时已关闭");
    case 3:
    case 403:
    case 499:
        return QStringLiteral("连接服务器失败,请您检查网络情况或稍候再试");
    case 4:
        return QStringLiteral("网络连接超时");
    case 6:
        return QStringLiteral("安全连接失败,服务器的证书未通过验证");
    case 399:
        // An answer the transport refused: too large, cut off, or not readable.
        return QStringLiteral("服务器的应答无法读取,请稍候再试");
    case 99:
        return QStringLiteral("您的网络连接发生过故障，请检查后再重试下");
    case 201:
        return QStringLiteral("服务器拒绝连接");
    case 202:
        return QStringLiteral("服务器因权限问题,暂时无法访问");
    case 203:
        return QStringLiteral("服务器找不到指定的访问路径");
    default:
        return fallback;
    }
}
