/*
 * Keeps the state of a download in parts in a file beside the target, so that it can be continued
 * later. open, write and close produce the record, and encode fixes its layout. isValidConfig
 * reads that layout back and checks it against the wanted file id. An old record has to be read
 * before open is called, because open empties it.
 */
#include "VDownloadRecord.h"

#include <QDataStream>
#include <QDebug>

namespace {

// Used for writing and reading alike: the bytes of a QDataStream depend on version and byte order,
// so a change on one side makes stored records unreadable.
void setVersion(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_6);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Linux has no hidden attribute; the record's name stays "<target>.~vcc".
void markHidden(const QString&) {}

}  // namespace

VDownloadRecord::VDownloadRecord(const QString& targetPath) : m_file(pathFor(targetPath)) {}

VDownloadRecord::~VDownloadRecord()
{
    close();
}

QString VDownloadRecord::pathFor(const QString& targetPath)
{
    return targetPath + QStringLiteral(".~vcc");
}

bool VDownloadRecord::open()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    markHidden(m_file.fileName());
    return true;
}

bool VDownloadRecord::isOpen() const
{
    return m_file.isOpen() && m_file.isWritable();
}

QByteArray VDownloadRecord::encode(const QString& fileId, const QVector<ContinuePart>& entries,
                                   qint64 total, qint64 fileSize)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setVersion(out);
    // The count comes before the parts and tells isValidConfig how many to read. The order and
    // integer widths here must match the reads there.
    out << fileId << qint32(entries.size());
    for (const ContinuePart& p : entries) {
        // The labels take up space in the stream but the reader does not compare them; values are
        // found by position alone.
        out << QStringLiteral("startPos:") << qint64(p.startPos) << QStringLiteral("endPos:")
            << qint64(p.endPos) << QStringLiteral("block:") << qint64(p.block)
            << QStringLiteral("downloadedBytes:") << qint64(p.downloadedBytes);
    }
    out << QStringLiteral("totalDownloadedBytes:") << qint64(total) << QStringLiteral("fileSize:")
        << qint64(fileSize);
    return bytes;
}

bool VDownloadRecord::write(const QString& fileId, const QVector<ContinuePart>& entries,
                            qint64 total, qint64 fileSize)
{
    // An empty list is not written, as isValidConfig would reject a count of 0.
    if (!isOpen() || entries.isEmpty())
        return false;
    const QByteArray bytes = encode(fileId, entries, total, fileSize);
    const bool ok = m_file.write(bytes) == bytes.size();
    // Hands Qt's buffer to the system, so the record does not wait for close.
    m_file.flush();
    return ok;
}

void VDownloadRecord::close()
{
    if (m_file.isOpen())
        m_file.close();
}

void VDownloadRecord::remove()
{
    close();
    m_file.remove();
}

// Returns a new object on every path, never null, which the caller has to delete. isValid is set
// only after all checks, so test that and not parts, which can hold entries after a failed read.
ContinueData* VDownloadRecord::isValidConfig(const QString& fileId, const QString& targetPath)
{
    auto* data = new ContinueData;
    QFile file(pathFor(targetPath));
    if (!file.open(QIODevice::ReadOnly))
        return data;
    QDataStream in(&file);
    setVersion(in);
    QString storedId;
    qint32 count = 0;
    in >> storedId >> count;
    // A missing or cut-off id reads as an empty string and is rejected here too.
    if (storedId.isEmpty() || storedId != fileId) {
        qDebug() << "VDownloadManager::isValidConfig"
                 << "将继续下载的fileId:" << fileId << ",从文件中读取的fileId:" << storedId;
        return data;
    }
    // From 1 to 6 parts are accepted, which also bounds the loop when the count is damaged.
    if (count < 1 || count > 6) {
        qDebug() << "VDownloadManager::isValidConfig"
                 << "从文件中读取的分段大小<=0 或 >=6:" << count;
        return data;
    }
    QString label;
    for (int i = 0; i < count; ++i) {
        ContinuePart p;
        qint64 start = 0, end = 0, block = 0, downloaded = 0;
        in >> label >> start >> label >> end >> label >> block >> label >> downloaded;
        p = {start, end, block, downloaded};
        // Only the first part may start at 0. Reads past the end of a short file give 0 as well,
        // so they stop here or at the next check.
        if (i > 0 && start == 0)
            return data;
        const quint64 s = quint64(start), e = quint64(end), d = quint64(downloaded);
        // With start 500 and end 999, 300 downloaded bytes reach 800 and pass, while 600 reach
        // 1100 and fail. Compared as unsigned, a negative start becomes huge and fails against an
        // ordinary end.
        if (!(s < e) || e == 0 || block == 0 || s + d > e) {
            qDebug() << "VDownloadManager::isValidConfig"
                     << "读取pos位置失败,index:" << i << ",startPos:" << start << ",endPos:" << end
                     << ",block:" << block << ",downloadedBytes:" << downloaded;
            return data;
        }
        data->parts.append(p);
    }
    QString totalLabel, sizeLabel;
    qint64 total = 0, fileSize = 0;
    in >> totalLabel >> total >> sizeLabel >> fileSize;
    qDebug() << "统计值:" << totalLabel << total << sizeLabel << fileSize;
    // A size of 0 is only logged; the parts alone decide whether the record can be used.
    if (fileSize == 0)
        qDebug() << "VDownloadManager::isValidConfig"
                 << "读取文件大小失败,nfileSize:" << 0 << ",不影响程序继续";
    // Compares each pair once, for three parts 0-1, 0-2 and 1-2. All parts must have the same
    // block, and no two may share a start or an end.
    for (int i = 0; i < data->parts.size(); ++i) {
        for (int j = i + 1; j < data->parts.size(); ++j) {
            const ContinuePart& a = data->parts.at(i);
            const ContinuePart& b = data->parts.at(j);
            if (a.block != b.block || a.startPos == b.startPos || a.endPos == b.endPos) {
                qDebug() << "VDownloadManager::isValidConfig"
                         << "比较block,startPos,endPos出现错误,i:[" << i
                         << ",startPos:" << a.startPos << ",endPos:" << a.endPos
                         << ",block:" << a.block << "],j:[" << j << ",startPos:" << b.startPos
                         << ",endPos:" << b.endPos << ",block:" << b.block << "]";
                data->parts.clear();
                return data;
            }
        }
    }
    data->isValid = true;
    data->fileId = storedId;
    data->partCount = count;
    data->totalDownloadedBytes = total;
    return data;
}
