#pragma once

#include <QByteArray>
#include <QString>

// Receives the outcome of one HTTP exchange.
class IHttpListener
{
public:
    virtual ~IHttpListener() = default;
    virtual void onSuccess(QByteArray body) = 0;
    virtual void onError(int code, QString error, QByteArray body) = 0;
};
