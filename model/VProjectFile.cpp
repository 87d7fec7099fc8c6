/*
 * Keeps one attached file of a project record in step with the server's JSON and with its copies
 * on disk. fillInfo feeds the setters; a new path becomes a full URL and, for a picture, a
 * thumbnail URL, and a missing thumbnail is fetched at once. Downloads go through VUtility and
 * come back to getFilePathFinished or downloadFileFinished, which retry, give up or store the
 * cached name. Local paths are worked out from m_localFileName, m_localThumbName or m_fileName, so
 * these must be set before a path is asked for. Picture, thumbnail and file share one retry
 * counter.
 */
#include "VProjectFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "VEntityHost.h"
#include "VEntityList.h"
#include "VProjectBaseInfo.h"
#include "VProjectRecordUtils.h"
#include "VSafePath.h"
#include "VServiceUrl.h"
#include "VUtility.h"

using VProjectRecordUtils::edit;

namespace {
// A name from the server inside a cache folder; empty for a name that would leave it.
QString cachePath(const QString& dir, const QString& name)
{
    // An unfilled record has no name yet; it gets an empty path here without a refusal in the log.
    if (dir.isEmpty() || name.isEmpty())
        return QString();
    QString error;
    const QString path = VSafePath::resolve(dir, name, &error);
    if (path.isEmpty())
        qDebug() << "VProjectFile: refused cache name" << error;
    return path;
}

bool exists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString projectFileStoreUrl()
{
    // Empty while the host or its service URLs are missing; setFilePathUrl then keeps the bare
    // path as its URL.
    VEntityHost* host = VEntityHost::instance();
    VServiceUrl* urls = host ? host->serviceUrl() : nullptr;
    return urls ? urls->projectCloudFileUrl() : QString();
}
}  // namespace

VProjectFile::VProjectFile(QObject* parent) : QObject(parent)
{
    initCacheDirs();
}

VProjectFile::VProjectFile(VProjectBaseInfo* projectBaseInfo, QObject* parent)
    : QObject(parent), m_projectBaseInfo(projectBaseInfo)
{
    initCacheDirs();
}

void VProjectFile::initCacheDirs()
{
    // Without a host both folders stay empty, and then cachePath gives no path and neither
    // download starts.
    VEntityHost* host = VEntityHost::instance();
    if (host)
        host->cacheFolders(&mLocalImageDir, &mLocalFileDir);
}

QString VProjectFile::id() const
{
    return m_id;
}
QString VProjectFile::fileId() const
{
    return m_fileId;
}
int VProjectFile::fileType() const
{
    return m_fileType;
}
QString VProjectFile::fileName() const
{
    return m_fileName;
}
QString VProjectFile::fileExt() const
{
    return m_fileExt;
}
int VProjectFile::fileSize() const
{
    return m_fileSize;
}
QString VProjectFile::filePath() const
{
    return m_filePath;
}
QString VProjectFile::filePathUrl() const
{
    return m_filePathUrl;
}
QString VProjectFile::filePathThumbUrl() const
{
    return m_filePathThumbUrl;
}
int VProjectFile::recordState() const
{
    return m_recordState;
}
int VProjectFile::linkState() const
{
    return m_linkState;
}
QString VProjectFile::linkFile() const
{
    return m_linkFile;
}
bool VProjectFile::isImage() const
{
    // Type 1 is a picture. This decides the cache folder, which name field is used and whether a
    // path change can start a download.
    return m_fileType == 1;
}
double VProjectFile::sumFileSize() const
{
    return m_sumFileSize;
}
VProjectBaseInfo* VProjectFile::projectBaseInfo() const
{
    return m_projectBaseInfo;
}
int VProjectFile::downloadTimes() const
{
    return m_downloadTimes;
}
int VProjectFile::fileDownloadState() const
{
    return m_fileDownloadState;
}
int VProjectFile::thumbDownloadState() const
{
    return m_thumbDownloadState;
}
void VProjectFile::setDownloadTimes(int times)
{
    m_downloadTimes = times;
}

QString VProjectFile::localFilePath() const
{
    // A picture is stored under the name its download reported or, before that, the last part of
    // its path; other files keep their own m_fileName.
    if (isImage())
        return cachePath(mLocalImageDir, m_localFileName);
    return cachePath(mLocalFileDir, m_fileName);
}

