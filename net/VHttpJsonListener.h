#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>

#include "IHttpListener.h"

// Turns an HTTP outcome into a parsed reply envelope.
class VHttpJsonListener : public QObject, public IHttpListener
{
    Q_OBJECT
public:
    enum ErrorSource { NetworkSource = 0, ServerSource = 1 };
    enum { JsonFormatError = 2002 };

    explicit VHttpJsonListener(QObject* parent = nullptr);

    void onSuccess(QByteArray body) override;
    void onError(int code, QString error, QByteArray body) override;

    // The user text for a network failure code, or the given text.
    static QString networkErrorText(int code, const QString& fallback);

signals:
    void returnSuccess(QJsonObject data);
    void returnError(int errorSource, int code, QString error, QByteArray data);
};
