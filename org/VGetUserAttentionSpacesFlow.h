#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VGetUserAttentionSpacesRequest
{
    QString conditions;
    // The source type in flight (1, then 2); 0 while queued.
    int sourceType = 0;
    // Set by the first answer: the next send asks for source type 2.
    bool secondPending = false;
    // The rows of source type 1.
    QJsonArray rows;
};

// Loads the spaces the user follows: source type 1, then 2, for the same
// head, reported as one list (the rows of 2 before those of 1). Any send
// that is not the second request, a retry included, starts again at 1.
class VGetUserAttentionSpacesFlow : public VQueuedRequestFlow<VGetUserAttentionSpacesRequest>
{
    Q_OBJECT
public:
    using Request = VGetUserAttentionSpacesRequest;

    explicit VGetUserAttentionSpacesFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString conditions);

    void onInnerGetUserAttentionSpacesSuccess(QJsonObject json);
    void onInnerGetUserAttentionSpacesError(int errorSource, int code, QString error,
                                            QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getUserAttentionSpacesSuccess(QJsonObject json);
    void getUserAttentionSpacesError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
