/*
 * Declares a queued flow whose entries are VDefinedDictionaryRequest values: execute takes the
 * company id, the source type and the script callback, and three slots receive the success, the
 * error or the time-out. The protected overrides supply the steps that depend on the request,
 * namely sending it, judging whether it is still wanted and reporting its end.
 */
#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VDefinedDictionaryRequest.h"
#include "VRequestFlow.h"

// Reads one list of a company's own dictionary ("dd.SourceType = <type>").
// finished hears (0, the reply's "Data" as JSON text) or (-1, a failure
// text), exactly once.
class VGetDefinedDictionaryByConditionsFlow : public VQueuedRequestFlow<VDefinedDictionaryRequest>
{
    Q_OBJECT
public:
    enum
    {
        // Differs from the codes the other flows here define (2019, 2048, 2136, 2144, 2145), so
        // this constant identifies the failed load.
        GetDefinedDictionaryErrorCode = 2155
    };

    explicit VGetDefinedDictionaryByConditionsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString companyId, int sourceType, QJSValue finished);

public slots:
    void onInnerGetDefinedDictionaryByConditionsSuccess(QJsonObject json);
    void onInnerGetDefinedDictionaryByConditionsError(int errorSource, int code, QString error,
                                                      QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getDefinedDictionaryByConditionsSuccess(QString companyId, QJsonObject json);
    void getDefinedDictionaryByConditionsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    // Const, so it can only judge the head entry and not remove it.
    bool headGone() const override;
    void reportError(const VDefinedDictionaryRequest& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const VDefinedDictionaryRequest& request) override;
};
