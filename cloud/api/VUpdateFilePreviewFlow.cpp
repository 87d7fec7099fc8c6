#include "VUpdateFilePreviewFlow.h"

#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VHttpJsonListener.h"
#include "VUtils.h"

VUpdateFilePreviewFlow::VUpdateFilePreviewFlow(QObject* parent) : VCloudBaseFlow(parent)
{
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
}

void VUpdateFilePreviewFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    Texts texts{"VUpdateFilePreviewFlow",   "onUpdateFilePreviewSuccess",
                "onUpdateFilePreviewError", FailedCode,
                "上传文件到服务器失败",     "上传文件到服务器超时",
                "上传文件到服务器失败",     ""};
    setup(user, service, texts, SLOT(onUpdateFilePreviewSuccess(QJsonObject)),
          SLOT(onUpdateFilePreviewError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
    setRetryEnabled(false);
}

void VUpdateFilePreviewFlow::execute(VCloudFile* file, int operationType,
                                     const QString& previewPath)
{
    if (!file)
        return;
    auto record = std::make_shared<PreviewRequest>();
    record->targets << file;
    record->file = file;
    record->operationType = operationType;
    record->previewPath = previewPath;
    enqueue(record);
}

bool VUpdateFilePreviewFlow::isVersionConflict(const QByteArray& data)
{
    const QJsonObject reply = VUtils::bytesToJsonObject(data);
    const QJsonArray rows =
        reply.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    return !rows.isEmpty() && rows.first().toObject().value(QLatin1String("Result")).toInt() == 5;
}

void VUpdateFilePreviewFlow::sendRecord(Record& record)
{
    auto& r = static_cast<PreviewRequest&>(record);
    VCloudFolder* parent = r.file->parentFolder();
    api->updateFilePreview(parent ? parent->storageId() : QString(), r.file->id(), r.operationType,
                           r.file->ext(), &m_listener);
}

void VUpdateFilePreviewFlow::onUpdateFilePreviewSuccess(QJsonObject json)
{
    if (VUtils::isSuccess(json)) {
        handleSuccess(json);
        return;
    }
    if (takeReply(json))
        failNow(VHttpJsonListener::ServerSource, FormatCode, QStringLiteral("JSON格式错误"),
                VUtils::toJsonBytes(json));
}

void VUpdateFilePreviewFlow::onUpdateFilePreviewError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VUpdateFilePreviewFlow::onConnectionTimeout()
{
    handleTimeout();
}

void VUpdateFilePreviewFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    auto& r = static_cast<PreviewRequest&>(record);
    VCloudFile* file = r.file;
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    file->updateInfo(data);
    if (VCloudFolder* parent = file->parentFolder()) {
        parent->setLastModifyDate(
            VUtils::jsonToDateTime(data.value(QLatin1String("LastModifyDate")).toString()));
        parent->setLastModifyPersonId(data.value(QLatin1String("LastModifyPersonId")).toString());
    }
    const QByteArray previewSign =
        data.contains(QLatin1String("PreviewSign"))
            ? data.value(QLatin1String("PreviewSign")).toString().toUtf8()
            : QByteArray();
    emit updateFilePreviewSuccess(file, r.operationType, r.previewPath, previewSign);
}

void VUpdateFilePreviewFlow::reportError(int code, const QString& error, const QString& data)
{
    // A version conflict is dropped quietly.
    if (code == 6 && failureSource() == VHttpJsonListener::ServerSource &&
        isVersionConflict(data.toUtf8()))
        return;
    emit updateFilePreviewError(code, error, data.toUtf8());
}
