#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VRequestFlow.h"

// Loads the provinces, the cities of a province or the districts of a city
// for the address pickers; each request's script function hears its outcome.
class VGetCitiesByConditionsFlow : public VRequestFlow
{
    Q_OBJECT
public:
    enum
    {
        GetCitiesErrorCode = 2095
    };

    explicit VGetCitiesByConditionsFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    // finished(code, text): (0, the reply's Data as JSON text) or the failure.
    void execute(int cityType, QString parentCode, QJSValue finished);
    int queueSize() const override;

    // "ItemType = <type>", and the codes under the parent when there is one;
    // empty when the parent code cannot be written as a literal or holds a
    // LIKE wildcard or escape.
    static QString conditions(int cityType, const QString& parentCode);

public slots:
    void onInnerGetCitiesByConditionsSuccess(QJsonObject json);
    void onInnerGetCitiesByConditionsError(int errorSource, int code, QString error,
                                           QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getCitiesByConditionsSuccess(int cityType, QString parentCode, QString data);
    void getCitiesByConditionsError(int code, QString error, QString data);

protected:
    void sendHead() override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void clearQueue() override;

private:
    struct Request
    {
        int cityType;
        QString parentCode;
        QJSValue finished;
    };
    static void call(QJSValue finished, int code, const QString& text);

    QList<Request> m_requests;
};
