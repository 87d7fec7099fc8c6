/*
 * Watches a folder tree with inotify, one watch per folder, and turns the raw events into added,
 * removed, modified and renamed records with paths relative to the root. open sets up the watches,
 * wait blocks until there are events or wake was called, and read drains the queue and keeps the
 * watches in step with folders that come, go or move. m_pathOfWatch and m_watchOfPath mirror each
 * other and must be changed together; m_scanned holds names already reported by a scan.
 */
#include "VDirChangeSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>

namespace {

// IN_ONLYDIR makes adding a watch fail if the path is no longer a folder, and IN_DONT_FOLLOW keeps
// it from going through a symlink.
const uint32_t watchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO |
                           IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

QString joined(const QString& base, const QString& name)
{
    return base.isEmpty() ? name : base + QLatin1Char('/') + name;
}

bool under(const QString& path, const QString& folder)
{
    // The added slash keeps siblings apart: "docs/a" is under "docs", "docs2" is not.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

VDirChangeSource::VDirChangeSource() = default;

VDirChangeSource::~VDirChangeSource()
{
    close();
}

bool VDirChangeSource::open(const QString& rootPath, int* errorNumber)
{
    close();
    *errorNumber = 0;
    QFileInfo info(rootPath);
    if (!info.isDir()) {
        *errorNumber = info.exists() ? ENOTDIR : ENOENT;
        return false;
    }
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0) {
        *errorNumber = errno;
        return false;
    }
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0) {
        *errorNumber = errno;
        close();
        return false;
    }
    m_root = QDir::cleanPath(rootPath);
    if (!addWatches(QString(), nullptr)) {
        *errorNumber = errno;
        close();
        return false;
    }
    return true;
}

void VDirChangeSource::close()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    m_inotify = -1;
    m_wakeFd = -1;
    m_pathOfWatch.clear();
    m_watchOfPath.clear();
    m_scanned.clear();
}

bool VDirChangeSource::addWatches(const QString& relative, QVector<Record>* scanned)
{
    const QString full = relative.isEmpty() ? m_root : m_root + QLatin1Char('/') + relative;
    // The watch is added before the listing, so an entry created in between shows up in the
    // listing, as an event or as both.
    const int wd = inotify_add_watch(m_inotify, QFile::encodeName(full).constData(), watchMask);
    if (wd < 0)
        return false;
    // inotify returns the same number for a folder that is already watched, so a number known
    // under another path drops that old path first.
    const QString previous = m_pathOfWatch.value(wd);
    if (!previous.isNull() && previous != relative)
        m_watchOfPath.remove(previous);
    m_pathOfWatch.insert(wd, relative);
    m_watchOfPath.insert(relative, wd);

    const QFileInfoList entries = QDir(full).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = joined(relative, entry.fileName());
        // During open nothing is recorded. Later, each entry found is reported and remembered, so
        // that read can skip its create event if one is queued as well.
        if (scanned) {
            scanned->append({Added, name});
            m_scanned.insert(name);
        }
        // Symlinks to folders are listed but not entered, which also rules out loops. A subfolder
        // that cannot be watched does not fail the scan.
        if (entry.isDir() && !entry.isSymLink())
            addWatches(name, scanned);
    }
    return true;
}

void VDirChangeSource::dropWatches(const QString& relative)
{
    for (auto it = m_watchOfPath.begin(); it != m_watchOfPath.end();) {
        if (!it.key().isEmpty() && under(it.key(), relative)) {
            inotify_rm_watch(m_inotify, it.value());
            m_pathOfWatch.remove(it.value());
            it = m_watchOfPath.erase(it);
        } else {
            ++it;
        }
    }
}

void VDirChangeSource::renameWatches(const QString& from, const QString& to)
{
    // Collected first, because inserting into the hash during the loop could invalidate the
    // iterator.
    QHash<QString, int> moved;
    for (auto it = m_watchOfPath.begin(); it != m_watchOfPath.end();) {
        if (!it.key().isEmpty() && under(it.key(), from)) {
            // With "a" renamed to "b", "a/x" gives mid(1) = "/x" and so "b/x". The watch numbers
            // stay valid, since inotify follows the folder and not its name.
            moved.insert(to + it.key().mid(from.size()), it.value());
            it = m_watchOfPath.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        m_watchOfPath.insert(it.key(), it.value());
        m_pathOfWatch.insert(it.value(), it.key());
    }
}

QString VDirChangeSource::relativeOf(int wd, const char* name) const
{
    auto it = m_pathOfWatch.constFind(wd);
    if (it == m_pathOfWatch.constEnd())
        return QString();
    return joined(*it, QFile::decodeName(name));
}

VDirChangeSource::WaitResult VDirChangeSource::wait(int* errorNumber)
{
    pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, -1);
        // Neither says which descriptor fired nor empties it: until resetWake runs, an earlier
        // wake makes further waits return at once.
        if (n > 0)
            return Ready;
        if (n < 0 && errno != EINTR) {
            *errorNumber = errno;
            return Failed;
        }
    }
}

