#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VCloudBaseFlow.h"
#include "VHttpJsonListener.h"

class VCloudFile;
class VCloudFolder;
class VCloudStorage;
class VUpdateFilePreviewFlow;

// Asks the server where and under which signature one local file may be
// uploaded into a cloud folder (after a write-right check in folders shared
// by others), updates the file (and a folder the server made on the fly),
// makes the preview thumbnail and hands everything to the upload manager.
// Every failure first lets the facade count the upload as ended.
class VPrepareUploadFileListFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailedCode = 2064,
        RefusedCode = 2066,
        FormatCode = 2002,
        ConflictCode = 5
    };

    explicit VPrepareUploadFileListFlow(QObject* parent = nullptr);

    void init(VCloudUser* user, VCloudAPIService* service,
              VUpdateFilePreviewFlow* previewFlow = nullptr);
    void execute(VCloudStorage* storage, VCloudFolder* folder, VCloudFile* file,
                 const QString& localFilePath, bool isNew, bool forceUpdate);

    // Where thumbnails are made: a private folder per user (default under
    // the cache location).
    void setThumbnailRoot(const QString& root) { m_thumbnailRoot = root; }
    // A thumbnail of the image in a fresh folder under the thumbnail root; empty on failure.
    QString makeThumbnail(const QString& localFilePath) const;

signals:
    void prepareUploadFileListSuccess(VCloudFile* file, QString bucket, QString remoteFilePath,
                                      QByteArray sign, QString localFilePath, QString previewPath,
                                      QByteArray previewSign);
    void prepareUploadFileListError(int code, QString error, QByteArray data);
    void reduceUploadPrepareSize(VCloudFile* file);
    void prepareUploadCancel(int code, QString error, VCloudFile* file);
    // The folder's listing is to be read again (forced or not).
    void refreshFolder(VCloudFolder* folder, bool forceRefresh);

public slots:
    void onGetFolderShareModeSuccess(QJsonObject json);
    void onPrepareUploadFileListSuccess(QJsonObject json);
    void onPrepareUploadFileListError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct UploadRequest : Record
    {
        QPointer<VCloudStorage> storage;
        QPointer<VCloudFolder> folder;
        QPointer<VCloudFile> file;
        QJsonObject entities;
        QString localFilePath;
        qint64 fileSize = 0;
        bool isNew = false;
    };

    void sendRecord(Record& record) override;
    void sendStep(int step) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
    void recordFailed(Record& record, int code, const QString& error, const QString& data) override;
    void handleCancelled() override;

private:
    // A record that ends without success; source as VHttpJsonListener's.
    void failRecord(UploadRequest& request, int source, int code, const QString& error,
                    const QString& data);

    VHttpJsonListener m_prepareListener;
    VUpdateFilePreviewFlow* m_previewFlow = nullptr;
    QString m_thumbnailRoot;
};
