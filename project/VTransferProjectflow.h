#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "VRequestFlow.h"

struct VTransferProjectRequest
{
    QString projectId;
    QString destUserId;
    int transferResult = -1;  // the file step's answer; only logged
};

// Hands a project over to another user: the storage service moves the
// project's cloud files, then the project service makes the user super
// administrator. When that second step ends without success, the files are
// recovered for the project, once.
class VTransferProjectflow : public VQueuedRequestFlow<VTransferProjectRequest>
{
    Q_OBJECT
public:
    enum
    {
        TransferFilesErrorCode = 2086,
        ModifySuperAdminErrorCode = 2085
    };

    explicit VTransferProjectflow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* network);
    void execute(QString projectId, QString destUserId);

public slots:
    void onTransferProjectSuccess(QJsonObject json);
    void onTransferProjectError(int errorSource, int code, QString error, QByteArray data);
    void onModifyProjectSuperAdminSuccess(QJsonObject json);
    void onModifyProjectSuperAdminError(int errorSource, int code, QString error, QByteArray data);
    void onTransferProjectConnectedTimeout();
    void onModifyProjectSuperAdminConnectedTimeout();

signals:
    void transferProjectSuccess(QString projectId, QString destUserId);
    void transferProjectError(int code, QString error, QByteArray data);
    void modifyProjectSuperAdminSuccess(QString projectId, QString destUserId);
    void modifyProjectSuperAdminError(int code, QString error, QByteArray data,
                                      QString projectId = QString());

protected:
    void sendHead() override;
    void sendStep(int step) override;
    void reportFailure(int code, const QString& error, const QString& data, int receivedCode,
                       const QString& receivedError) override;
    void reportError(const VTransferProjectRequest& request, int code, const QString& error,
                     const QString& data) override;
    void handleCancelled() override;

private:
    enum
    {
        FileStep = 0,
        SuperAdminStep = 1
    };
    void recover(const QString& projectId);

    VHttpJsonListener m_superAdminListener;
    // The recovery's answer is not awaited.
    VHttpJsonListener m_recoverListener;
};
