#pragma once

#include <QList>
#include <QString>

// Moves local files and folders with a journal, so that a move that fails half-way, or
// one the server refuses afterwards, can be put back exactly: only what was moved or
// made goes back, and a replaced target is kept aside until the move is committed.
class VLocalMove
{
public:
    enum Result
    {
        Moved,
        Skipped,
        Failed
    };

    VLocalMove() = default;
    ~VLocalMove() = default;
    VLocalMove(const VLocalMove&) = delete;
    VLocalMove& operator=(const VLocalMove&) = delete;

    // A file to the path to. An existing target is skipped, or (replace) kept aside and
    // replaced, or (mustBeFree) a failure. A rename where the volume allows, else copy and remove.
    Result moveFile(const QString& from, const QString& to, bool replace, bool mustBeFree);
    // Makes way for a file that is not cached: an existing target is kept aside.
    bool clearTarget(const QString& to);
    // A folder tree to the path to, merged into an existing folder (its files replaced).
    Result moveFolder(const QString& from, const QString& to);

    // The text of the last failure.
    QString error() const { return m_error; }
    // Puts everything back, newest first.
    void rollback();
    // Drops what was kept aside and the emptied source folders.
    void commit();

private:
    enum Kind
    {
        MovedEntry,
        MadeFolder,
        KeptAside,
        EmptiedFolder
    };
    struct Entry
    {
        Kind kind;
        QString from;
        QString to;
    };

    bool makePath(const QString& dir);
    bool keepAside(const QString& path);
    bool relocate(const QString& from, const QString& to);
    bool mergeFolder(const QString& from, const QString& to);

    QList<Entry> m_journal;
    QString m_error;
};
