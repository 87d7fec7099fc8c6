#include "VGetCompanyFolderAllFlow.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"

void VGetCompanyFolderAllFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetCompanyFolderAllFlow", "onGetCompanyFolderAllSuccess", "onGetCompanyFolderAllError",
           FailureCode, "获取公司部门列表失败", "获取公司部门列表超时", "获取公司部门列表失败",
           " --> 尝试重新获取公司部门列表, 剩余次数:"},
          SLOT(onGetCompanyFolderAllSuccess(QJsonObject)),
          SLOT(onGetCompanyFolderAllError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetCompanyFolderAllFlow::execute(QString companyId)
{
    auto record = std::make_shared<Request>();
    record->companyId = companyId;
    enqueue(record);
}

void VGetCompanyFolderAllFlow::sendRecord(Record& record)
{
    api->getCompanyFolderAll(static_cast<Request&>(record).companyId, &m_listener);
}

void VGetCompanyFolderAllFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const QString companyId = static_cast<Request&>(record).companyId;
    VCloudStorage* storage = VCloudStorage::companyStorage(companyId);
    if (!storage) {
        qDebug() << "VGetCompanyFolderAllFlow::onGetCompanyFolderAllSuccess"
                 << " companyid:" << companyId << ", 对应的cloudstorage is null";
        return;
    }
    VCloudFolder* root = storage->getFolderByType(6);
    if (!root) {
        qDebug() << "VGetCompanyFolderAllFlow::onGetCompanyFolderAllSuccess"
                 << " companyroot is null";
        return;
    }
    QHash<QString, VCloudFolder*> known;
    for (int i = 0; i < root->folderCount(); ++i)
        known.insert(root->folders(i)->id(), root->folders(i));
    const QJsonArray rows =
        json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString id = VCloudRow::text(row, "Id");
        if (VCloudFolder* folder = known.take(id)) {
            folder->fillInfo(row);
            continue;
        }
        // A department without a folder on the server yet.
        if (VCloudRow::number(row, "ItemType") == 3)
            root->addFolder(root->createDepartmentFolder(row));
        else
            root->addFolderFromJson(row);
        storage->emitDepartmentFolderAdded(id);
    }
    for (VCloudFolder* gone : qAsConst(known))
        VCloudFlow::instance()->emitDeleteFolder(gone);
    emit getCompanyFolderAllSuccess(companyId);
}

void VGetCompanyFolderAllFlow::reportError(int code, const QString& error, const QString& data)
{
    emit getCompanyFolderAllError(code, error, data);
}

void VGetCompanyFolderAllFlow::onGetCompanyFolderAllSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetCompanyFolderAllFlow::onGetCompanyFolderAllError(int errorSource, int code, QString error,
                                                          QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetCompanyFolderAllFlow::onConnectionTimeout()
{
    handleTimeout();
}
