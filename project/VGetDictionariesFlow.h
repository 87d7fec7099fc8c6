#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "VRequestFlow.h"

class VDictionary;

// Loads the data dictionary into the application's VDictionary; one reply
// answers every load waiting for it.
class VGetDictionariesFlow : public VRequestFlow
{
    Q_OBJECT
public:
    explicit VGetDictionariesFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network, VDictionary* dictionary);
    int queueSize() const override;

    // The conditions of every load.
    static QString conditions();

public slots:
    void execute();

    void onInnerGetDictionariesSuccess(QJsonObject json);
    void onInnerGetDictionariesError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getDictionariesSuccess();
    void getDictionariesError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;

private:
    VDictionary* m_dictionary = nullptr;
    // Ids of the users who asked; they only count the waiting loads.
    QStringList m_requests;
};
