// VCloudSystem: moving and copying cloud items, with their local copies.
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VCopyChildToFlow.h"
#include "VLocalMove.h"
#include "VMoveChildListFlow.h"
#include "VSafePath.h"

int VCloudSystem::moveLocalFileIn(VLocalMove& move, const QString& newPath, const QString& oldFile,
                                  const QString& newFile, int option)
{
    if (!QFileInfo(oldFile).isFile()) {
        if (option != 1 || move.clearTarget(newFile))
            return 0;
        setLastErrorMessage(move.error());
        qDebug() << "VCloudSystem::moveLocalFile" << move.error();
        return -1;
    }
    if (!QFileInfo(newPath).isDir() && !QDir().mkpath(newPath)) {
        setLastErrorMessage(QStringLiteral("无法创建目标目录，移动操作无法执行，请检查：\n") +
                            newPath);
        qDebug() << "VCloudSystem::moveLocalFile" << m_lastErrorMessage;
        return -1;
    }
    if (QFileInfo::exists(newFile) && option != 1 && option != 2)
        return 0;
    if (move.moveFile(oldFile, newFile, option == 1, option == 2) == VLocalMove::Failed) {
        setLastErrorMessage(move.error());
        qDebug() << "VCloudSystem::moveLocalFile" << move.error();
        return -1;
    }
    return 0;
}

int VCloudSystem::moveLocalFolderIn(VLocalMove& move, const QString& from, const QString& to)
{
    if (move.moveFolder(from, to) == VLocalMove::Failed) {
        setLastErrorMessage(move.error());
        qDebug() << "VCloudSystem::moveLocalFolder" << move.error();
        return -1;
    }
    return 0;
}

int VCloudSystem::moveLocalFile(QString newPath, QString oldFile, QString newFile, int option)
{
    m_lastErrorMessage.clear();
    VLocalMove move;
    const int result = moveLocalFileIn(move, newPath, oldFile, newFile, option);
    if (result == 0)
        move.commit();
    else
        move.rollback();
    return result;
}

int VCloudSystem::moveLocalFolder(QString from, QString to, int option)
{
    Q_UNUSED(option)
    m_lastErrorMessage.clear();
    VLocalMove move;
    const int result = moveLocalFolderIn(move, from, to);
    if (result == 0)
        move.commit();
    return result;
}

int VCloudSystem::copyLocalFile(QString from, QString to)
{
    m_lastErrorMessage.clear();
    VLocalMove move;
    if (move.moveFile(from, to, false, true) != VLocalMove::Moved) {
        setLastErrorMessage(QFileInfo(from).isFile()
                                ? move.error()
                                : QStringLiteral("移动文件出错，复制文件到目标目录失败。"));
        qDebug() << "VCloudSystem::copyLocalFile" << m_lastErrorMessage;
        return -1;
    }
    move.commit();
    return 0;
}

void VCloudSystem::moveToFolder(VCloudFolder* parent, VCloudFolder* newParent, QString strJson)
{
    if (!parent || !newParent || strJson.isEmpty()) {
        qDebug() << "VCloudSystem::moveToFolder"
                 << "目标目录为空,或移动对象为空";
        return;
    }
    // A refused move says why: the views show the source folder's error.
    const char* refused = !parent->canWrite()      ? "当前目录不允许修改"
                          : !newParent->canWrite() ? "目标目录不可写"
                                                   : nullptr;
    if (refused) {
        qDebug() << "VCloudSystem::moveToFolder" << refused;
        parent->emitMoveChildListError(2097, QString::fromUtf8(refused));
        return;
    }
    // Each move starts without an earlier failure's text.
    m_lastErrorMessage.clear();
    const QJsonObject entities = QJsonDocument::fromJson(strJson.toUtf8()).object();
    const QJsonArray rows = entities.value(QLatin1String("Rows")).toArray();
    if (rows.isEmpty())
        return;
    const QString dst = newParent->getLocalPath();
    auto move = std::make_shared<VLocalMove>();
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const int type = row.value(QLatin1String("ItemType")).toInt();
        const int option = row.value(QLatin1String("Option")).toInt();
        const QString newName = row.value(QLatin1String("NewName")).toString();
        // The row names its item by id; the item's own local path is moved.
        VCloudItem* item =
            parent->storage()
                ? parent->storage()->getItem(row.value(QLatin1String("Id")).toString())
                : nullptr;
        const bool known = item && item->parentFolder() == parent &&
                           (type != 1 || qobject_cast<VCloudFolder*>(item)) &&
                           (type != 2 || qobject_cast<VCloudFile*>(item));
        const QString name = newName.isEmpty() && item ? item->name() : newName;
        const QString to = dst.isEmpty() ? QString() : VSafePath::resolve(dst, name);
        int result = 0;
        if (type != 1 && type != 2) {
            continue;
        } else if (!known || (!newName.isEmpty() && !VSafePath::isSafeName(newName)) ||
                   to.isEmpty()) {
            qDebug() << "VCloudSystem::moveToFolder"
                     << "refused row" << row.value(QLatin1String("Id")).toString();
            result = -1;
        } else if (type == 2) {
            result = moveLocalFileIn(*move, dst, item->getLocalPath(), to, option);
        } else {
            result = moveLocalFolderIn(*move, item->getLocalPath(), to);
        }
        if (result == -1) {
            // Rows moved before this one go back: the server has not been asked.
            move->rollback();
            QString text = m_lastErrorMessage;
            if (text.isEmpty())
                text = type == 2 ? QStringLiteral("移动文件时出错。")
                                 : QStringLiteral("移动目录时出错。");
            parent->emitMoveChildListError(2097, text);
            return;
        }
    }
    m_flows->getMoveChildListFlow()->execute(parent, newParent, entities, [move](bool moved) {
        // A refused server move brings the local copies back.
        if (moved)
            move->commit();
        else
            move->rollback();
    });
}

