// VCloudSystem: reactions to project, department and user events.
#include <QDebug>
#include <QJsonObject>

#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCloudUser.h"
#include "VModifyFolderByDepartmentFlow.h"
#include "VRefreshFolderFlow.h"

namespace {
// Local states of a copy with changes the server does not have: modified, in conflict.
bool unsaved(const VCloudFile* file)
{
    return file->localState() == 3 || file->localState() == 5;
}

void collectFiles(VCloudFolder* folder, QList<VCloudFile*>& files)
{
    files << folder->fileList();
    for (VCloudFolder* child : folder->folderList())
        collectFiles(child, files);
}
}  // namespace

VCloudFolder* VCloudSystem::loadedProjectFolder(const QString& projectId)
{
    if (!m_storage || m_storage->isEmpty())
        return nullptr;
    return m_storage->getProjectFolder(projectId);
}

void VCloudSystem::removeProjectFolder(VCloudFolder* folder)
{
    stopTransfersInDeletedFolder(folder);
    QList<VCloudFile*> files;
    collectFiles(folder, files);
    QStringList kept;
    for (VCloudFile* file : qAsConst(files)) {
        if (unsaved(file))
            kept << file->getLocalPath();
    }
    if (kept.isEmpty()) {
        folder->deleteSelf(true, true);
        return;
    }
    // Edits not yet uploaded are the user's: only the other copies go.
    for (VCloudFile* file : qAsConst(files)) {
        if (!unsaved(file))
            file->deleteCache();
    }
    folder->deleteSelf(false, true);
    onErrorOccurred(-1, QStringLiteral("项目中有尚未上传的修改，本地文件已保留"),
                    kept.join(QLatin1Char('\n')));
}

void VCloudSystem::onCreateProjectSuccess(QJsonObject json)
{
    if (!m_storage || m_storage->isEmpty())
        return;
    const QString projectId = json.value(QLatin1String("Id")).toString();
    if (m_storage->getProjectFolder(projectId))
        return;
    VCloudFolder* root = m_storage->getFolderByType(4);
    if (!root)
        return;
    root->addFolder(root->createProjectFolder(json));
    m_storage->emitProjectFolderAdded(projectId);
}

void VCloudSystem::onProjectAttentionChanged(int attention, QString projectId)
{
    if (!m_storage || m_storage->isEmpty())
        return;
    VCloudFolder* root = m_storage->getFolderByType(4);
    VCloudFolder* folder = m_storage->getProjectFolder(projectId);
    if (!folder) {
        refreshFolder(root, true, false);
        qDebug() << "VCloudSystem::onProjectAttentionChanged"
                 << "projectid:" << projectId << " 对应的对象没找到";
        return;
    }
    folder->setProjectFolderAttention(attention);
    if (attention != 0)
        refreshFolder(root, true, false);
    else
        removeProjectFolder(folder);
}

void VCloudSystem::onProjectNameChanged(QString projectId, QString projectName)
{
    VCloudFolder* folder = loadedProjectFolder(projectId);
    if (!folder) {
        qDebug() << "VCloudSystem::onProjectNameChanged" << projectId << projectName
                 << " 没有找到对应的项目目录对象";
        return;
    }
    if (folder->name() != projectName)
        folder->rename(projectName);
}

void VCloudSystem::onProjectRemoved(int attention, QString projectId)
{
    Q_UNUSED(attention)
    if (!m_storage || m_storage->isEmpty())
        return;
    if (VCloudFolder* folder = m_storage->getProjectFolder(projectId)) {
        removeProjectFolder(folder);
        return;
    }
    qDebug() << "VCloudSystem::onProjectRemoved"
             << " projectId:" << projectId << " 对应的目录为空";
}

void VCloudSystem::onProjectTransfered(QString projectId, QString destUserId)
{
    Q_UNUSED(destUserId)
    VCloudFolder* folder = loadedProjectFolder(projectId);
    if (!folder || !m_flows) {
        qDebug() << "VCloudSystem::onProjectTransfered"
                 << " projectId:" << projectId << " 对应的目录为空";
        return;
    }
    m_flows->getRefreshFolderFlow()->execute(folder, true, false);
}

void VCloudSystem::onProjectGroupLoaded(QString projectId)
{
    if (VCloudFolder* folder = loadedProjectFolder(projectId))
        folder->refreshMemberShowNames();
}

void VCloudSystem::onNickNameChanged(QString userId, QString nickName)
{
    if (m_user && m_user->id() == userId)
        m_user->setNickName(nickName);
}

void VCloudSystem::onDepartmentNameChanged(QString companyId, QString departmentId,
                                           QString departmentName, QString oldName)
{
    if (!m_companyStorages.contains(companyId)) {
        qDebug() << "VCloudSystem::onDepartmentNameChanged"
                 << " companystorage is null";
        return;
    }
    VCloudStorage* company = m_companyStorages.value(companyId);
    if (!company) {
        qDebug() << "VCloudSystem::onDepartmentNameChanged"
                 << "storage is null";
        return;
    }
    VCloudFolder* folder = company->getDepartmentFodler(companyId, departmentId);
    if (!folder) {
        qDebug() << "VCloudSystem::onDepartmentNameChanged"
                 << " folder is null";
        return;
    }
    if (folder->name() != departmentName)
        folder->rename(departmentName);
    if (reportOffline() || !m_flows)
        return;
    m_flows->getModifyFolderByDepartmentFlow()->execute(
        QJsonObject{{QStringLiteral("Id"), folder->id()}, {QStringLiteral("Name"), folder->name()}},
        oldName);
}
