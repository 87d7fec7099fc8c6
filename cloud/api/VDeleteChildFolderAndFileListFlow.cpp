#include "VDeleteChildFolderAndFileListFlow.h"

#include <QDebug>

#include "VCloudAPIService.h"
#include "VCloudFolder.h"
#include "VRedaction.h"
#include "VUtils.h"

struct VDeleteChildFolderAndFileListFlow::Request : VCloudBaseFlow::Record
{
    QJsonObject entities;

    VCloudFolder* folder() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
};

VDeleteChildFolderAndFileListFlow::Request& VDeleteChildFolderAndFileListFlow::request(
    Record& record)
{
    return static_cast<Request&>(record);
}

void VDeleteChildFolderAndFileListFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(
        user, service,
        {"VDeleteChildFolderAndFileListFlow", "onDeleteChildListSuccess", "onDeleteChildListError",
         FailureCode, "删除子项失败", "删除子项超时", "删除子项失败", " --> 重试中, 剩余次数:"},
        SLOT(onDeleteChildListSuccess(QJsonObject)),
        SLOT(onDeleteChildListError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VDeleteChildFolderAndFileListFlow::execute(VCloudFolder* folder, QJsonObject entities)
{
    if (!folder || entities.isEmpty())
        return;
    auto record = std::make_shared<Request>();
    record->targets << folder;
    record->entities = entities;
    enqueue(record);
}

VCloudFolder* VDeleteChildFolderAndFileListFlow::rightFolder(Record& record)
{
    return request(record).folder();
}

void VDeleteChildFolderAndFileListFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    Q_UNUSED(record)
    api->getFolderShareMode(folder->storageId(), folder->sourceId(), folder->id(), QString(),
                            &m_listener);
}

void VDeleteChildFolderAndFileListFlow::sendOperation(Record& record)
{
    VCloudFolder* folder = request(record).folder();
    api->deleteChildFolderAndFileList(folder->storageId(), folder->id(), request(record).entities,
                                      &listener);
}

QString VDeleteChildFolderAndFileListFlow::refusalText(int mode) const
{
    Q_UNUSED(mode)
    return QStringLiteral("您没有删除子项的权限，请联系项目管理员开通。");
}

const char* VDeleteChildFolderAndFileListFlow::refusalLog() const
{
    return "没有删除子项的权限!";
}

void VDeleteChildFolderAndFileListFlow::onDeleteChildListSuccess(QJsonObject json)
{
    if (!takeOperationReply(json))
        return;
    qDebug() << "VDeleteChildFolderAndFileListFlow::onDeleteChildListSuccess"
             << VRedaction::summary(VUtils::toJsonBytes(json));
    takeHead();
    emit deleteChildFolderAndFileListSuccess(json.value(QLatin1String("Data")).toObject());
    doExecute();
}

void VDeleteChildFolderAndFileListFlow::recordFailed(Record& record, int code, const QString& error,
                                                     const QString& data)
{
    Q_UNUSED(record)
    emit deleteChildFolderAndFileListError(code, error, data.toUtf8());
}

void VDeleteChildFolderAndFileListFlow::onDeleteChildListError(int errorSource, int code,
                                                               QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteChildFolderAndFileListFlow::onConnectionTimeout()
{
    handleTimeout();
}
