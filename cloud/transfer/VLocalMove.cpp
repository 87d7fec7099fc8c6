/*
 * Each step that changes the disk appends an entry to m_journal, in the order it was done. The
 * move calls can fail with earlier steps still in place, so the caller ends a run with rollback(),
 * which undoes the journal from its end, or commit(), which walks it forward to drop leftovers.
 * Either one leaves the journal empty, so a rollback after a commit does nothing.
 */
#include "VLocalMove.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "VFileOps.h"

namespace {

const char* const kTargetBusy =
    "移动文件出错，需替换的重名文件已打开或被其他程序占用，请关闭后再操作。";
const char* const kSourceBusy = "移动文件出错，本地文件已打开或被其他程序占用，请关闭后再操作。";
const char* const kCopyFailed = "移动文件出错，复制文件到目标目录失败。";

// A file moved by copy and remove; the copy goes again when the source stays.
bool copyAndRemove(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    if (VFileOps::removeFile(from))
        return true;
    // QFile::copy refuses an existing target, so the file removed here is the copy just made.
    QFile::remove(to);
    return false;
}

}  // namespace

bool VLocalMove::makePath(const QString& dir)
{
    QStringList missing;
    // Climbs to the nearest existing folder: for /a/b/c with only /a present, missing becomes
    // /a/b, /a/b/c, so parents are made first. A root that does not exist is its own parent and
    // ends the climb.
    for (QString d = QDir::cleanPath(dir); !QFileInfo::exists(d); d = QFileInfo(d).absolutePath()) {
        if (d == QFileInfo(d).absolutePath())
            break;
        missing.prepend(d);
    }
    for (const QString& d : qAsConst(missing)) {
        if (!QDir().mkdir(d))
            return false;
        // Journaled one by one, so folders made before a failed mkdir can still be rolled back.
        m_journal.append({MadeFolder, QString(), d});
    }
    return QFileInfo(dir).isDir();
}

bool VLocalMove::keepAside(const QString& path)
{
    const QFileInfo info(path);
    // The new name stays in the same folder, so the rename never crosses volumes; the random part
    // keeps repeated replacements of one name apart.
    const QString aside = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                          QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128) +
                          QStringLiteral(".kept");
    if (!VFileOps::rename(path, aside))
        return false;
    m_journal.append({KeptAside, path, aside});
    return true;
}

bool VLocalMove::relocate(const QString& from, const QString& to)
{
    if (VFileOps::rename(from, to))
        return true;
    // Only files have the copy fallback; a folder that cannot be renamed has to go through
    // mergeFolder.
    return QFileInfo(from).isFile() && copyAndRemove(from, to);
}

VLocalMove::Result VLocalMove::moveFile(const QString& from, const QString& to, bool replace,
                                        bool mustBeFree)
{
    if (!QFileInfo(from).isFile())
        return Skipped;
    if (QFileInfo::exists(to)) {
        // Tested before replace, so mustBeFree wins when both are set.
        if (mustBeFree) {
            m_error = QString::fromUtf8(kCopyFailed);
            return Failed;
        }
        if (!replace)
            return Skipped;
        if (!keepAside(to)) {
            m_error = QString::fromUtf8(kTargetBusy);
            return Failed;
        }
    }
    const QString dir = QFileInfo(to).absolutePath();
    if (!makePath(dir)) {
        m_error = QStringLiteral("无法创建目标目录，移动操作无法执行，请检查：\n") + dir;
        return Failed;
    }
    if (!relocate(from, to)) {
        m_error = QString::fromUtf8(kSourceBusy);
        return Failed;
    }
    // Comes after the KeptAside entry, so rollback frees the path before the replaced file returns
    // to it.
    m_journal.append({MovedEntry, from, to});
    return Moved;
}

bool VLocalMove::clearTarget(const QString& to)
{
    if (!QFileInfo::exists(to) || keepAside(to))
        return true;
    m_error = QString::fromUtf8(kTargetBusy);
    return false;
}

VLocalMove::Result VLocalMove::moveFolder(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir())
        return Skipped;
    if (!QFileInfo::exists(to)) {
        if (!makePath(QFileInfo(to).absolutePath())) {
            m_error = QStringLiteral("目录复制时出错");
            return Failed;
        }
        // One rename moves the whole tree with one journal entry. If it fails, as between volumes,
        // the merge below moves the tree file by file.
        if (VFileOps::rename(from, to)) {
            m_journal.append({MovedEntry, from, to});
            return Moved;
        }
    }
    return mergeFolder(from, to) ? Moved : Failed;
}

bool VLocalMove::mergeFolder(const QString& from, const QString& to)
{
    if (!makePath(to)) {
        m_error = QStringLiteral("目录复制时出错");
        return false;
    }
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Links to folders are not descended into, which keeps the merge inside the source tree;
        // moveFile then skips them, as they are not files.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!mergeFolder(entry.absoluteFilePath(), target))
                return false;
        } else if (moveFile(entry.absoluteFilePath(), target, true, false) == Failed) {
            return false;
        }
    }
    // Added after the entries of its subfolders, so commit removes inner folders before outer
    // ones.
    m_journal.append({EmptiedFolder, from, to});
    return true;
}

void VLocalMove::rollback()
{
    while (!m_journal.isEmpty()) {
        const Entry e = m_journal.takeLast();
        bool ok = true;
        switch (e.kind) {
            case MovedEntry:
                // A failed step is logged and the loop goes on, so the older entries still get
                // their turn.
                ok = relocate(e.to, e.from) ||
                     (QFileInfo(e.to).isDir() && VFileOps::rename(e.to, e.from));
                break;
            case MadeFolder:
                // rmdir takes only an empty folder; whatever was moved into it has a newer entry
                // and has already left.
                ok = QDir().rmdir(e.to);
                break;
            case KeptAside:
                ok = VFileOps::rename(e.to, e.from);
                break;
            case EmptiedFolder:
                break;
        }
        if (!ok)
            qDebug() << "VLocalMove::rollback"
                     << "could not put back" << e.to << "->" << e.from;
    }
}

void VLocalMove::commit()
{
    for (const Entry& e : qAsConst(m_journal)) {
        if (e.kind == KeptAside) {
            if (QFileInfo(e.to).isDir())
                QDir(e.to).removeRecursively();
            else
                QFile::remove(e.to);
        } else if (e.kind == EmptiedFolder) {
            // Only folders the move has emptied; anything left in them stays.
            QDir().rmdir(e.from);
        }
    }
    m_journal.clear();
}
