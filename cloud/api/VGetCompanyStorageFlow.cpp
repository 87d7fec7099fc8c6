#include "VGetCompanyStorageFlow.h"

#include <QDebug>
#include <QJsonArray>

#include "VAncestorPath.h"
#include "VCloudAPIService.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"
#include "VRedaction.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
const int FolderStep = 1;
const int CompanyDataType = 5;
const int DepartmentRootType = 6;
}  // namespace

VCloudStorage* VGetCompanyStorageFlow::Request::storage() const
{
    return static_cast<VCloudStorage*>(targets.first().data());
}

void VGetCompanyStorageFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetCompanyStorageFlow", "onGetCompanyStorageSuccess", "onGetCompanyStorageError",
           FailureCode, "获取公司资料管理信息失败", "获取公司资料管理信息超时",
           "获取公司资料管理信息失败", " --> 尝试重新获取公司云信息, 剩余次数:"},
          SLOT(onGetCompanyStorageSuccess(QJsonObject)),
          SLOT(onGetCompanyStorageError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
    if (!stepListener(FolderStep))
        addStep(&folderListener, SLOT(onGetStorageFixFoldersSuccess(QJsonObject)),
                SLOT(onGetCompanyStorageError(int, int, QString, QByteArray)));
}

void VGetCompanyStorageFlow::execute(QString companyId, QString companyName, VCloudStorage* storage)
{
    auto record = std::make_shared<Request>();
    record->targets << storage;
    record->companyId = companyId;
    record->companyName = companyName;
    enqueue(record);
}

void VGetCompanyStorageFlow::sendRecord(Record& record)
{
    const auto& r = static_cast<Request&>(record);
    api->getCompanyStorage(r.companyId, r.companyName, &m_listener);
}

void VGetCompanyStorageFlow::sendStep(int step)
{
    Q_UNUSED(step)
    api->getStorageFolderList(head<Request>()->storage()->id(), &folderListener);
}

void VGetCompanyStorageFlow::onGetCompanyStorageSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    QJsonObject row = VUtils::getFirstRow(json);
    row.insert(QStringLiteral("UpdateState"), 0);
    VCloudStorage* storage = head<Request>()->storage();
    storage->fillStorageInfo(row);
    storage->setStorageStatus(2);
    nextStep();
}

void VGetCompanyStorageFlow::onGetStorageFixFoldersSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetCompanyStorageFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& r = static_cast<Request&>(record);
    VCloudStorage* storage = r.storage();
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    if (rows.size() < 3) {
        // No tree without the absolute root, the storage root and a fixed folder.
        qDebug() << "VGetCompanyStorageFlow::onGetStorageFixFoldersSuccess"
                 << "公司云存储目录结构有问题，Id：" << storage->id();
        const QString data = VRedaction::redactText(VUtils::toJsonString(json));
        emit getCompanyStorageError(FailureCode, QStringLiteral("获取公司资料管理目录失败"), data,
                                    r.companyId);
        return;
    }
    QJsonObject rootRow = rows.at(1).toObject();
    rootRow.insert(QStringLiteral("UpdateState"), 2);
    rootRow.insert(QStringLiteral("ChildUpdateState"), 3);
    storage->loadRoot(rootRow);
    VAncestorPath ancestors;
    ancestors.path.append(storage->root());
    for (int i = 2; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (VCloudRow::number(row, "RootType") == 3)
            continue;
        const bool dataRoot = VCloudRow::number(row, "FolderType") == CompanyDataType;
        row.insert(QStringLiteral("UpdateState"), dataRoot ? 0 : 2);
        row.insert(QStringLiteral("ChildUpdateState"), dataRoot ? 2 : 3);
        const QString parentId = VCloudRow::text(row, "ParentId");
        const int at = ancestors.find(parentId);
        if (at < 0) {
            qDebug().noquote() << "加载云存储目录树出错！找不到父节点，目录Id："
                               << VCloudRow::text(row, "Id") << "；父目录Id:" << parentId;
            continue;
        }
        if (VCloudRow::number(row, "FolderType") == DepartmentRootType) {
            VTolvaneAgent* agent = storage->agent();
            row.insert(QStringLiteral("FolderName"),
                       agent ? agent->getCompanyName(VCloudRow::text(row, "SourceId")) : QString());
        }
        ancestors.place(at, ancestors.path.at(at)->addFolderFromJson(row));
    }
    storage->setStorageStatus(3);
    emit getCompanyStorageSuccess(r.companyId, storage);
}

void VGetCompanyStorageFlow::reportError(int code, const QString& error, const QString& data)
{
    // Sent from recordFailed with the company's id.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VGetCompanyStorageFlow::recordFailed(Record& record, int code, const QString& error,
                                          const QString& data)
{
    emit getCompanyStorageError(code, error, data, static_cast<Request&>(record).companyId);
}

void VGetCompanyStorageFlow::handleCancelled()
{
    // Each waiting company hears of it once, so the facade can drop its storage.
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        if (record->alive())
            emit getCompanyStorageError(5, QString(), QString(),
                                        static_cast<Request*>(record.get())->companyId);
    }
}

void VGetCompanyStorageFlow::onGetCompanyStorageError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCompanyStorageFlow::onConnectionTimeout()
{
    handleTimeout();
}
