#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "VCloudBaseFlow.h"

class VCloudFile;
class VCloudStorage;

// Turns a request to download one cloud file into a signed download address,
// or finishes it at once when the local copy equals the server's.
class VPrepareDownloadFileListFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailedCode = 2065,
        RefusedCode = 2067,
        FormatCode = 2002
    };

    explicit VPrepareDownloadFileListFlow(QObject* parent = nullptr);

    void init(VCloudUser* user, VCloudAPIService* service);
    void execute(VCloudStorage* storage, VCloudFile* file, const QString& localDir, bool resume,
                 const QString& localHash, bool needOpen, bool forceUpdate);

signals:
    void prepareDownloadFileListSuccess(QUrl url, QString localPath, VCloudFile* file,
                                        QJsonObject json, bool needOpen);
    void prepareDownloadFileListError(int code, QString error, QByteArray data, VCloudFile* file);

public slots:
    void onPrepareDownloadFileListSuccess(QJsonObject json);
    void onPrepareDownloadFileListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct DownloadRequest : Record
    {
        QPointer<VCloudStorage> storage;
        QPointer<VCloudFile> file;
        QJsonObject entities;
        QString localDir;
        bool needOpen = false;
        bool forceUpdate = false;
        bool resume = false;
        QString localHash;
    };

    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;

private:
    void fail(VCloudFile* file, int code, const QString& error, const QString& data);
    void finishWithoutTransfer(const DownloadRequest& request, const QString& localPath,
                               const QString& linkPath);
    bool copyToLink(const QString& localPath, const QString& linkPath);

    QPointer<VCloudFile> m_sent;
};
