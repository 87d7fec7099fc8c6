/*
 * Declares a queued request flow whose request is just a QString, so the queue needs no request
 * struct of its own. A reply is not taken apart here: its receivers get the JSON as it came.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

// Fetches the desktop-share applications for a condition text and hands on
// the whole reply.
class VGetMessageApplyFlow : public VQueuedRequestFlow<QString>
{
    Q_OBJECT
public:
    explicit VGetMessageApplyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(QString conditions);

    void onGetMessageApplySuccess(QJsonObject json);
    void onGetMessageApplyError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getMessageApplySuccess(QJsonObject json);
    // Does not name the condition text, so a caller with several requests queued cannot tell from
    // the signal which one failed.
    void getMessageApplyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportError(const QString& conditions, int code, const QString& error,
                     const QString& data) override;
};
