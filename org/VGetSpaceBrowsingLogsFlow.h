#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetSpaceBrowsingLogsRequest
{
    QString spaceId;
    QString conditions;
    QString userConditions;
    QJSValue callback;
};

// Reads a space's browsing log for a script callback, called once per
// request: (0, "Data" with "MD5", the digest of the whole reply) or the
// code and error text received (5 when a cancellation drops it).
class VGetSpaceBrowsingLogsFlow : public VQueuedRequestFlow<VGetSpaceBrowsingLogsRequest>
{
    Q_OBJECT
public:
    using Request = VGetSpaceBrowsingLogsRequest;

    explicit VGetSpaceBrowsingLogsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

    // Lower-case hexadecimal MD5 of the reply written as compact JSON.
    static QString replyDigest(const QJsonObject& reply);

public slots:
    // The two condition texts come from the caller and go out unchanged.
    void execute(QString spaceId, QString conditions, QString userConditions, QJSValue callback);

    void onInnerGetSpaceBrowsingLogsSuccess(QJsonObject json);
    void onInnerGetSpaceBrowsingLogsError(int errorSource, int code, QString error,
                                          QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getSpaceBrowsingLogsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
    void reportCancelled(const Request& request) override;

private:
    QString m_cancelText;
};
