#include "VMoveChildListFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

#include <utility>

struct VMoveChildListFlow::Request : VCloudBaseFlow::Record
{
    enum
    {
        CheckSource = 0,
        CheckTarget = 1,
        Move = 2
    };
    int phase = CheckSource;
    QJsonObject entities;
    std::function<void(bool)> settled;

    void settle(bool moved)
    {
        if (settled)
            std::exchange(settled, nullptr)(moved);
    }

    VCloudFolder* parent() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
    VCloudFolder* newParent() const { return static_cast<VCloudFolder*>(targets.at(1).data()); }
};

VMoveChildListFlow::Request& VMoveChildListFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VMoveChildListFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VMoveChildListFlow", "onMoveChildListSuccess", "onMoveChildListError", FailureCode,
               "移动文件失败", "移动文件超时", "移动文件失败", " --> 重试中, 剩余次数:"},
              SLOT(onMoveChildListSuccess(QJsonObject)),
              SLOT(onMoveChildListError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeout()));
}

void VMoveChildListFlow::execute(VCloudFolder* parent, VCloudFolder* newParent,
                                 QJsonObject entities, std::function<void(bool)> settled)
{
    if (!parent || !newParent || entities.isEmpty()) {
        if (settled)
            settled(false);
        return;
    }
    auto record = std::make_shared<Request>();
    record->targets << parent << newParent;
    record->entities = entities;
    record->settled = std::move(settled);
    enqueue(record);
}

VCloudFolder* VMoveChildListFlow::rightFolder(Record& record)
{
    Request& r = request(record);
    return r.phase == Request::CheckSource ? r.parent() : r.newParent();
}

void VMoveChildListFlow::sendRecord(Record& record)
{
    Request& r = request(record);
    // An unshared folder needs no check.
    while (r.phase < Request::Move) {
        VCloudFolder* folder = rightFolder(record);
        if (folder->beShared()) {
            sendShareRequest(record, folder);
            return;
        }
        ++r.phase;
    }
    goToStep(OperationStep);
}

void VMoveChildListFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    Q_UNUSED(record)
    api->getFolderShareMode(folder->storageId(), folder->sourceId(), folder->id(), QString(),
                            &m_listener);
}

void VMoveChildListFlow::permitted(Record& record)
{
    ++request(record).phase;
    goToStep(ShareStep);
}

void VMoveChildListFlow::sendOperation(Record& record)
{
    VCloudFolder* target = request(record).newParent();
    api->moveChildList(target->storageId(), target->id(), request(record).entities, &listener);
}

QString VMoveChildListFlow::refusalText(int mode) const
{
    Q_UNUSED(mode)
    return QStringLiteral("您没有移动文件的权限，请联系项目管理员开通。");
}

const char* VMoveChildListFlow::refusalLog() const
{
    return "移动文件失败，目录没有可写权限!";
}

void VMoveChildListFlow::onMoveChildListSuccess(QJsonObject json)
{
    if (!takeOperationReply(json))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    r.settle(true);
    refresh(r.parent());
    refresh(r.newParent());
    emit moveChildListSuccess(r.parent(), r.newParent(), r.entities);
    doExecute();
}

void VMoveChildListFlow::recordFailed(Record& record, int code, const QString& error,
                                      const QString& data)
{
    Request& r = request(record);
    r.settle(false);
    emit moveChildListError(code, error, data.toUtf8());
    const QString text = code == 9 || code == 10
                             ? QStringLiteral("移动失败，可能服务器数据有更新，请刷新后重试")
                             : error;
    r.parent()->emitMoveChildListError(code, text);
    refresh(r.parent());
    refresh(r.newParent());
}

void VMoveChildListFlow::onMoveChildListError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VMoveChildListFlow::onConnectionTimeout()
{
    handleTimeout();
}

void VMoveChildListFlow::dropQuietly(Record& record)
{
    request(record).settle(false);
}
