#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "VRequestFlow.h"

// Resolves instant-messaging user ids into user records: single ids one by
// one first, then every batch id in one request.
class VGetPeerListFlow : public VRequestFlow
{
    Q_OBJECT
public:
    enum QueryType
    {
        BatchQuery = 1,
        SingleQuery = 2
    };

    explicit VGetPeerListFlow(QObject* parent = nullptr);

    void init(VNetworkDBService* service);
    int queueSize() const override;

    // The batch condition; empty when an id cannot be written as a literal.
    static QString batchConditions(const QStringList& ids);

public slots:
    void execute(QString txUserId, bool single);
    // Several ids in one batch request.
    void executeBatch(QStringList txUserIds);

    void onInnerGetPeerListSuccess(QJsonObject json);
    void onInnerGetPeerListError(int errorSource, int code, QString error, QByteArray data);
    void onInnerGetPeerListTimeOut();

signals:
    // finished: nothing was queued any more when the answer came.
    void getPeerListSuccess(int queryType, QStringList idList, QJsonObject json, bool finished);
    void getPeerListError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;
    void dropHead() override;

private:
    int m_queryType = BatchQuery;
    QStringList m_currentIds;
    QStringList m_batchIds;
    QStringList m_singleIds;
};