QString VProjectFile::getLocalFilePathThumb() const
{
    return cachePath(mLocalImageDir, m_localThumbName);
}

QString VProjectFile::localThumbPath() const
{
    // The thumbnail wins; without it the full picture or file stands in, and the result is empty
    // when neither is on disk. Unlike localFilePath, this checks that the file exists.
    const QString thumb = getLocalFilePathThumb();
    if (exists(thumb))
        return thumb;
    const QString file = localFilePath();
    return exists(file) ? file : QString();
}

bool VProjectFile::isFileCached()
{
    return exists(localFilePath());
}
bool VProjectFile::isThumbCached()
{
    return exists(getLocalFilePathThumb());
}

void VProjectFile::fillInfo(QJsonObject json)
{
    // An empty object leaves the record as it is. In a filled one, a missing key reads as an empty
    // string or 0 and overwrites the old value.
    if (json.isEmpty())
        return;
    auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    auto number = [&json](const char* key) { return json.value(QLatin1String(key)).toInt(); };
    setId(text("Id"));
    // Type and ids must be set before the path: setFilePathUrl asks isImage, and the thumbnail
    // download it may start is named after the file id or record id.
    setFileType(number("FileType"));
    setFileId(text("FileId"));
    setFileName(text("FileName"));
    setFileExt(text("FileExt"));
    setFileSize(number("FileSize"));
    setSumFileSize(json.value(QLatin1String("SumFileSize")).toDouble());
    setFilePathUrl(text("FilePath"), true, false);
    // A row without a FileId takes it from its path: "up/ab.cd.jpg" gives the name "ab.cd.jpg"
    // and, cut at the first dot, the id "ab". With no slash lastIndexOf is -1, so mid(0) keeps the
    // whole path.
    if (m_fileId.isEmpty() && !m_filePath.isEmpty()) {
        const QString name = m_filePath.mid(m_filePath.lastIndexOf(QLatin1Char('/')) + 1);
        setFileId(name.section(QLatin1Char('.'), 0, 0));
    }
    // Comes last because the setters above can mark the record as modified, though the values came
    // from the server.
    VProjectRecordUtils::loaded(this, m_recordState);
}

QJsonObject VProjectFile::getJson()
{
    // The pointer is cleared when the owning record is destroyed; the row needs that record's ids,
    // so none is built without it.
    if (!m_projectBaseInfo)
        return QJsonObject();
    return QJsonObject{{"Id", m_id},
                       {"ProjectId", m_projectBaseInfo->projectId()},
                       {"SourceType", m_projectBaseInfo->baseType()},
                       {"SourceId", m_projectBaseInfo->id()},
                       {"FileType", m_fileType},
                       {"FileName", m_fileName},
                       {"FileExt", m_fileExt},
                       {"FileSize", m_fileSize},
                       {"SumFileSize", m_sumFileSize},
                       {"FileId", m_fileId},
                       {"FilePath", m_filePath},
                       {"RecordState", m_recordState}};
}

void VProjectFile::setId(QString id)
{
    edit(this, m_id, id, m_recordState, &VProjectFile::idChanged);
}

void VProjectFile::setFileExt(QString fileExt)
{
    edit(this, m_fileExt, fileExt, m_recordState, &VProjectFile::fileExtChanged);
}

void VProjectFile::setFileId(QString fileId)
{
    edit(this, m_fileId, fileId, m_recordState, &VProjectFile::fileIdChanged);
}

void VProjectFile::setFileName(QString fileName)
{
    edit(this, m_fileName, fileName, m_recordState, &VProjectFile::fileNameChanged);
}

void VProjectFile::setFileType(int fileType)
{
    edit(this, m_fileType, fileType, m_recordState, &VProjectFile::fileTypeChanged);
}

void VProjectFile::setFileSize(int fileSize)
{
    // The record state is not passed on here, so a new size alone does not mark the record as
    // modified.
    VEntityList::set(this, m_fileSize, fileSize, &VProjectFile::fileSizeChanged);
}

void VProjectFile::writeFilePathUrl(QString filePathUrl)
{
    setFilePathUrl(filePathUrl, true, false);
}

