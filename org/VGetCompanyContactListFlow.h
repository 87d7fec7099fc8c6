#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VCompanyInfo;

struct VGetCompanyContactListRequest
{
    QPointer<VCompanyInfo> target;
    QString companyId;
};

// Loads a company's external contacts into its contact list, in place.
class VGetCompanyContactListFlow : public VQueuedRequestFlow<VGetCompanyContactListRequest>
{
    Q_OBJECT
public:
    using Request = VGetCompanyContactListRequest;

    explicit VGetCompanyContactListFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VCompanyInfo* company);

    void onInnerGetCompanyContactListSuccess(QJsonObject json);
    void onInnerGetCompanyContactListError(int errorSource, int code, QString error,
                                           QByteArray data);
    void onInnerConnectionTimeOut();

signals:
    void getCompanyContactListSuccess(VCompanyInfo* company);
    void getCompanyContactListError(int code, QString error, QString data, QString companyId);

protected:
    void sendHead() override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
