#include "VCopyChildToFlow.h"

#include <QDebug>

#include "VCloudAPIService.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"

struct VCopyChildToFlow::Request : VCloudBaseFlow::Record
{
    QString parentId;
    QString newParentId;
    QJsonObject entities;

    VCloudStorage* sourceStorage() const
    {
        return static_cast<VCloudStorage*>(targets.at(0).data());
    }
    VCloudStorage* targetStorage() const
    {
        return static_cast<VCloudStorage*>(targets.at(1).data());
    }
    VCloudFolder* target() const
    {
        return qobject_cast<VCloudFolder*>(targetStorage()->getItem(newParentId));
    }
    bool sourceKnown() const { return sourceStorage()->getItem(parentId) != nullptr; }
};

VCopyChildToFlow::Request& VCopyChildToFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

namespace {

const int ProjectTopType = 21;
}  // namespace

void VCopyChildToFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VCopyChildToFlow", "onCopyChildToSuccess", "onCopyChildToError", FailureCode,
               "复制文件失败", "复制文件超时", "复制文件失败", " --> 重试中, 剩余次数:"},
              SLOT(onCopyChildToSuccess(QJsonObject)),
              SLOT(onCopyChildToError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VCopyChildToFlow::execute(VCloudStorage* sourceStorage, VCloudStorage* targetStorage,
                               QString parentId, QString newParentId, QJsonObject entities)
{
    if (parentId.isEmpty() || newParentId.isEmpty() || entities.isEmpty()) {
        qDebug() << "VCopyChildToFlow::execute"
                 << "parentId.isEmpty() || newParentId.isEmpty() || entities.isEmpty()";
        return;
    }
    auto record = std::make_shared<Request>();
    record->targets << sourceStorage << targetStorage;
    record->parentId = parentId;
    record->newParentId = newParentId;
    record->entities = entities;
    enqueue(record);
}

bool VCopyChildToFlow::stillWanted(Record& record)
{
    return request(record).target() && request(record).sourceKnown();
}

VCloudFolder* VCopyChildToFlow::rightFolder(Record& record)
{
    return request(record).target();
}

void VCopyChildToFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    Q_UNUSED(record)
    api->getFolderShareMode(folder->storageId(), folder->sourceId(), folder->id(), QString(),
                            &m_listener);
}

void VCopyChildToFlow::sendOperation(Record& record)
{
    Request& r = request(record);
    VCloudFolder* target = r.targetStorage()->getFolder(r.newParentId);
    if (!target || !r.sourceStorage()->getFolder(r.parentId)) {
        fail(FailureCode, QStringLiteral("请求数据为空"));
        return;
    }
    if (target->folderType() != ProjectTopType) {
        api->copyChildTo(target->storageId(), target->id(), r.entities, &listener);
        return;
    }
    // Only the owner of a project folder copies into it; anybody else is told. A folder
    // whose creator is not known yet (a project just made here) is left to the server.
    if (!cloudUser ||
        (!target->createPersonId().isEmpty() && target->createPersonId() != cloudUser->id())) {
        fail(FailureCode, QStringLiteral("目标目录没有写入的权限"));
        return;
    }
    api->copyChildToProject(target->storageId(), target->sourceId(), r.entities, &listener);
}

void VCopyChildToFlow::refuse(Record& record, VCloudFolder* checked, int mode)
{
    // No refresh after a refused copy.
    Q_UNUSED(record)
    Q_UNUSED(checked)
    fail(FailureCode, refusalText(mode));
}

QString VCopyChildToFlow::refusalText(int mode) const
{
    Q_UNUSED(mode)
    return QStringLiteral("目标目录没有写入的权限");
}

const char* VCopyChildToFlow::refusalLog() const
{
    return "目录无权限添加文件!";
}

void VCopyChildToFlow::onCopyChildToSuccess(QJsonObject json)
{
    // The copy is made: its answer counts even when the target has left the tree.
    if (!takeStepReply(json, true))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    refresh(r.targetStorage()->getFolder(r.newParentId));
    emit copyChildToSuccess(r.newParentId);
    doExecute();
}

void VCopyChildToFlow::recordFailed(Record& record, int code, const QString& error,
                                    const QString& data)
{
    Q_UNUSED(record)
    emit copyChildToError(code, error, data.toUtf8());
}

void VCopyChildToFlow::onCopyChildToError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCopyChildToFlow::onConnectionTimeout()
{
    handleTimeout();
}
