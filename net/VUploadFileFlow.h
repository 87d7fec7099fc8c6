#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "VBaseFlow.h"
#include "VHttpJsonListener.h"

class VNetworkDBService;
class VTolVaneUser;

// Queues file uploads to the face-image (1) or project-file (2) endpoint and
// reports each result with the caller's own parameters.
class VUploadFileFlow : public VBaseFlow
{
    Q_OBJECT
public:
    enum State
    {
        NotInitialised = 0,
        Idle = 1,
        Running = 2
    };
    enum
    {
        UploadFileErrorCode = 2044
    };

    explicit VUploadFileFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VNetworkDBService* service);
    void execute(QString filePath, QByteArray fileParams, int targetServer, QJsonObject params);
    int state() const;
    int queueSize() const;

signals:
    void uploadFileSuccess(QString filePath, QJsonObject json, int targetServer,
                           QJsonObject params);
    void uploadFileError(int code, QString error, QString data, QJsonObject params = QJsonObject());

public slots:
    void onUploadFileSuccess(QJsonObject json);
    void onUploadFileError(int errorSource, int code, QString error, QByteArray data);

private:
    struct Request
    {
        QString filePath;
        QByteArray fileParams;
        int targetServer;
        QJsonObject params;
    };

    void doExecute();
    QJsonObject headParams() const;
    // Removes the head after a reported failure; a face image's pending path goes with it.
    void dropFailedHead();

    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
    int m_state = NotInitialised;
    QList<Request> m_queue;
    VHttpJsonListener m_listener;
};
