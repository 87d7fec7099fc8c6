/*
 * Hands out tickets for cloud files and resolves them again on the GUI thread. The ticket table
 * belongs to that thread, while the sets of gone and deleted tickets sit behind a mutex so
 * transfer threads can query them. A ticket lives from take() to release(), which report() calls
 * after its callback.
 */
#include "VTransferFiles.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include "VCloudFile.h"
#include "VCloudFolder.h"

VTransferFiles* VTransferFiles::instance()
{
    // Never deleted: posts from transfer threads may still arrive at the end.
    static VTransferFiles* const s_instance = new VTransferFiles();
    return s_instance;
}

VTransferFiles::VTransferFiles()
{
    qRegisterMetaType<VTransferFile>("VTransferFile");
    // The first caller of instance() may be a transfer thread; posted calls run on the thread this
    // object belongs to, so it moves to the application's.
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

VTransferFile VTransferFiles::take(VCloudFile* file)
{
    VTransferFile copy;
    if (!file)
        return copy;
    Q_ASSERT(QThread::currentThread() == thread());
    VCloudFolder* parent = file->parentFolder();
    copy.id = file->id();
    copy.name = file->name();
    copy.hash = file->hash();
    copy.size = file->size();
    copy.filePreview = file->filePreview();
    copy.fileUrl = file->fileUrl();
    copy.fileSource = file->fileSource();
    copy.projectId = parent ? parent->sourceId() : QString();
    copy.deleting = file->isDeleteFlagSetted() || (parent && parent->isDeleteFolder());
    {
        QMutexLocker lock(&m_lock);
        // Incremented before use: the first ticket is 1, and 0 stays free to mean no file.
        copy.ticket = ++m_next;
    }
    const quint64 ticket = copy.ticket;
    Entry entry;
    entry.file = file;
    // The connection is kept so that release can cut it; otherwise a file destroyed later would
    // add a released ticket to m_gone for good.
    entry.watch = connect(file, &QObject::destroyed, this, [this, ticket] {
        QMutexLocker lock(&m_lock);
        m_gone.insert(ticket);
    });
    m_files.insert(ticket, entry);
    return copy;
}

VCloudFile* VTransferFiles::file(quint64 ticket) const
{
    const auto it = m_files.constFind(ticket);
    // An entry outlives its file until release; the QPointer then yields null.
    return it == m_files.cend() ? nullptr : it->file.data();
}

void VTransferFiles::release(quint64 ticket)
{
    const Entry entry = m_files.take(ticket);
    disconnect(entry.watch);
    QMutexLocker lock(&m_lock);
    m_gone.remove(ticket);
    m_deleted.remove(ticket);
}

void VTransferFiles::markDeleted()
{
    // Built without the lock, which then covers just the assignment. The new set replaces the old
    // one, so a ticket that no longer qualifies drops out.
    QSet<quint64> deleted;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        VCloudFile* f = it->file.data();
        VCloudFolder* parent = f ? f->parentFolder() : nullptr;
        if (!f || (parent && parent->isDeleteFolder()))
            deleted.insert(it.key());
    }
    QMutexLocker lock(&m_lock);
    m_deleted = deleted;
}

bool VTransferFiles::isGone(quint64 ticket) const
{
    QMutexLocker lock(&m_lock);
    return m_gone.contains(ticket);
}

bool VTransferFiles::isDeleted(quint64 ticket) const
{
    QMutexLocker lock(&m_lock);
    // m_gone is updated as files are destroyed, m_deleted only by markDeleted, so both are asked.
    return m_gone.contains(ticket) || m_deleted.contains(ticket);
}

int VTransferFiles::registeredCount() const
{
    return m_files.size();
}
