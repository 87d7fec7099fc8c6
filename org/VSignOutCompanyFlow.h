/*
 * Declares the flow by which a user leaves companies, where an entry can lose its company object
 * while it waits and is then judged by whether it was already sent.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VRequestFlow.h"

class VCompanyInfo;

struct VSignOutCompanyRequest
{
    QPointer<VCompanyInfo> target;
    // Copied when queued, so sending does not touch the company object.
    QString companyId;
    // Once sent, a failure is reported even when the company is gone.
    bool sent = false;
};

// The signed-in user leaves one company.
class VSignOutCompanyFlow : public VQueuedRequestFlow<VSignOutCompanyRequest>
{
    Q_OBJECT
public:
    using Request = VSignOutCompanyRequest;
    enum
    {
        // Handed to the base in init as this flow's failure code.
        FailureCode = 2052
    };

    explicit VSignOutCompanyFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);

public slots:
    void execute(VCompanyInfo* company);

    void onInnerSignOutCompanySuccess(QJsonObject json);
    void onInnerSignOutCompanyError(int errorSource, int code, QString error, QByteArray data);
    void onInnerConnectionTimeout();

signals:
    void signOutCompanySuccess(VCompanyInfo* company);
    void signOutCompanyError(int code, QString error, QString data);

protected:
    void sendHead() override;
    // Stays false once the entry is sent, even if the company is destroyed later.
    bool headGone() const override;
    void reportError(const Request& request, int code, const QString& error,
                     const QString& data) override;
};
