#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "ProjectSupplyService": Supply records of a project.
class VProjectSupplyService : public VBaseService
{
    Q_OBJECT
public:
    explicit VProjectSupplyService(QObject* parent = nullptr);

    QJsonObject updateProjectSupply(const QString& token, const QString& userId,
                                    const QString& projectId, const QJsonObject& row,
                                    IHttpListener* listener);
};
