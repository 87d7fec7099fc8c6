#include "VDownloadRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDebug>
#include <QFileInfo>

namespace {

void setVersion(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_5_6);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Linux has no hidden attribute; the record's name stays "<target>.~vcc".
void markHidden(const QString&) {}

// Opens a record that is a plain file, following no link; a planted FIFO or
// device neither blocks nor is written.
bool openPlain(const QString& path, int flags, QIODevice::OpenMode mode, QFile* file)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file->open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace

VDownloadRecord::VDownloadRecord(const QString& targetPath) : m_path(pathFor(targetPath)) {}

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
    close();
    // Not emptied: the record keeps its blocks, so a disk that fills up during the run
    // still takes the rewrite at its end.
    if (!openPlain(m_path, O_WRONLY | O_CREAT, QIODevice::WriteOnly, &m_file))
        return false;
    markHidden(m_path);
    return true;
}

bool VDownloadRecord::isOpen() const
{
    return m_file.isOpen() && m_file.isWritable();
}

QByteArray VDownloadRecord::encode(const QString& fileId, const QVector<ContinuePart>& entries,
                                   qint64 total, qint64 fileSize, const QByteArray& etag,
                                   const QByteArray& lastModified)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setVersion(out);
    out << fileId << qint32(entries.size());
    for (const ContinuePart& p : entries) {
        out << QStringLiteral("startPos:") << qint64(p.startPos) << QStringLiteral("endPos:")
            << qint64(p.endPos) << QStringLiteral("block:") << qint64(p.block)
            << QStringLiteral("downloadedBytes:") << qint64(p.downloadedBytes);
    }
    out << QStringLiteral("totalDownloadedBytes:") << qint64(total) << QStringLiteral("fileSize:")
        << qint64(fileSize);
    // Readers of the fixed layout stop before these.
    if (!etag.isEmpty() || !lastModified.isEmpty())
        out << QStringLiteral("ETag:") << QString::fromLatin1(etag)
            << QStringLiteral("Last-Modified:") << QString::fromLatin1(lastModified);
    return bytes;
}

bool VDownloadRecord::write(const QString& fileId, const QVector<ContinuePart>& entries,
                            qint64 total, qint64 fileSize, const QByteArray& etag,
                            const QByteArray& lastModified)
{
    if (!isOpen() || entries.isEmpty())
        return false;
    const QByteArray bytes = encode(fileId, entries, total, fileSize, etag, lastModified);
    // In place from the start; only a longer old content is cut after it.
    bool ok = m_file.seek(0) && m_file.write(bytes) == bytes.size();
    ok = m_file.flush() && ok;
    if (ok && m_file.size() > bytes.size())
        ok = m_file.resize(bytes.size());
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
    // A link is removed itself, never what it points to.
    QFile::remove(m_path);
}

ContinueData* VDownloadRecord::isValidConfig(const QString& fileId, const QString& targetPath)
{
    auto* data = new ContinueData;
    QFile file;
    // A planted link or FIFO is no record.
    if (!openPlain(pathFor(targetPath), O_RDONLY, QIODevice::ReadOnly, &file))
        return data;
    QDataStream in(&file);
    setVersion(in);
    QString storedId;
    qint32 count = 0;
    in >> storedId >> count;
    if (storedId.isEmpty() || storedId != fileId) {
        qDebug() << "VDownloadManager::isValidConfig"
                 << "将继续下载的fileId:" << fileId << ",从文件中读取的fileId:" << storedId;
        return data;
    }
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
        if (i > 0 && start == 0)
            return data;
        // Signed: a negative offset is no huge one.
        if (start < 0 || end <= start || block <= 0 || downloaded < 0 || downloaded > end - start) {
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
    if (!in.atEnd()) {
        QString etagLabel, etag, modifiedLabel, modified;
        in >> etagLabel >> etag >> modifiedLabel >> modified;
        if (etag.size() <= 1024 && modified.size() <= 1024) {
            data->etag = etag.toLatin1();
            data->lastModified = modified.toLatin1();
        }
    }
    qDebug() << "统计值:" << totalLabel << total << sizeLabel << fileSize;
    if (fileSize == 0)
        qDebug() << "VDownloadManager::isValidConfig"
                 << "读取文件大小失败,nfileSize:" << 0 << ",不影响程序继续";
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
    const QFileInfo target(targetPath);
    const qint64 dataSize = target.isFile() ? target.size() : -1;
    if (fileSize < 0 || (fileSize > 0 && dataSize >= 0 && dataSize != fileSize)) {
        qDebug() << "VDownloadManager::isValidConfig"
                 << "数据文件大小与记录不符,fileSize:" << fileSize << ",数据文件:" << dataSize;
        data->parts.clear();
        return data;
    }
    data->fileId = storedId;
    data->partCount = count;
    data->totalDownloadedBytes = total;
    data->fileSize = fileSize > 0 ? fileSize : qMax<qint64>(dataSize, 0);
    QString why;
    if (!fitsFile(*data, data->fileSize, &why)) {
        qDebug() << "VDownloadManager::isValidConfig" << why;
        data->parts.clear();
        return data;
    }
    data->isValid = true;
    return data;
}

bool VDownloadRecord::fitsFile(const ContinueData& data, qint64 fileSize, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (fileSize <= 0 || data.parts.isEmpty())
        return fail(QStringLiteral("记录没有可续传的范围,fileSize:%1").arg(fileSize));
    qint64 remaining = 0;
    for (const ContinuePart& p : data.parts) {
        const qint64 last = qMin(p.endPos, fileSize - 1);
        const qint64 next = p.startPos + p.downloadedBytes;
        if (p.startPos < 0 || p.downloadedBytes < 0 || p.block <= 0 || next > last ||
            (p.endPos + 1) % p.block != 0 || p.endPos - p.startPos >= p.block ||
            (p.endPos + 1) / p.block > 6 || p.endPos + 1 - p.block >= fileSize)
            return fail(QStringLiteral("记录的范围不在文件内,startPos:%1,endPos:%2,block:%3,"
                                       "downloadedBytes:%4,fileSize:%5")
                            .arg(p.startPos)
                            .arg(p.endPos)
                            .arg(p.block)
                            .arg(p.downloadedBytes)
                            .arg(fileSize));
        remaining += last - next + 1;
    }
    if (data.totalDownloadedBytes != fileSize - remaining)
        return fail(QStringLiteral("记录的已下载字节数与范围不符,totalDownloadedBytes:%1,应为:%2")
                        .arg(data.totalDownloadedBytes)
                        .arg(fileSize - remaining));
    return true;
}
