#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "DataStateService": Data states of records.
class VDataStateService : public VBaseService
{
    Q_OBJECT
public:
    explicit VDataStateService(QObject* parent = nullptr);

    QJsonObject createDataState(const QString& token, const QString& userId, int sourceType,
                                const QJsonObject& entities, IHttpListener* listener);
    QJsonObject getDataStateList(const QString& token, const QString& userId,
                                 const QString& conditions, IHttpListener* listener);
    QJsonObject modifyDataState(const QString& token, const QString& userId, int sourceType,
                                const QString& sourceId, IHttpListener* listener);
    QJsonObject getMyProjectUnReadDataState(const QString& token, const QString& userId,
                                            IHttpListener* listener);
};