bool VCloudSystem::findSameNameFileOnDisk(VCloudFolder* parent, VCloudFolder* newParent,
                                          QString strJson)
{
    if (!parent || !newParent || strJson.isEmpty())
        return false;
    const QString target = newParent->getLocalPath();
    const QJsonObject entities = QJsonDocument::fromJson(strJson.toUtf8()).object();
    if (!entities.contains(QLatin1String("Rows")) || target.isEmpty())
        return false;
    QStringList fileNames;
    QStringList folderNames;
    for (const QJsonValue& value : entities.value(QLatin1String("Rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString name = row.value(QLatin1String("Name")).toString();
        if (name.isEmpty())
            continue;
        if (row.value(QLatin1String("ItemType")).toInt() == 2)
            fileNames << name;
        else if (row.value(QLatin1String("ItemType")).toInt() == 1)
            folderNames << name;
    }
    const QDir dir(target);
    QString filename;
    int fileCount = 0;
    int folderCount = 0;
    if (!fileNames.isEmpty()) {
        const QStringList files =
            dir.entryList(fileNames, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
        fileCount = files.size();
        if (!files.isEmpty())
            filename = files.first();
    }
    if (!folderNames.isEmpty()) {
        const QStringList folders = dir.entryList(
            folderNames, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        folderCount = folders.size();
        if (filename.isEmpty() && !folders.isEmpty())
            filename = folders.first();
    }
    if (fileCount == 0 && folderCount == 0)
        return false;
    emit moveCloudItemConflict(filename, fileCount, folderCount);
    return true;
}

bool VCloudSystem::copyChildTo(QString parentId, QString destParentId, QString entities)
{
    auto folderOf = [this](const QString& id) {
        auto* folder = qobject_cast<VCloudFolder*>(m_storage ? m_storage->getItem(id) : nullptr);
        return folder ? folder : qobject_cast<VCloudFolder*>(getItemFromCompanyStorage(id));
    };
    VCloudFolder* source = folderOf(parentId);
    VCloudFolder* target = folderOf(destParentId);
    if (!source) {
        onErrorOccurred(-1, QStringLiteral("当前目录已经删除,复制失败"),
                        QStringLiteral("操作失败"));
        return false;
    }
    if (!target) {
        onErrorOccurred(-1, QStringLiteral("目标目录已经删除,复制失败"),
                        QStringLiteral("操作失败"));
        return false;
    }
    const QJsonObject parsed = QJsonDocument::fromJson(entities.toUtf8()).object();
    if (!parsed.contains(QLatin1String("Rows"))) {
        onErrorOccurred(-1, QStringLiteral("复制文件出错"), QStringLiteral("参数错误"));
        return false;
    }
    const QJsonArray rows = parsed.value(QLatin1String("Rows")).toArray();
    if (rows.isEmpty())
        return true;
    // Rows of items that vanished meanwhile are not sent.
    QJsonArray kept;
    for (const QJsonValue& row : rows) {
        const QString id = row.toObject().value(QLatin1String("Id")).toString();
        if (source->storage() && source->storage()->getItem(id))
            kept.append(row);
    }
    m_flows->getCopyChildToFlow()->execute(source->storage(), target->storage(), parentId,
                                           destParentId,
                                           QJsonObject{{QStringLiteral("Rows"), kept}});
    return true;
}

QString VCloudSystem::cloudItemRename(QString name)
{
    const int open = name.lastIndexOf(QLatin1Char('('));
    const int close = name.lastIndexOf(QLatin1Char(')'));
    if (open > 0 && open < close) {
        bool ok = false;
        const int n = name.mid(open + 1, close - open - 1).toInt(&ok);
        if (ok && n > 0)
            return QStringLiteral("%1(%2)").arg(name.left(open)).arg(n + 1);
    }
    return name + QStringLiteral("(2)");
}

QString VCloudSystem::getCloudItemNewName(VCloudItem* moveItem, QString localpath, QString fileName)
{
    return moveItem && moveItem->itemType() == 1
               ? getCloudFolderNewName(moveItem, localpath, fileName)
               : getCloudFileNewName(moveItem, localpath, fileName);
}

QString VCloudSystem::getCloudFolderNewName(VCloudItem* moveItem, QString localpath,
                                            QString fileName)
{
    const QString candidate = cloudItemRename(fileName);
    if (QFileInfo::exists(localpath + QLatin1Char('/') + candidate))
        return getCloudItemNewName(moveItem, localpath, candidate);
    return candidate;
}

QString VCloudSystem::getCloudFileNewName(VCloudItem* moveItem, QString localpath, QString fileName)
{
    QString name = fileName;
    for (;;) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 1 || dot >= name.size() - 1)
            return getCloudFolderNewName(moveItem, localpath, name);
        const QString candidate = cloudItemRename(name.left(dot)) + name.mid(dot);
        if (!QFileInfo::exists(localpath + QLatin1Char('/') + candidate))
            return candidate;
        name = candidate;
    }
}

QString VCloudSystem::moveCloudItemRename(VCloudItem* moveItem, VCloudFolder* newParent)
{
    if (!moveItem || !newParent)
        return QString();
    const QString name = newParent->getUniqueName(moveItem->name(), moveItem->itemType());
    const QString dir = newParent->getLocalPath();
    if (!dir.isEmpty() && QFileInfo::exists(dir + QLatin1Char('/') + name))
        return getCloudItemNewName(moveItem, dir, name);
    return name;
}