void VProjectFile::setFilePathUrl(QString filePathUrl, bool isDownloadImageCache,
                                  bool isForceDownload)
{
    const QString path = filePathUrl;
    // The path as received is compared first, so setting the same value again starts no download.
    if (path == m_filePath)
        return;
    m_filePath = path;
    QString url;
    // A full web address is used as it is; anything else is appended to the store URL with no
    // separator added, so "p/7.jpg" after "S/" becomes "S/p/7.jpg".
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        url = path;
    else if (!path.isEmpty())
        url = projectFileStoreUrl() + path;
    if (url == m_filePathUrl)
        return;
    m_filePathUrl = url;
    if (VRecordState::markModified(m_recordState))
        emit recordStateChanged(m_recordState);
    if (isImage()) {
        if (path.contains(QLatin1Char('/')))
            m_localFileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        // Must run before the cache check below, which reads the thumbnail name set by it.
        setFilePathThumbUrl(url);
        m_downloadTimes = DownloadAttempts;
        const QString cached = isDownloadImageCache ? getLocalFilePathThumb() : localFilePath();
        if (isForceDownload || !exists(cached))
            beginDownloadImage(isDownloadImageCache);
    }
    emit filePathUrlChanged(url);
}

void VProjectFile::setFilePathUrl(QString filePathUrl, bool isDownloadImageCache)
{
    setFilePathUrl(filePathUrl, isDownloadImageCache, false);
}

void VProjectFile::setFilePathUrl(QString filePathUrl)
{
    setFilePathUrl(filePathUrl, true, false);
}

void VProjectFile::setFilePathThumbUrl(QString filePathThumbUrl)
{
    // Only a dot of the last path segment: a host name's dots are not a suffix.
    const int slashBefore = filePathThumbUrl.lastIndexOf(QLatin1Char('/'));
    int dot = filePathThumbUrl.lastIndexOf(QLatin1Char('.'));
    if (dot < slashBefore)
        dot = -1;
    // "x/pic.jpg" becomes "x/pic_la.jpg"; "a.b/pic" has its only dot before the slash, so it
    // becomes "a.b/pic_la".
    m_filePathThumbUrl =
        dot < 0 ? filePathThumbUrl + QStringLiteral("_la")
                : filePathThumbUrl.left(dot) + QStringLiteral("_la") + filePathThumbUrl.mid(dot);
    const int slash = m_filePathThumbUrl.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        m_localThumbName = m_filePathThumbUrl.mid(slash + 1);
}

void VProjectFile::setRecordState(int recordState)
{
    if (VRecordState::accept(m_recordState, recordState))
        emit recordStateChanged(recordState);
}

void VProjectFile::setLinkState(int linkState)
{
    VEntityList::set(this, m_linkState, linkState, &VProjectFile::linkStateChanged);
}

void VProjectFile::setLinkFile(QString linkFile)
{
    VEntityList::set(this, m_linkFile, linkFile, &VProjectFile::linkFileChanged);
}

void VProjectFile::setSumFileSize(double sumFileSize)
{
    VEntityList::set(this, m_sumFileSize, sumFileSize, &VProjectFile::sumFileSizeChanged);
}

void VProjectFile::downloadSourceImage(bool isForceDownload)
{
    m_downloadTimes = DownloadAttempts;
    if (!isForceDownload && exists(localFilePath()))
        return;
    beginDownloadImage(false);
}

void VProjectFile::downloadSourceImage()
{
    downloadSourceImage(false);
}

void VProjectFile::downloadFile(bool isForceDownload)
{
    m_downloadTimes = DownloadAttempts;
    beginDownloadFile(isForceDownload);
}

void VProjectFile::downloadFile()
{
    downloadFile(false);
}

