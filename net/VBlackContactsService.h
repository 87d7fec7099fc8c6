#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "BlackContactsService": The black list.
class VBlackContactsService : public VBaseService
{
    Q_OBJECT
public:
    explicit VBlackContactsService(QObject* parent = nullptr);

    QJsonObject addBlackContact(const QString& token, const QString& userId, const QJsonObject& row,
                                IHttpListener* listener);
    QJsonObject getBlackContacts(const QString& token, const QString& userId,
                                 const QString& conditions, IHttpListener* listener);
    QJsonObject removeBlackContact(const QString& token, const QString& userId,
                                   const QString& blackUserId, IHttpListener* listener);
};
