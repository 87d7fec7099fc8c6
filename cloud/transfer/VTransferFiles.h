#pragma once

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include "VCloudFile.h"
#include "VTransferFile.h"

// The GUI-thread side of the transfers. A file is registered when its transfer is queued
// (take, on the GUI thread); transfer threads never touch the file object: they post calls
// and reports with its ticket, and the file is looked up here, on its own thread. Lives for
// the whole process, so a late post always has its receiver.
class VTransferFiles : public QObject
{
    Q_OBJECT
public:
    static VTransferFiles* instance();

    // GUI thread: the file's copy for a transfer thread, under a new ticket.
    VTransferFile take(VCloudFile* file);
    // GUI thread: the file of a ticket, null when it is gone or was released.
    VCloudFile* file(quint64 ticket) const;
    // The names of the live files behind entries that hold a `file` copy; on the GUI thread.
    template <typename Entries>
    QStringList fileNames(const Entries& entries) const
    {
        QStringList names;
        for (const auto& entry : entries) {
            if (VCloudFile* live = file(entry.file.ticket))
                names << live->name();
        }
        return names;
    }
    void release(quint64 ticket);
    // GUI thread: records which registered files are gone or lie below a folder being
    // deleted, for the transfer threads' folder-delete stops.
    void markDeleted();

    // Any thread.
    bool isGone(quint64 ticket) const;
    bool isDeleted(quint64 ticket) const;
    int registeredCount() const;
    // call(file) on the GUI thread, skipped once the file is gone.
    template <typename Call>
    void post(quint64 ticket, Call call)
    {
        if (ticket == 0)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, ticket, call] {
                if (VCloudFile* f = file(ticket))
                    call(f);
            },
            Qt::QueuedConnection);
    }
    // call(file, or null when it is gone) on the GUI thread; then the ticket is released.
    template <typename Call>
    void report(quint64 ticket, Call call)
    {
        QMetaObject::invokeMethod(
            this,
            [this, ticket, call] {
                call(file(ticket));
                release(ticket);
            },
            Qt::QueuedConnection);
    }

private:
    VTransferFiles();

    struct Entry
    {
        QPointer<VCloudFile> file;
        QMetaObject::Connection watch;
    };
    // GUI thread only.
    QHash<quint64, Entry> m_files;
    mutable QMutex m_lock;
    quint64 m_next = 0;
    QSet<quint64> m_gone;
    QSet<quint64> m_deleted;
};
