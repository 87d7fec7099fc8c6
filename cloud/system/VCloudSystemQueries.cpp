// VCloudSystem: refreshes, share settings, locations, leaders, company
// storages, share paths and storage states.
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudShareInfo.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VGetAllLeaderByFolderIdFlow.h"
#include "VGetCompanyFolderAllFlow.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetFileLocationFlow.h"
#include "VGetFileSharePathByGroupIdFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"
#include "VGetFolderLocationFlow.h"
#include "VGetFolderShareModeFlow.h"
#include "VGetStorageStatesFlow.h"
#include "VModifyFolderByDepartmentFlow.h"
#include "VRedaction.h"
#include "VRefreshFolderFlow.h"
#include "VSafePath.h"
#include "VSetFolderShareInfoFlow.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
QJsonObject parseObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QList<QJsonObject> rowsOf(const QJsonObject& json)
{
    QList<QJsonObject> rows;
    for (const QJsonValue& value :
         json.value(QLatin1String("Data")).toObject().value(QLatin1String("Rows")).toArray())
        rows << value.toObject();
    return rows;
}
}  // namespace

void VCloudSystem::connectQueryFlows()
{
    connectOperationFlows();
    VRefreshFolderFlow* refresh = m_flows->getRefreshFolderFlow();
    connect(refresh, &VRefreshFolderFlow::refreshFolderSuccess, this,
            &VCloudSystem::onRefreshFolderSuccess);
    connect(refresh, &VRefreshFolderFlow::refreshFolderError, this,
            &VCloudSystem::onRefreshFolderError);
    VGetFolderShareModeFlow* mode = m_flows->getFolderShareModeFlow();
    connect(mode, &VGetFolderShareModeFlow::getFolderShareModeSuccess, this,
            &VCloudSystem::onGetFolderShareModeSuccess);
    connect(mode, &VGetFolderShareModeFlow::getFolderShareModeError, this,
            &VCloudSystem::onGetFolderShareModeError);
    connect(m_flows->getFolderLocationFlow(), &VGetFolderLocationFlow::getFolderLocationSuccess,
            this, &VCloudSystem::onGetFolderLocationSuccess);
    connect(m_flows->getFolderLocationFlow(), &VGetFolderLocationFlow::getFolderLocationError, this,
            &VCloudSystem::onGetFolderLocationError);
    connect(m_flows->getFileLocationFlow(), &VGetFileLocationFlow::getFileLocationSuccess, this,
            &VCloudSystem::onGetFileLocationSuccess);
    connect(m_flows->getFileLocationFlow(), &VGetFileLocationFlow::getFileLocationError, this,
            &VCloudSystem::onGetFileLocationError);
    VGetAllLeaderByFolderIdFlow* leaders = m_flows->getAllLeaderByFolderIdFlow();
    connect(leaders, &VGetAllLeaderByFolderIdFlow::getAllLeaderByFolderIdSuccess, this,
            &VCloudSystem::getAllLeaderByFolderIdSuccess);
    connect(leaders, &VGetAllLeaderByFolderIdFlow::getAllLeaderByFolderIdError, this,
            &VCloudSystem::getAllLeaderByFolderIdError);
    VGetCompanyStorageFlow* company = m_flows->getCompanyStorageFlow();
    connect(company, &VGetCompanyStorageFlow::getCompanyStorageSuccess, this,
            &VCloudSystem::onGetCompanyStorageSuccess);
    connect(company, &VGetCompanyStorageFlow::getCompanyStorageError, this,
            &VCloudSystem::onGetCompanyStorageError);
    connect(m_flows->getCompanyFolderAllFlow(), &VGetCompanyFolderAllFlow::getCompanyFolderAllError,
            this, &VCloudSystem::onErrorOccurred);
    // A department rename the server refused reaches the general report.
    connect(m_flows->getModifyFolderByDepartmentFlow(),
            &VModifyFolderByDepartmentFlow::modifyFolderByDepartmentError, this,
            &VCloudSystem::onErrorOccurred);
    VGetStorageStatesFlow* states = m_flows->getStorageStatesFlow();
    connect(states, &VGetStorageStatesFlow::getStorageStatesSuccess, this,
            &VCloudSystem::getStorageStatesSuccess);
    connect(states, &VGetStorageStatesFlow::getStorageStatesError, this,
            [this](int code, QString error, QByteArray data) {
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    VGetFileSharePathByUserIdFlow* byUser = m_flows->getFileSharePathByUserIdFlow();
    connect(byUser, &VGetFileSharePathByUserIdFlow::getFileSharePathByUserIdSuccess, this,
            &VCloudSystem::onGetFileSharePathByUserIdSuccess);
    connect(byUser, &VGetFileSharePathByUserIdFlow::getFileSharePathByUserIdError, this,
            &VCloudSystem::onGetFileSharePathByUserIdError);
    VGetFileSharePathByGroupIdFlow* byGroup = m_flows->getFileSharePathByGroupIdFlow();
    connect(byGroup, &VGetFileSharePathByGroupIdFlow::getFileSharePathByGroupIdSuccess, this,
            &VCloudSystem::onGetFileSharePathByGroupIdSuccess);
    connect(byGroup, &VGetFileSharePathByGroupIdFlow::getFileSharePathByGroupIdError, this,
            &VCloudSystem::onGetFileSharePathByGroupIdError);
}

void VCloudSystem::refreshFolder(VCloudFolder* folder, bool forceRefresh, bool isFileLocation)
{
    if (reportOffline() || !m_flows)
        return;
    m_flows->getRefreshFolderFlow()->execute(folder, forceRefresh, isFileLocation);
}

void VCloudSystem::onRefreshFolderSuccess(VCloudFolder* folder, bool isFileLocation)
{
    if (folder)
        folder->resortChilds(false);
    emit refreshFolderSuccess(folder, isFileLocation);
}

void VCloudSystem::onRefreshFolderError(VCloudFolder* folder, int code, QString error, QString data)
{
    if (folder)
        emit refreshFolderError(folder);
    onErrorOccurred(code, error, data);
}

void VCloudSystem::setFolderShareInfo(VCloudFolder* folder, int shareState, QString strJson)
{
    const QJsonObject entities = parseObject(strJson);
    if (!folder || folder->id().isEmpty() || entities.isEmpty() ||
        !entities.contains(QLatin1String("Rows"))) {
        qDebug() << "VCloudSystem::setFolderShareInfo"
                 << "folder 为空 或folderId 为空 或 entities 为空";
        return;
    }
    m_flows->getSetFolderShareInfoFlow()->execute(folder, shareState, entities);
}

void VCloudSystem::getFolderShareMode(VCloudFolder* folder, QString id)
{
    if (reportOffline() || !m_flows)
        return;
    m_flows->getFolderShareModeFlow()->execute(folder, id);
}

void VCloudSystem::onGetFolderShareModeSuccess(QJsonObject json, QString id)
{
    const int shareMode =
        json.contains(QLatin1String("Data")) ? json.value(QLatin1String("Data")).toInt() : 0;
    emit getFolderShareModeSuccess(shareMode, id);
}

void VCloudSystem::onGetFolderShareModeError(int code, QString error, QString data)
{
    emit getFolderShareModeError();
    onErrorOccurred(code, error, data);
}

void VCloudSystem::getFolderLocation(QString storageId, QString folderId, QString companyId)
{
    if (reportOffline() || !m_flows)
        return;
    m_flows->getFolderLocationFlow()->execute(storageId, folderId, companyId);
}

void VCloudSystem::getFileLocation(QString storageId, QString fileId, QString companyId)
{
    if (reportOffline() || !m_flows)
        return;
    m_flows->getFileLocationFlow()->execute(storageId, fileId, companyId);
}

VCloudStorage* VCloudSystem::locationStorage(const QString& companyId)
{
    return companyId.isEmpty() ? m_storage.data() : m_companyStorages.value(companyId, nullptr);
}

void VCloudSystem::addMissingFolders(VCloudStorage* storage, const QList<QJsonObject>& rows)
{
    for (const QJsonObject& row : rows) {
        const QString id = VCloudRow::text(row, "Id");
        if (id.isEmpty() || !row.contains(QLatin1String("ParentId")) || storage->getFolder(id))
            continue;
        VCloudFolder* parent = storage->getFolder(VCloudRow::text(row, "ParentId"));
        if (!parent)
            parent = storage->root();
        if (parent)
            parent->addFolderFromJson(row);
    }
}

void VCloudSystem::onGetFolderLocationSuccess(QJsonObject json, QString folderId, QString companyId)
{
    VCloudStorage* storage = locationStorage(companyId);
    if (!storage) {
        emit getFolderLocationError(folderId);
        onErrorOccurred(-1, QStringLiteral("无法找到公司信息"), QStringLiteral("请刷新后重试"));
        return;
    }
    addMissingFolders(storage, rowsOf(json));
    emit getFolderLocationSuccess(folderId);
}

void VCloudSystem::onGetFolderLocationError(int code, QString error, QString data, QString folderId)
{
    emit getFolderLocationError(folderId);
    onErrorOccurred(code, error, data);
}

void VCloudSystem::onGetFileLocationSuccess(QJsonObject json, QString fileId, QString companyId)
{
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (!json.contains(QLatin1String("Data")) || !data.contains(QLatin1String("Rows"))) {
        emit getFileLocationError(fileId);
        onErrorOccurred(-1, QStringLiteral("文件定位出错"),
                        QStringLiteral("文件定位信息丢失,请重试"));
        return;
    }
    VCloudStorage* storage = locationStorage(companyId);
    if (!storage) {
        emit getFileLocationError(fileId);
        onErrorOccurred(-1, QStringLiteral("无法找到公司信息"), QStringLiteral("请刷新后重试"));
        return;
    }
    QList<QJsonObject> folderRows;
    QList<QJsonObject> fileRows;
    for (const QJsonObject& row : rowsOf(json)) {
        if (!row.contains(QLatin1String("Id")) || !row.contains(QLatin1String("ItemType")))
            continue;
        const int type = VCloudRow::number(row, "ItemType");
        if (type == 1 && row.contains(QLatin1String("ParentId")))
            folderRows << row;
        else if (type == 2 && row.contains(QLatin1String("FolderId")))
            fileRows << row;
    }
    addMissingFolders(storage, folderRows);
    for (const QJsonObject& row : qAsConst(fileRows)) {
        VCloudFolder* folder = storage->getFolder(VCloudRow::text(row, "FolderId"));
        if (folder && !folder->getChildFile(VCloudRow::text(row, "Id")))
            folder->addFileFromJson(row, true);
    }
    emit getFileLocationSuccess(fileId);
}

void VCloudSystem::onGetFileLocationError(int code, QString error, QString data, QString fileId)
{
    emit getFileLocationError(fileId);
    onErrorOccurred(code, error, data);
}

void VCloudSystem::getAllLeaderByFolderId(VCloudFolder* folder, QString fileId)
{
    VCloudStorage* storage = folder ? folder->storage() : nullptr;
    const QString key = storage ? storage->userId() : QString();
    VCloudStorage* company = m_companyStorages.value(key, nullptr);
    if (!company || !m_flows) {
        emit getAllLeaderByFolderIdError(-1, QStringLiteral("找不到此公司,请刷新重试"), QString(),
                                         folder ? folder->id() : QString(), fileId);
        return;
    }
    m_flows->getAllLeaderByFolderIdFlow()->execute(company->userId(), folder->id(), fileId);
}

void VCloudSystem::getCompanyStorage(QString companyId, QString companyName)
{
    if (reportOffline() || !m_flows)
        return;
    // A storage still loading is not asked for twice.
    if (companyId.isEmpty() || m_companyStorages.contains(companyId))
        return;
    QString name = companyName;
    if (name.isEmpty() && m_agent)
        name = m_agent->getCompanyName(companyId);
    auto* company = new VCloudStorage(this);
    if (m_storage)
        company->setCacheRoot(m_storage->cacheRoot());
    company->setup(m_user, m_agent);
    m_companyStorages.insert(companyId, company);
    m_flows->getCompanyStorageFlow()->execute(companyId, name, company);
}

void VCloudSystem::onGetCompanyStorageSuccess(QString companyId, VCloudStorage* storage)
{
    Q_UNUSED(companyId)
    Q_UNUSED(storage)
}

void VCloudSystem::onGetCompanyStorageError(int code, QString error, QString data,
                                            QString companyId)
{
    if (VCloudStorage* company = m_companyStorages.take(companyId))
        company->deleteLater();
    if (code == 5)
        return;
    onErrorOccurred(code, error, data);
}

void VCloudSystem::refreshCompanyFolderAll(QString companyId)
{
    if (reportOffline() || !m_flows)
        return;
    m_flows->getCompanyFolderAllFlow()->execute(companyId);
}

void VCloudSystem::getStorageStates(QString userIds)
{
    if (m_flows)
        m_flows->getStorageStatesFlow()->execute(parseObject(userIds));
}

void VCloudSystem::takeSharePath(const QJsonObject& json, VCloudFile* file, const QString& localDir,
                                 const QString& failure)
{
    if (!file)
        return;
    // The path comes from the server: each element must stay under the local folder.
    const QString path =
        json.value(QLatin1String("Data")).toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = QDir::cleanPath(localDir);
    QString error;
    for (const QString& part : parts) {
        resolved = VSafePath::resolve(resolved, part, &error);
        if (resolved.isEmpty())
            break;
    }
    if (parts.isEmpty() || path.startsWith(QLatin1Char('/')) || resolved.isEmpty()) {
        qDebug() << "VCloudSystem::takeSharePath"
                 << "refused path" << VRedaction::redactText(path) << error;
        failSharePath(-1, failure, file);
        return;
    }
    const QString dir = QFileInfo(resolved).absolutePath();
    file->setLocalDir(dir);
    if (!QDir().mkpath(dir))
        qDebug() << "VCloudSystem::takeSharePath"
                 << "mkpath failed";
    emit file->getLocalPathSuccess(resolved, file->id());
}

void VCloudSystem::failSharePath(int code, const QString& error, VCloudFile* file)
{
    if (!file)
        return;
    emit file->getLocalPathError(code, error, file->id());
    file->deleteLater();
}

void VCloudSystem::onGetFileSharePathByUserIdSuccess(QJsonObject json, VCloudFile* file,
                                                     QString localDir)
{
    takeSharePath(json, file, localDir, QStringLiteral("获取用户文件浏览路径失败"));
}

void VCloudSystem::onGetFileSharePathByGroupIdSuccess(QJsonObject json, VCloudFile* file,
                                                      QString localDir)
{
    qDebug() << "VCloudSystem::onGetFileSharePathByGroupIdSuccess"
             << VRedaction::summary(VUtils::toJsonBytes(json));
    takeSharePath(json, file, localDir, QStringLiteral("获取项目群浏览路径失败"));
}

void VCloudSystem::onGetFileSharePathByUserIdError(int code, QString error, QString data,
                                                   VCloudFile* file)
{
    Q_UNUSED(data)
    failSharePath(code, error, file);
}

void VCloudSystem::onGetFileSharePathByGroupIdError(int code, QString error, QString data,
                                                    VCloudFile* file)
{
    Q_UNUSED(data)
    failSharePath(code, error, file);
}

VCloudItem* VCloudSystem::findSameNameChild(VCloudFolder* folder, int itemType, QString name)
{
    if (!folder || name.isEmpty())
        return nullptr;
    if (itemType == 1)
        return findSameNameFolder(folder, name);
    return findSameNameFile(folder, name);
}

VCloudFile* VCloudSystem::findSameNameFile(VCloudFolder* folder, QString filePath)
{
    if (!folder || filePath.isEmpty())
        return nullptr;
    const QString name = QFileInfo(filePath).fileName();
    for (VCloudFile* file : folder->fileList()) {
        if (file->name().compare(name, Qt::CaseInsensitive) == 0)
            return file;
    }
    return nullptr;
}

VCloudFolder* VCloudSystem::findSameNameFolder(VCloudFolder* folder, QString filePath)
{
    if (!folder || filePath.isEmpty())
        return nullptr;
    const QString name = QFileInfo(filePath).fileName();
    for (VCloudFolder* child : folder->folderList()) {
        if (child->name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

QString VCloudSystem::getSharedPathByUserId(VCloudFolder* folder, QString userId)
{
    if (!folder || userId.isEmpty())
        return QStringLiteral("未能识别的路径");
    // Up to the first folder shared with the user (directly, through a project group, or
    // with everyone), which is the top of the path the user sees; the whole chain otherwise.
    QStringList names;
    for (VCloudFolder* f = folder; f && f->parentFolder(); f = f->parentFolder()) {
        names.prepend(f->name());
        VCloudStorage* storage = f->storage();
        const QStringList groups = storage ? storage->getProjectGroupIds(f->sourceId(), userId)
                                                 .split(QLatin1Char(';'), Qt::SkipEmptyParts)
                                           : QStringList();
        bool shared = false;
        for (int i = 0; i < f->shareCount() && !shared; ++i) {
            const VCloudShareInfo* info = f->shareInfo(i);
            const int type = info->shareTargetType();
            shared = (type == 1 && info->shareTargetId() == userId) ||
                     (type == 2 && groups.contains(info->shareTargetId())) || type == 3;
        }
        if (shared)
            break;
    }
    return names.join(QLatin1Char('\\'));
}
