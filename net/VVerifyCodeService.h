#pragma once

#include <QJsonObject>
#include <QString>

#include "VBaseService.h"

class IHttpListener;

// "VerifyCodeService": Verification codes sent to a mobile number.
class VVerifyCodeService : public VBaseService
{
    Q_OBJECT
public:
    explicit VVerifyCodeService(QObject* parent = nullptr);

    int checkVerifyCode(const QString& mobilePhone, const QString& areaCode, int codeType,
                        const QString& verifyCode, IHttpListener* listener);
    QJsonObject getVerifyCode(const QString& mobilePhone, const QString& areaCode, int codeType,
                              IHttpListener* listener);
};
