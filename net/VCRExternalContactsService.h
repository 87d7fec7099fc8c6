#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "CRExternalContactsService": External contacts of a company.
class VCRExternalContactsService : public VBaseService
{
    Q_OBJECT
public:
    explicit VCRExternalContactsService(QObject* parent = nullptr);

    QJsonObject getExternalContacts(const QString& token, const QString& userId,
                                    const QString& companyId, const QString& conditions,
                                    IHttpListener* listener);
};
