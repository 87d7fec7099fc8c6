/*
 * Declares a queue of dictionary additions whose requests are answered through a callback and
 * announced through signals, so the caller and other listeners can both follow the result.
 */
#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VDefinedDictionaryRequest.h"
#include "VRequestFlow.h"

// Adds an entry to a company's own dictionary. finished hears (0, the
// reply's "Data" as JSON text) or (-1, a failure text), exactly once.
class VCreateDefinedDictionaryFlow : public VQueuedRequestFlow<VDefinedDictionaryRequest>
{
    Q_OBJECT
public:
    enum
    {
        // Used in the texts that init passes to setup.
        CreateDefinedDictionaryErrorCode = 2154
    };

    explicit VCreateDefinedDictionaryFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // An empty companyId makes headGone true once the request reaches the head.
    void execute(QString companyId, QJsonObject row, QJSValue finished);

public slots:
    void onInnerCreateDefinedDictionarySuccess(QJsonObject json);
    void onInnerCreateDefinedDictionaryError(int errorSource, int code, QString error,
                                             QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    // companyId comes from the request, so listeners can tell whose dictionary grew; json is the
    // complete reply.
    void createDefinedDictionarySuccess(QString companyId, QJsonObject json);
    // error may differ from the text the callback hears, which is fixed except for transport
    // failures.
    void createDefinedDictionaryError(int code, QString error, QString data);

protected:
    void sendHead() override;
    bool headGone() const override;
    void reportError(const VDefinedDictionaryRequest& request, int code, const QString& error,
                     const QString& data) override;
    // Answers the callback without a signal.
    void reportCancelled(const VDefinedDictionaryRequest& request) override;
};
