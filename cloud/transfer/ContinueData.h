#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

// One range of a stopped download: the part's next request asks for
// startPos + downloadedBytes to endPos.
struct ContinuePart
{
    qint64 startPos = 0;
    qint64 endPos = 0;
    qint64 block = 0;
    qint64 downloadedBytes = 0;
};

// The resume state of a stopped download, read from its ".~vcc" record.
struct ContinueData
{
    bool isValid = false;
    QString fileId;
    int partCount = 0;
    qint64 totalDownloadedBytes = 0;
    // The record's file size, or when it gave none the data file's.
    qint64 fileSize = 0;
    // The server's version of the file when the record was written (empty when it gave none).
    QByteArray etag;
    QByteArray lastModified;
    QVector<ContinuePart> parts;
};

Q_DECLARE_METATYPE(ContinueData)
Q_DECLARE_METATYPE(ContinueData*)
