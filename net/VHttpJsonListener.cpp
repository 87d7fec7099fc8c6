#include "VHttpJsonListener.h"

#include <QDebug>

#include "VUtils.h"

VHttpJsonListener::VHttpJsonListener(QObject* parent) : QObject(parent) {}

void VHttpJsonListener::onSuccess(QByteArray body)
{
    const QJsonObject envelope = VUtils::bytesToJsonObject(body);
    int code = 0;
    if (!VUtils::readCode(envelope, &code)) {
        qDebug() << "VHttpJsonListener::onSuccess" << " 网络成功, 服务器为空";
        emit returnError(ServerSource, JsonFormatError, QStringLiteral("JSON格式错误"), body);
        return;
    }
    if (code == 0) {
        emit returnSuccess(envelope);
        return;
    }
    qDebug() << "VHttpJsonListener::onSuccess" << " 网络成功, 服务器返回code != 0";
    emit returnError(ServerSource, code, envelope.value(QStringLiteral("Error")).toString(), body);
}

void VHttpJsonListener::onError(int code, QString error, QByteArray body)
{
    const QJsonObject envelope = VUtils::bytesToJsonObject(body);
    qDebug() << "Api调用失败" << code << error << envelope;
    int serverCode = 0;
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
