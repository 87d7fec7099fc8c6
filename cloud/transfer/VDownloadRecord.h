#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include "ContinueData.h"

// The hidden resume record "<target>.~vcc" beside a partly downloaded file:
// a QDataStream (Qt 5.6, big-endian) of the file id and part count, one entry
// per stopped part and the totals.
class VDownloadRecord
{
public:
    explicit VDownloadRecord(const QString& targetPath);
    ~VDownloadRecord();

    static QString pathFor(const QString& targetPath);

    // Opens the record write-only for one run, keeping what it holds until the first write.
    // A record that is a symbolic link (or no plain file) is not opened, so nothing outside it
    // is written.
    bool open();
    bool isOpen() const;
    // Writes the whole record over the old one, in place, and flushes it: a run writes it when
    // its parts start and again when it stops. The server's validators of the file follow the
    // totals.
    bool write(const QString& fileId, const QVector<ContinuePart>& entries, qint64 total,
               qint64 fileSize, const QByteArray& etag = QByteArray(),
               const QByteArray& lastModified = QByteArray());
    void close();
    // Closes and deletes the record.
    void remove();

    static QByteArray encode(const QString& fileId, const QVector<ContinuePart>& entries,
                             qint64 total, qint64 fileSize, const QByteArray& etag = QByteArray(),
                             const QByteArray& lastModified = QByteArray());
    // Reads and checks the record of targetPath for fileId; the caller owns the result,
    // whose isValid tells whether it may be resumed.
    // The data file must have the record's size and every entry must lie within it.
    static ContinueData* isValidConfig(const QString& fileId, const QString& targetPath);
    // The entries describe a file of fileSize bytes: each range starts inside it, has bytes
    // left, lies on the split's block grid, and the total is what the ranges leave out.
    static bool fitsFile(const ContinueData& data, qint64 fileSize, QString* why = nullptr);

private:
    QString m_path;
    QFile m_file;
};