void VProjectFile::beginDownloadImage(bool isThumb)
{
    // mkpath also succeeds for a folder that already exists, so this stops only when the folder is
    // unset or cannot be made; the download state stays untouched.
    if (mLocalImageDir.isEmpty() || !QDir().mkpath(mLocalImageDir)) {
        qDebug() << "VProjectFile::beginDownloadImage" << mLocalImageDir << "创建目录失败";
        return;
    }
    QString name = m_fileId.isEmpty() ? m_id : m_fileId;
    QString url;
    // The suffix keeps the thumbnail's name apart from the full picture's, and getFilePathFinished
    // uses it to tell which of the two has arrived.
    if (isThumb) {
        m_thumbDownloadState = 1;
        url = m_filePathThumbUrl;
        name += QStringLiteral("_la");
    } else {
        m_fileDownloadState = 1;
        url = m_filePathUrl;
    }
    // The slot is named as text, so the compiler will not notice if getFilePathFinished is
    // renamed.
    VUtility::instance()->downloadImage(this, QByteArrayLiteral("getFilePathFinished"), QUrl(url),
                                        mLocalImageDir, name);
}

void VProjectFile::beginDownloadFile(bool isForceDownload)
{
    if (mLocalFileDir.isEmpty() || !QDir().mkpath(mLocalFileDir)) {
        qDebug() << "VProjectFile::beginDownloadFile" << mLocalFileDir << "创建目录失败";
        return;
    }
    // localFilePath only ever names an entry inside the cache folder.
    const QString local = localFilePath();
    // Forcing removes the old copy first. Retries call this with false, so a later try does not
    // delete again.
    if (isForceDownload && exists(local))
        QFile::remove(local);
    VUtility::instance()->downloadFile(this, QByteArrayLiteral("downloadFileFinished"),
                                       QUrl(m_filePathUrl), mLocalFileDir, m_fileName);
}

bool VProjectFile::attemptFailed(VDownloadImage::ErrorType error, const char* where,
                                 const std::function<void()>& retry)
{
    qDebug() << where << " ,error:" << error << ",downloadtimes:" << m_downloadTimes;
    // With 3 tries, the first failure leaves 2 and the second leaves 1, both retrying a download
    // error; the third leaves 0, refills the counter and returns true.
    --m_downloadTimes;
    if (m_downloadTimes > 0) {
        if (error == VDownloadImage::DownloadError)
            retry();
        return false;
    }
    m_downloadTimes = DownloadAttempts;
    return true;
}

void VProjectFile::fileCached(const QString& fileName)
{
    m_downloadTimes = DownloadAttempts;
    // The name is set before the signals go out, because localFilePath reads it for a picture
    // while listeners run.
    m_localFileName = fileName;
    m_fileDownloadState = 0;
    if (m_projectBaseInfo)
        emit m_projectBaseInfo->downloadFilePathSuccess(localFilePath(), localThumbPath(),
                                                        isImage(), m_fileId);
    emit localFilePathChanged();
    // Announced too, since localThumbPath falls back to this file when there is no thumbnail.
    emit localThumbPathChanged();
}

void VProjectFile::getFilePathFinished(VDownloadImage::ErrorType error, QString dir,
                                       QString fileName)
{
    Q_UNUSED(dir)
    const bool isThumb = fileName.contains(QLatin1String("_la"));
    if (error != VDownloadImage::NoError) {
        if (attemptFailed(error, "VProjectFile::getFilePathFinished",
                          [this, isThumb] { beginDownloadImage(isThumb); }))
            (isThumb ? m_thumbDownloadState : m_fileDownloadState) = 3;
        return;
    }
    if (!isThumb) {
        fileCached(fileName);
        return;
    }
    m_downloadTimes = DownloadAttempts;
    m_localThumbName = fileName;
    m_thumbDownloadState = 0;
    emit localThumbPathChanged();
}

void VProjectFile::downloadFileFinished(VDownloadImage::ErrorType error, QString dir,
                                        QString fileName)
{
    if (error != VDownloadImage::NoError) {
        if (attemptFailed(error, "VProjectFile::downloadFileFinished",
                          [this] { beginDownloadFile(false); })) {
            // Reached once the tries are used up; the owning record, if it still exists, is told
            // with the last error.
            m_fileDownloadState = 3;
            if (m_projectBaseInfo)
                emit m_projectBaseInfo->downloadFilePathError(error,
                                                              QStringLiteral("下载文件失败"));
        }
        return;
    }
    qDebug() << "下载成功 ,dir:" << dir << ",filename:" << fileName
             << ",mLocalFileDir:" << mLocalFileDir;
    fileCached(fileName);
}
