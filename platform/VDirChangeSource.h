#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

// Change notification for a whole folder tree (inotify): every folder of the
// tree is watched, folders created or moved in get their watch (and their
// contents reported as added), removed ones lose it. Records carry the
// actions 1 added, 2 removed, 3 modified, 4 old name and 5 new name of a
// rename, with names relative to the root and "/" as separator. A wake (an
// eventfd) ends a wait from another thread.
class VDirChangeSource
{
public:
    enum Action
    {
        Added = 1,
        Removed = 2,
        Modified = 3,
        RenamedOldName = 4,
        RenamedNewName = 5
    };
    struct Record
    {
        int action = 0;
        QString name;
    };
    enum WaitResult
    {
        Ready,  // changes (or a wake) are waiting
        Failed  // the wait itself failed
    };

    VDirChangeSource();
    ~VDirChangeSource();
    VDirChangeSource(const VDirChangeSource&) = delete;
    VDirChangeSource& operator=(const VDirChangeSource&) = delete;

    // Opens the tree; on failure the error number is returned in errorNumber.
    bool open(const QString& rootPath, int* errorNumber);
    void close();
    bool isOpen() const { return m_inotify >= 0; }

    // Blocks until changes are readable or wake() was called.
    WaitResult wait(int* errorNumber);
    // Reads what is waiting without blocking. overflow tells that the kernel
    // queue overflowed and changes were lost (the tree needs a rescan).
    bool read(QVector<Record>& records, bool* overflow, int* errorNumber);
    // Thread-safe: makes the current or next wait return.
    void wake();
    // Drops a pending wake.
    void resetWake();

    // How long an unpaired old name waits for its new name (moved out of the
    // tree when none comes).
    void setPairingWait(int ms) { m_pairingWait = ms; }

private:
    bool addWatches(const QString& relative, QVector<Record>* scanned);
    void dropWatches(const QString& relative);
    void renameWatches(const QString& from, const QString& to);
    QString relativeOf(int wd, const char* name) const;
    bool readBatch(QByteArray& buffer, int timeout, int* errorNumber, bool* gotData);

    int m_inotify = -1;
    int m_wakeFd = -1;
    int m_pairingWait = 10;
    QString m_root;
    QHash<int, QString> m_pathOfWatch;
    QHash<QString, int> m_watchOfPath;
    // Names already reported by a scan of a new folder, whose own creation
    // record may still come.
    QSet<QString> m_scanned;
};