void VDirChangeSource::wake()
{
    if (m_wakeFd < 0)
        return;
    // The counter adds up, so three wakes in a row need only one resetWake.
    const uint64_t one = 1;
    ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
    (void)written;
}

void VDirChangeSource::resetWake()
{
    if (m_wakeFd < 0)
        return;
    uint64_t count = 0;
    ssize_t got = ::read(m_wakeFd, &count, sizeof(count));
    (void)got;
}

bool VDirChangeSource::readBatch(QByteArray& buffer, int timeout, int* errorNumber, bool* gotData)
{
    buffer.clear();
    *gotData = false;
    if (timeout > 0) {
        pollfd fd = {m_inotify, POLLIN, 0};
        int n;
        do {
            n = ::poll(&fd, 1, timeout);
        } while (n < 0 && errno == EINTR);
        // A timeout is no error: gotData stays false, which tells read that no partner event came.
        if (n <= 0)
            return true;
    }
    char chunk[16384] __attribute__((aligned(__alignof__(struct inotify_event))));
    for (;;) {
        const ssize_t n = ::read(m_inotify, chunk, sizeof(chunk));
        if (n > 0) {
            buffer.append(chunk, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            *errorNumber = errno;
            return false;
        }
        break;
    }
    *gotData = !buffer.isEmpty();
    return true;
}

bool VDirChangeSource::read(QVector<Record>& records, bool* overflow, int* errorNumber)
{
    *overflow = false;
    struct Pending
    {
        uint32_t cookie = 0;
        QString name;
        bool isDir = false;
    };
    bool hasPending = false;
    Pending pending;
    auto endPending = [&]() {
        // Moved out of the tree.
        records.append({Removed, pending.name});
        if (pending.isDir)
            dropWatches(pending.name);
        hasPending = false;
    };

    QByteArray buffer;
    for (;;) {
        bool got = false;
        if (!readBatch(buffer, hasPending ? m_pairingWait : 0, errorNumber, &got))
            return false;
        if (!got)
            break;
        int offset = 0;
        while (offset + int(sizeof(inotify_event)) <= buffer.size()) {
            inotify_event event;
            memcpy(&event, buffer.constData() + offset, sizeof(event));
            const char* name = buffer.constData() + offset + sizeof(inotify_event);
            // len counts the padding zeros after the name: a 16-byte header with len 16 moves on
            // by 32.
            offset += int(sizeof(inotify_event) + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                *overflow = true;
                continue;
            }
            if (event.mask & IN_IGNORED) {
                const QString path = m_pathOfWatch.take(event.wd);
                // The path may already belong to a newer watch, for example after a delete and
                // re-create, so the entry goes only if it still holds this number.
                if (!path.isNull() && m_watchOfPath.value(path, -1) == event.wd)
                    m_watchOfPath.remove(path);
                continue;
            }
            if (event.len == 0)
                continue;
            const QString relative = relativeOf(event.wd, name);
            if (relative.isEmpty())
                continue;
            const bool isDir = event.mask & IN_ISDIR;
            // The first event for a scanned name clears its mark, but only a create is swallowed;
            // a delete is still reported.
            if (m_scanned.remove(relative) && (event.mask & IN_CREATE))
                continue;
            // The two halves of a rename share a cookie. Another event that gets this far ends the
            // pairing, and the old name is reported as removed.
            if (hasPending && !(event.mask & IN_MOVED_TO && event.cookie == pending.cookie))
                endPending();
            if (event.mask & IN_CREATE) {
                records.append({Added, relative});
                // Files may have been made in the new folder before its watch existed; the scan
                // reports them right after the folder.
                if (isDir)
                    addWatches(relative, &records);
            } else if (event.mask & IN_DELETE) {
                records.append({Removed, relative});
                if (isDir)
                    dropWatches(relative);
            } else if (event.mask & IN_MODIFY) {
                if (!isDir)
                    records.append({Modified, relative});
            } else if (event.mask & IN_MOVED_FROM) {
                pending = {event.cookie, relative, isDir};
                hasPending = true;
            } else if (event.mask & IN_MOVED_TO) {
                // The check above has ended pending entries with another cookie, so one left here
                // is the old name of this rename. Without it the entry counts as new and its
                // folders need watches.
                if (hasPending) {
                    records.append({RenamedOldName, pending.name});
                    records.append({RenamedNewName, relative});
                    if (isDir)
                        renameWatches(pending.name, relative);
                    hasPending = false;
                } else {
                    records.append({Added, relative});
                    if (isDir)
                        addWatches(relative, &records);
                }
            }
        }
        if (!hasPending)
            break;
    }
    if (hasPending)
        endPending();
    return true;
}
