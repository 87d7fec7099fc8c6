#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "VCloudBaseFlow.h"

class VCloudFile;

// Tells the server that a cloud file has a new preview (operation type 1,
// answered with the signature for its upload) or none (0).
class VUpdateFilePreviewFlow : public VCloudBaseFlow
{
    Q_OBJECT
public:
    enum
    {
        FailedCode = 2064,
        FormatCode = 2002
    };

    explicit VUpdateFilePreviewFlow(QObject* parent = nullptr);

    void init(VCloudUser* user, VCloudAPIService* service);
    void execute(VCloudFile* file, int operationType, const QString& previewPath);

    // A server failure's data naming a version conflict (first row's Result 5).
    static bool isVersionConflict(const QByteArray& data);

signals:
    void updateFilePreviewSuccess(VCloudFile* file, int operationType, QString previewPath,
                                  QByteArray previewSign);
    void updateFilePreviewError(int code, QString error, QByteArray data);

public slots:
    void onUpdateFilePreviewSuccess(QJsonObject json);
    void onUpdateFilePreviewError(int errorSource, int code, QString error, QByteArray data);
    void onConnectionTimeout();

protected:
    struct PreviewRequest : Record
    {
        QPointer<VCloudFile> file;
        int operationType = 0;
        QString previewPath;
    };

    void sendRecord(Record& record) override;
    void reportSuccess(Record& record, const QJsonObject& json) override;
    void reportError(int code, const QString& error, const QString& data) override;
};
