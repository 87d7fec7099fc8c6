#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "PJSysConstructionNodeLibService": Construction-node libraries.
class VPJSysConstructionNodeLibService : public VBaseService
{
    Q_OBJECT
public:
    explicit VPJSysConstructionNodeLibService(QObject* parent = nullptr);

    QJsonObject getSysConstructionNodeLibByCondition(const QString& token, const QString& userId,
                                                     const QJsonObject& condition,
                                                     IHttpListener* listener);
};
