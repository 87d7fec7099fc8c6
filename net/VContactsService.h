#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ContactsService": The friend list.
class VContactsService : public VBaseService
{
    Q_OBJECT
public:
    explicit VContactsService(QObject* parent = nullptr);

    QJsonObject getContacts(const QString& token, const QString& userId, const QString& conditions,
                            IHttpListener* listener);
    QJsonObject modifyContact(const QString& token, const QString& userId, const QJsonObject& row,
                              IHttpListener* listener);
    QJsonObject removeContact(const QString& token, const QString& userId, const QString& contactId,
                              IHttpListener* listener);
};
