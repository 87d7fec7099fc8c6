/*
 * Downloads one file over HTTP as up to six parallel ranges, each fetched by a part object in its
 * own thread, and ends with one done or downloadError signal. A probe first learns the size and
 * validators, then the data file and resume record are prepared and the parts are started. Chunk
 * and end signals from the parts come back to this object's thread, which keeps the byte counts
 * and collects the unfinished ranges. When the last part leaves m_parts, the run is settled as
 * cancelled, stopped, restarted, failed or verified. Stop and cancel only set flags and queue
 * requests, so the result follows later through the same path.
 */
#include "VDownloadTask.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>

#include "VCalSpeedTime.h"
#include "VCloudFileCall.h"
#include "VDiskSpace.h"
#include "VDownloadPart.h"
#include "VDownloadRecord.h"
#include "VFileDigest.h"
#include "VNetworkAccessManager.h"
#include "VRedaction.h"
#include "VRetireThread.h"
#include "VTransferFiles.h"

namespace {

const qint64 MiB = 1024 * 1024;

QString headerErrorText(int code, const QString& error)
{
    return QStringLiteral("网络错误,http头信息错误,错误代码:%1,错误信息:%2").arg(code).arg(error);
}

}  // namespace

// Cuts the file into n blocks rounded up to whole bytes, so the last range can end past the file.
// For 67108865 bytes (64 MiB + 1) n is 2 and the block 33554433: the ranges are 0-33554432 and
// 33554433-67108865, while the last real byte is 67108864. Code that counts bytes therefore limits
// the end to fileSize - 1.
QVector<VDownloadTask::Range> VDownloadTask::splitRanges(qint64 fileSize, qint64* block)
{
    int n = 6;
    // The limits are exclusive: exactly 64 MiB already gives two parts, and 1 GiB or more keeps
    // the six set above.
    if (fileSize < 64 * MiB)
        n = 1;
    else if (fileSize < 128 * MiB)
        n = 2;
    else if (fileSize < 256 * MiB)
        n = 3;
    else if (fileSize < 512 * MiB)
        n = 4;
    else if (fileSize < 1024 * MiB)
        n = 5;
    const qint64 b = fileSize / n + (fileSize % n ? 1 : 0);
    if (block)
        *block = b;
    QVector<Range> ranges;
    for (int i = 0; i < n; ++i)
        ranges.append({i * b, (i + 1) * b - 1});
    return ranges;
}

QString VDownloadTask::openFailureText(const QString& path, const QString& error)
{
    // Both values go into a single arg call, so a path that itself contains "%2" is not taken for
    // a placeholder.
    return QStringLiteral("下载的文件无法创建或打开,请检查目录的权限,文件:%1,错误信息:%2")
        .arg(QDir::toNativeSeparators(path), error);
}

// The probe asks this again for the target of each redirect, so a server cannot lead the download
// to another scheme.
bool VDownloadTask::isAllowedUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

VDownloadTask::VDownloadTask(const QUrl& downloadUrl, const QString& target,
                             const VTransferFile& cloudFile, const QString& id, qint64 knownSize,
                             const QJsonObject& row, bool open, bool resume, QObject* parent)
    : QObject(parent),
      needOpen(open),
      resuming(resume),
      url(downloadUrl),
      file(cloudFile),
      targetPath(target),
      fileId(id),
      m_knownSize(knownSize),
      json(row)
{
    // These pointer types appear in signal arguments; a queued connection can only carry types
    // that are registered by name.
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
    qRegisterMetaType<ContinueData*>("ContinueData*");
}

VDownloadTask::~VDownloadTask()
{
    // Each part is told to abort before its thread is asked to quit; the request is queued because
    // the part lives in that thread. The part object itself goes through the deleteLater tied to
    // the thread's finished signal.
    for (PartEntry& e : m_parts) {
        QMetaObject::invokeMethod(e.part, "abortPassive", Qt::QueuedConnection);
        e.thread->quit();
        retireThread(e.thread, 1000);
    }
    if (m_watchdogThread) {
        // The watchdog runs only its timer and ends at once; a thread still running
        // when its object goes would end the process.
        m_watchdogThread->quit();
        m_watchdogThread->wait();
    }
    delete m_dataFile;
    delete m_record;
}

void VDownloadTask::setProbeTimeout(int ms)
{
    m_probeTimeout = ms;
}
void VDownloadTask::setWatchdogInterval(int ms)
{
    m_watchdogInterval = ms;
}
void VDownloadTask::setProgressInterval(int ms)
{
    m_progressInterval = ms;
}

// Takes ownership of pData: each early return deletes it, and otherwise startParts does. The call
// blocks in the probe's nested event loop, so stop and cancel can arrive while it is still
// running.
void VDownloadTask::downloadFile(uint downloadMode, ContinueData* pData)
{
    Q_UNUSED(downloadMode)
    if (file.isNull() || VTransferFiles::instance()->isGone(file.ticket)) {
        const QString text = QStringLiteral("文件已被删除，下载终止");
        qDebug() << "VDownloadTask::downloadFile" << text;
        delete pData;
        m_ended = true;
        emit downloadError(FailedCode, text, nullptr);
        return;
    }
    int code = 0;
    QString text;
    if (!probe(&code, &text)) {
        delete pData;
        failProbe(code, text);
        return;
    }
    if (pData) {
        // The record, the data file and the server must describe the same file.
        const QFileInfo data(targetPath);
        // An empty text after this chain means the record fits. Validators are compared only if
        // the record holds at least one, and then both must match: a recorded ETag that the server
        // no longer sends also counts as a changed file.
        QString why;
        if (pData->fileSize != fileSize)
            why = QStringLiteral("记录的文件大小:%1,服务器文件大小:%2")
                      .arg(pData->fileSize)
                      .arg(fileSize);
        else if (!data.isFile() || data.size() != fileSize)
            why = QStringLiteral("数据文件大小:%1,文件大小:%2").arg(data.size()).arg(fileSize);
        else if ((!pData->etag.isEmpty() || !pData->lastModified.isEmpty()) &&
                 (pData->etag != m_etag || pData->lastModified != m_lastModified))
            why = QStringLiteral("服务器上的文件已更改,记录的ETag:%1,Last-Modified:%2")
                      .arg(QString::fromLatin1(pData->etag),
                           QString::fromLatin1(pData->lastModified));
        else
            VDownloadRecord::fitsFile(*pData, fileSize, &why);
        if (!why.isEmpty()) {
            qDebug() << "VDownloadTask::downloadFile"
                     << "续传记录与文件不符,重新下载:" << why;
            delete pData;
            pData = nullptr;
            // From here the run counts as fresh: prepareFile truncates the old data, and failProbe
            // deletes the file rather than keeping it.
            resuming = false;
        }
    }
    if (!prepareFile(&text)) {
        delete pData;
        failProbe(FailedCode, text);
        return;
    }
    // An empty file has no byte to ask for, so no part would ever report an end; finishRun is
    // called directly and its size check compares 0 with 0.
    if (fileSize == 0) {
        // Nothing to fetch: the empty file is complete.
        delete pData;
        if (m_record)
            m_record->remove();
        finishRun();
        return;
    }
    startParts(pData);
}

// Asks for the file until an answer with status 200 gives its size, following redirects, and waits
// for each answer in a nested event loop. On success fileSize, m_etag, m_lastModified and the
// final url are set; on failure code and text say why. The loop's exit code is 0 for an answer, -1
// for a timeout and -2 for a stop or cancel.
bool VDownloadTask::probe(int* code, QString* text)
{
    m_probeManager = new VNetworkAccessManager(this);
    connect(m_probeManager, &QNetworkAccessManager::sslErrors, this, &VDownloadTask::onSslErrors);
    m_probeLoop = new QEventLoop(this);
    m_probeTimer = new QTimer(this);
    m_probeTimer->setSingleShot(true);
    connect(m_probeTimer, &QTimer::timeout, this, &VDownloadTask::onTimeout);
    m_probing = true;
    int redirects = 0;
    int withoutStatus = 0;
    bool ok = false;
    for (;;) {
        if (!isAllowedUrl(url)) {
            // Only http and https: the access manager would also read local and data URLs.
            *code = FailedCode;
            *text = headerErrorText(int(QNetworkReply::ProtocolUnknownError),
                                    QStringLiteral("不支持的下载地址"));
            break;
        }
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        // A compressed answer has no usable length: the parts could not ask for ranges.
        request.setRawHeader("Accept-Encoding", "identity");
        // The timer is started anew for each request, so redirects and repeated requests each get
        // the full time.
        m_probeTimer->start(m_probeTimeout);
        QNetworkReply* reply = m_probeManager->get(request);
        // The body is never read: the reply keeps no more of it than this.
        reply->setReadBufferSize(64 << 10);
        const auto first = connect(reply, &QNetworkReply::readyRead, m_probeLoop,
                                   [this] { m_probeLoop->exit(0); });
        const auto end =
            connect(reply, &QNetworkReply::finished, m_probeLoop, [this] { m_probeLoop->exit(0); });
        // The head is all the probe needs, also when no body follows it.
        const auto head = connect(reply, &QNetworkReply::metaDataChanged, m_probeLoop,
                                  [this] { m_probeLoop->exit(0); });
        // The flag is looked at before exec because an exit sent to a loop that is not yet running
        // is lost; without this a stop made earlier would wait for the answer or the timeout.
        const int loopCode = m_probeAborted ? -2 : m_probeLoop->exec();
        // A stop handled in the same pass as the answer is not overwritten by it.
        const int exitCode = m_probeAborted ? -2 : loopCode;
        // The loop object is used again for the next request, so a late signal of this reply must
        // not end that wait.
        disconnect(first);
        disconnect(end);
        disconnect(head);
        m_probeTimer->stop();
        // Everything needed is copied out before the reply is closed and aborted, since the abort
        // would set an error of its own.
        const int error = int(reply->error());
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        const QByteArray length = reply->rawHeader("Content-Length").trimmed();
        const QByteArray etag = reply->rawHeader("ETag").trimmed();
        const QByteArray lastModified = reply->rawHeader("Last-Modified").trimmed();
        const QString errorString = reply->errorString();
        reply->close();
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
        *code = FailedCode;
        if (exitCode != 0) {
            *text = error != QNetworkReply::NoError
                        ? headerErrorText(error, errorString)
                        : QStringLiteral("网络超时或中断,http头错误信息:%1").arg(errorString);
            break;
        }
        if (error != QNetworkReply::NoError) {
            *text = headerErrorText(error, errorString);
            break;
        }
        // The count runs over the whole probe: the first and second replies without a status lead
        // to a new request, the third ends the probe.
        if (!status.isValid()) {
            // A reply without a status is asked again, three times at most.
            if (++withoutStatus < 3)
                continue;
            *text = QStringLiteral("网络超时或中断,http头错误信息:%1").arg(errorString);
            break;
        }
        const int httpCode = status.toInt();
        // Only 302 is followed; another redirect status such as 301 falls through to the test for
        // 200 and ends the probe. Three redirects are followed, the fourth is refused.
        if (httpCode == 302) {
            if (++redirects > 3) {
                *code = RedirectCode;
                *text =
                    QStringLiteral(
                        "http头响应错误,文件已从服务器临时转移或已被删除,错误代码:%1,httpCode:%2,"
                        "错误信息:%3,http错误信息:%4")
                        .arg(error)
                        .arg(httpCode)
                        .arg(errorString, reason);
                break;
            }
            if (target.isEmpty()) {
                *code = RedirectCode;
                *text = QStringLiteral(
                            "http头响应错误,重定向地址为空,此文件可能在服务器暂停转移删除,"
                            "响应错误代码:%1,httpCode:%2,错误信息:%3,http错误信息:%4")
                            .arg(error)
                            .arg(httpCode)
                            .arg(errorString, reason);
                break;
            }
            // Resolving against the current address lets the server send a relative target. The
            // member itself is changed, so the parts later ask the final address directly.
            url = url.resolved(target);
            continue;
        }
        if (httpCode != 200) {
            *text = QStringLiteral("服务器找不到文件");
            break;
        }
        if (length.isEmpty()) {
            // Without a size the file could only be taken as empty.
            *text = QStringLiteral("服务器未返回文件大小");
            break;
        }
        // Decimal digits only: no sign, no list, no suffix, at most 18 digits.
        bool digits = length.size() <= 18;
        for (char c : length)
            digits = digits && c >= '0' && c <= '9';
        if (!digits) {
            *text = QStringLiteral("服务器返回的文件大小不合法:%1")
                        .arg(QString::fromLatin1(length.left(64)));
            break;
        }
        // Eighteen digits stay below the qint64 maximum of about 9.2e18, so this conversion cannot
        // overflow.
        fileSize = length.toLongLong();
        // Validators longer than any server sends are not kept.
        m_etag = etag.size() <= 256 ? etag : QByteArray();
        m_lastModified = lastModified.size() <= 256 ? lastModified : QByteArray();
        ok = true;
        break;
    }
    // The timer and the loop are set to null after deletion because abortProbe and onTimeout test
    // these pointers to see whether a probe is waiting.
    m_probing = false;
    delete m_probeTimer;
    m_probeTimer = nullptr;
    delete m_probeLoop;
    m_probeLoop = nullptr;
    m_probeManager->deleteLater();
    m_probeManager = nullptr;
    return ok;
}

// Ends a run that has no parts yet. A fresh run leaves no target behind, while a resumed one keeps
// its partial data for another try.
void VDownloadTask::failProbe(int code, const QString& text)
{
    if (!resuming)
        QFile::remove(targetPath);
    qDebug() << "VDownloadTask::downloadFile" << VRedaction::redactText(text);
    report(code, text);
}

// Opens and sizes the data file, then sets up the watchdog, the record and the progress timer. On
// failure m_dataFile is null again, the writing mark is cleared and text holds the reason; nothing
// after the sizing step has been created then.
bool VDownloadTask::prepareFile(QString* text)
{
    if (!QFile::exists(targetPath))
        callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(MarkWriting); });
    // ReadWrite keeps the bytes of an earlier run; a fresh run truncates so that none of the old
    // content can remain.
    m_dataFile = new QFile(targetPath);
    // Unbuffered: a write that fails (a full disk) fails at once, not at a later flush.
    const QIODevice::OpenMode mode =
        QIODevice::Unbuffered |
        (resuming ? QIODevice::ReadWrite : (QIODevice::WriteOnly | QIODevice::Truncate));
    if (!m_dataFile->open(mode)) {
        callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOff(MarkWriting); });
        *text = openFailureText(targetPath, m_dataFile->errorString());
        qDebug() << "VDownloadTask::downloadFile" << targetPath << "无法打开";
        delete m_dataFile;
        m_dataFile = nullptr;
        return false;
    }
    // Every run gives the file its full size, so that a resumed run can tell a cut file.
    // A size the volume cannot hold is refused before any space is taken.
    quint64 available = 0, totalFree = 0;
    // A resumed file already has its full size, so it is not measured against the free space. If
    // the query itself fails, the resize below decides.
    const bool noRoom =
        !resuming &&
        VDiskSpace::query(QFileInfo(targetPath).absolutePath(), &available, &totalFree) &&
        quint64(fileSize) > available;
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(MarkWriting); });
    if (noRoom || !m_dataFile->resize(fileSize) || !m_dataFile->seek(0)) {
        callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOff(MarkWriting); });
        *text =
            QStringLiteral("可能是您的硬盘空间不足,或者对文件无权限,设备错误信息:") +
            (noRoom ? QStringLiteral("可用空间%1字节,文件大小%2字节").arg(available).arg(fileSize)
                    : m_dataFile->errorString());
        qDebug() << "VDownloadTask::downloadFile" << targetPath << "设置文件大小失败";
        delete m_dataFile;
        m_dataFile = nullptr;
        return false;
    }
    // A fresh file's blocks are taken at once where the volume can (the parts' writes then
    // find them allocated); elsewhere it stays sparse and fills as written.
    if (!resuming)
        ::fallocate(m_dataFile->handle(), 0, 0, off_t(fileSize));
    // The watchdog lives in a thread of its own, so the signals between it and this object are
    // queued. It is deleted when that thread finishes.
    m_watchdogThread = new QThread(this);
    m_watchdog = new VCalSpeedTime(fileSize, false);
    m_watchdog->setTickInterval(m_watchdogInterval);
    m_watchdog->moveToThread(m_watchdogThread);
    connect(this, &VDownloadTask::beginCalSpeed, m_watchdog, &VCalSpeedTime::beginCal);
    connect(this, &VDownloadTask::stopCalSpeed, m_watchdog, &VCalSpeedTime::stopCal);
    connect(this, &VDownloadTask::sendDownloadedBytes, m_watchdog,
            &VCalSpeedTime::recvDownloadedBytes);
    connect(m_watchdog, &VCalSpeedTime::disconnected, this, &VDownloadTask::onReConnecting);
    connect(m_watchdogThread, &QThread::finished, m_watchdog, &QObject::deleteLater);
    m_watchdogThread->start(QThread::NormalPriority);

    m_record = new VDownloadRecord(targetPath);
    // A record that cannot be opened does not end the run: recordOpen stays false, the record is
    // not written, and the download goes on without being resumable.
    recordOpen = m_record->open();
    if (!recordOpen)
        qDebug() << "不支持配置文件,即不支持断点续传";
    m_progressTimer = new QTimer(this);
    m_progressTimer->setSingleShot(true);
    connect(m_progressTimer, &QTimer::timeout, this, &VDownloadTask::flushProgress);
    return true;
}

// Turns the record, or a fresh split, into part entries, writes the start record and launches one
// thread per entry. It takes ownership of pData; null means start from byte 0, and the caller must
// then have set totalDownloadedBytes to zero.
void VDownloadTask::startParts(ContinueData* pData)
{
    QVector<PartEntry> entries;
    m_resumedRun = pData != nullptr;
    if (pData) {
        const qint64 block = pData->parts.isEmpty() ? 0 : pData->parts.first().block;
        qint64 sum = 0;
        for (const ContinuePart& p : pData->parts) {
            PartEntry e;
            // The start moves past what is already on disk and the written count begins at 0
            // again. An entry 1000-1999 with 400 bytes downloaded becomes a part for 1400-1999,
            // with 600 bytes left.
            e.start = p.startPos + p.downloadedBytes;
            e.end = p.endPos;
            e.block = block;
            entries.append(e);
            sum += p.downloadedBytes;
        }
        // The recorded total includes ranges finished earlier, which have no entry. If it is
        // larger than the file, only the bytes counted in the entries are used.
        totalDownloadedBytes =
            pData->totalDownloadedBytes <= fileSize ? pData->totalDownloadedBytes : sum;
    } else {
        qint64 block = 0;
        for (const Range& r : splitRanges(fileSize, &block)) {
            PartEntry e;
            e.start = r.start;
            e.end = r.end;
            e.block = block;
            entries.append(e);
        }
    }
    delete pData;
    // From here abortProbe does nothing, and a stop or cancel reaches the parts through
    // signalParts instead.
    m_partsStarted = true;
    writeStartRecord(entries);
    for (int i = 0; i < entries.size(); ++i) {
        PartEntry e = entries.at(i);
        e.index = uint(i);
        // The last argument is true only when a single part fetches from byte 0; a lone remaining
        // range of a resumed file gets false.
        e.part =
            new VDownloadPart(url, e.start, e.end, e.index, entries.size() == 1 && e.start == 0);
        e.part->setExpectedTotal(fileSize);
        e.part->setValidators(m_etag, m_lastModified);
        // The parts write to the file themselves through this descriptor, so m_dataFile must stay
        // open while they run; this object only counts what they report.
        e.part->setDataFile(m_dataFile ? m_dataFile->handle() : -1);
        e.thread = new QThread;
        e.part->moveToThread(e.thread);
        connect(e.part, &VDownloadPart::partFinished, this, &VDownloadTask::onPartFinished);
        connect(e.part, &VDownloadPart::partReadyRead, this, &VDownloadTask::onPartReadyRead);
        connect(e.part, &VDownloadPart::partWriteFailed, this, &VDownloadTask::onPartWriteFailed);
        connect(e.part, &VDownloadPart::partError, this, &VDownloadTask::onPartError);
        connect(e.part, &VDownloadPart::partStop, this, &VDownloadTask::onPartStop);
        connect(e.part, &VDownloadPart::partStopWhenError, this, &VDownloadTask::onStopedWhenError);
        connect(e.thread, &QThread::finished, e.part, &QObject::deleteLater);
        m_parts.insert(e.index, e);
        e.thread->start(QThread::HighPriority);
        // The signal is shared, so it is connected to this part just for one emit; otherwise each
        // new part would start the earlier ones again. The call is already queued to the part's
        // thread, and the disconnect does not take it back.
        const auto begin =
            connect(this, &VDownloadTask::beginPart, e.part, &VDownloadPart::beginDownload);
        emit beginPart();
        disconnect(begin);
    }
    // Set after the loop without missing an end: the parts' signals are queued to this thread and
    // are not handled before this method returns.
    runningParts = entries.size();
    emit beginCalSpeed();
    callOnCloudFile(file, [](VCloudFile* f) { f->emitstartDownload(); });
}

void VDownloadTask::writeStartRecord(const QVector<PartEntry>& entries)
{
    // Written now, while the disk has room, and rewritten in place at the stop: a record that
    // keeps its blocks survives a disk that fills up during the run.
    if (!recordOpen || !m_record)
        return;
    QVector<ContinuePart> parts;
    // The downloaded count is 0 because start has already been moved past the bytes on disk; those
    // are contained in totalDownloadedBytes.
    for (const PartEntry& e : entries)
        parts.append({e.start, e.end, e.block, 0});
    if (!m_record->write(fileId, parts, totalDownloadedBytes, fileSize, m_etag, m_lastModified))
        qDebug() << "VDownloadTask::writeStartRecord"
                 << "续传记录写入失败" << VDownloadRecord::pathFor(targetPath);
}

// Counts a chunk that the part has already written. The part must still be in m_parts, so signals
// that arrive after takePart are ignored.
void VDownloadTask::onPartReadyRead(uint index, qulonglong startPostion, qulonglong downloadBytes,
                                    int size, QByteArray downloadData)
{
    Q_UNUSED(downloadData)
    if (!m_parts.contains(index))
        return;
    PartEntry& e = m_parts[index];
    // The part has written the chunk; after a stop or a cancel it no longer counts.
    if (!m_dataFile || noMoreWrites)
        return;
    const qint64 pos = qint64(startPostion + downloadBytes);
    const qint64 last = qMin(e.end, fileSize - 1);
    // Counts only bytes inside the range and the file. With a file of 67108865 bytes and a last
    // range ending at 67108865, a chunk of 10 at position 67108860 counts as 5, since the last
    // byte is 67108864.
    const qint64 length = qMin<qint64>(size, last - pos + 1);
    if (length <= 0)
        return;
    e.written += length;
    totalDownloadedBytes += length;
    emit sendDownloadedBytes(qulonglong(totalDownloadedBytes));
    m_pendingDelta += length;
    // A running timer is not restarted, so a steady flow of chunks still gives one progress report
    // per interval, with the deltas summed.
    if (!m_progressTimer->isActive())
        m_progressTimer->start(m_progressInterval);
}

void VDownloadTask::onPartWriteFailed(uint index, qulonglong position, QString errorText)
{
    qDebug() << "write出错, index:" << index << ",pos:" << position;
    // Several parts can fail on the same full disk; the first text is kept and the stop is
    // requested once.
    if (m_writeFailed)
        return;
    m_writeFailed = true;
    m_writeText =
        QStringLiteral("文件写入失败,可能是您的硬盘空间不足,下载已停止,请检查目录:%1,"
                       "错误详情:%2")
            .arg(QDir::toNativeSeparators(QFileInfo(targetPath).absolutePath()), errorText);
    stop();
}

void VDownloadTask::flushProgress()
{
    // Also called straight from finishRun, so the last bytes are reported without waiting for the
    // timer, which must then not fire again.
    if (m_progressTimer)
        m_progressTimer->stop();
    if (m_pendingDelta == 0)
        return;
    const qlonglong received = totalDownloadedBytes, total = fileSize, delta = m_pendingDelta;
    callOnCloudFile(file, [=](VCloudFile* f) { f->emitdownloadProgress(received, total, delta); });
    m_pendingDelta = 0;
}

// Removes the part from m_parts, which makes its later signals void, and retires its thread. The
// returned copy keeps the range and byte counts, but its pointers are cleared because the part is
// deleted with its thread.
VDownloadTask::PartEntry VDownloadTask::takePart(uint index, int waitMs)
{
    --runningParts;
    PartEntry e = m_parts.take(index);
    if (!e.thread)
        return e;
    e.thread->quit();
    retireThread(e.thread, ulong(waitMs));
    e.thread = nullptr;
    e.part = nullptr;
    return e;
}

void VDownloadTask::addEntry(const PartEntry& e)
{
    m_entries.append({e.start, e.end, e.block, e.written});
}

void VDownloadTask::signalParts(const char* member)
{
    // Every part hears one request, also one whose start is still queued: it
    // is queued behind that start, so a stop right after the start is not lost.
    for (PartEntry& e : m_parts) {
        // A part gets only the first request sent to it. A cancel that follows a stop still wins,
        // because finishRun looks at m_cancelRequested before anything else.
        if (e.part && !e.signalled) {
            e.signalled = true;
            QMetaObject::invokeMethod(e.part, member, Qt::QueuedConnection);
        }
    }
}

namespace {

// Bytes of the range still missing; the last range may reach past the file's end.
qint64 missingOf(qint64 start, qint64 end, qint64 written, qint64 fileSize)
{
    // For the range 33554433-67108865 of a file of 67108865 bytes with nothing written, this gives
    // 67108864 - 33554433 + 1 = 33554432. Without the limit one byte would seem missing for good.
    return qMin(end, fileSize - 1) - start + 1 - written;
}

}  // namespace

// The part's chunk signals were queued before this one and so are already counted, which makes
// e.written final here.
void VDownloadTask::onPartFinished(uint index, qulonglong downloadedBytes)
{
    Q_UNUSED(downloadedBytes)
    if (!m_parts.contains(index))
        return;
    if (m_dataFile)
        m_dataFile->flush();
    const PartEntry e = takePart(index, 500);
    // A range whose last chunks were dropped after a stop still has to be fetched.
    if (missingOf(e.start, e.end, e.written, fileSize) > 0)
        addEntry(e);
    if (m_parts.isEmpty())
        finishRun();
}

void VDownloadTask::onPartStop(uint index, qulonglong downloadBytes)
{
    Q_UNUSED(downloadBytes)
    if (!m_parts.contains(index))
        return;
    const PartEntry e = takePart(index, 200);
    // A complete range needs no entry: the record lists only what is missing.
    if (missingOf(e.start, e.end, e.written, fileSize) > 0)
        addEntry(e);
    if (m_parts.isEmpty())
        finishRun();
}

// Handles a part that ended on an error. The first code other than -1 becomes the cause of the
// run's failure and stops the remaining parts; later errors only add their unfinished range.
void VDownloadTask::onStopedWhenError(int errorCode, uint index, qulonglong downloadBytes,
                                      QString errorMsg)
{
    Q_UNUSED(downloadBytes)
    if (!m_parts.contains(index))
        return;
    // The failed part is taken out before signalParts runs, so the request goes only to the
    // others.
    const PartEntry e = takePart(index, 100);
    if (!errorSeen && errorCode != -1) {
        firstErrorCode = errorCode;
        firstErrorText = errorMsg;
        errorSeen = true;
        emit stopCalSpeed();
        signalParts("stopDownloadingWhenError");
    }
    if (missingOf(e.start, e.end, e.written, fileSize) > 0)
        addEntry(e);
    if (m_parts.isEmpty())
        finishRun();
}

void VDownloadTask::onPartError(int errorCode, uint index, QString errorMsg)
{
    if (!m_parts.contains(index))
        return;
    takePart(index, 200);
    if (errorCode == CancelledCode) {
        qDebug() << "VDownloadTask::onPartError"
                 << "主动发起取消下载";
        m_cancelRequested = true;
        noMoreWrites = true;
        signalParts("abortPassive");
        // The files go at once, while other parts may still be ending. Their slots find m_dataFile
        // null, and the second release in finishRun does no harm.
        releaseFiles(true, true);
    } else {
        qDebug() << "VDownloadTask::onPartError"
                 << "被动取消下载";
    }
    // The first text is kept, except that the text of a cancel replaces any other.
    if (m_cancelText.isEmpty() || errorCode == CancelledCode)
        m_cancelText = errorMsg;
    if (m_parts.isEmpty())
        finishRun();
}

// Can be called repeatedly: the data file is closed and forgotten the first time, and later calls
// delete by path if asked. The record object is kept, so that a restart can open it again.
void VDownloadTask::releaseFiles(bool removeData, bool removeRecord)
{
    if (m_dataFile) {
        m_dataFile->flush();
        m_dataFile->close();
        if (removeData)
            m_dataFile->remove();
        delete m_dataFile;
        m_dataFile = nullptr;
    } else if (removeData) {
        QFile::remove(targetPath);
    }
    if (m_record) {
        if (removeRecord)
            m_record->remove();
        else
            m_record->close();
    }
}

// Settles the run once no part is left. The order of the cases matters: cancel comes first, then a
// changed version, then a stop or error with ranges left to resume, and only then failure or
// verification.
void VDownloadTask::finishRun()
{
    flushProgress();
    emit stopCalSpeed();
    if (m_cancelRequested) {
        releaseFiles(true, true);
        report(CancelledCode, m_cancelText);
        return;
    }
    if (errorSeen && firstErrorCode == VDownloadPart::VersionChangedCode) {
        // What reached the file belongs to another version: nothing of it is kept.
        qDebug() << "VDownloadTask::finishRun" << firstErrorText;
        if (m_stopRequested && !m_writeFailed) {
            releaseFiles(false, true);
            reportStop();
            return;
        }
        if (!m_versionRestarted && !m_writeFailed) {
            m_versionRestarted = true;
            // Queued, so that the new probe's nested loop does not run inside the slot of the part
            // that ended last. A stop or cancel arriving in between is kept in its flag and seen
            // by the restart.
            QMetaObject::invokeMethod(this, &VDownloadTask::restartWithNewProbe,
                                      Qt::QueuedConnection);
            return;
        }
        failRun(m_writeFailed ? m_writeText : firstErrorText);
        return;
    }
    // A server that answered other bytes than asked (FailedCode from a part) leaves
    // nothing worth resuming; a transport failure or a stop keeps what reached the file.
    const bool refused = errorSeen && firstErrorCode == FailedCode;
    // Without unfinished ranges there is nothing to resume, so a stop that came after the last
    // byte was counted goes on to verification and can still end in success.
    if (!refused && !m_entries.isEmpty() && (errorSeen || m_stopRequested)) {
        // With no byte received there is nothing worth keeping, so the presized file and its
        // record are deleted.
        if (errorSeen && totalDownloadedBytes == 0) {
            releaseFiles(true, true);
            report(firstErrorCode, firstErrorText);
            return;
        }
        // Only bytes that reached the file are recorded, so a resumed run has no holes.
        // In range order: the reader refuses a later entry that starts at byte 0.
        std::sort(
            m_entries.begin(), m_entries.end(),
            [](const ContinuePart& a, const ContinuePart& b) { return a.startPos < b.startPos; });
        if (recordOpen && m_record)
            m_record->write(fileId, m_entries, totalDownloadedBytes, fileSize, m_etag,
                            m_lastModified);
        const qulonglong downloaded = qulonglong(totalDownloadedBytes);
        callOnCloudFile(file,
                        [downloaded](VCloudFile* f) { f->setHaveDownloadedBytes(downloaded); });
        releaseFiles(false, false);
        // A failed write is no user stop: the partial file and its record stay for a
        // later run once there is room.
        if (m_writeFailed)
            report(FailedCode, m_writeText);
        else if (errorSeen)
            report(firstErrorCode, firstErrorText);
        else
            reportStop();
        return;
    }
    QString failure;
    if (m_writeFailed)
        failure = m_writeText;
    else if (refused)
        failure = firstErrorText;
    else if (!m_entries.isEmpty())
        failure = QStringLiteral("下载的数据不完整,已下载字节数:%1,文件大小:%2")
                      .arg(totalDownloadedBytes)
                      .arg(fileSize);
    else
        failure = verifyFile();
    if (!failure.isEmpty()) {
        qDebug() << "VDownloadTask::finishRun" << failure;
        // A resumed run may rest on bad bytes from before, so it gets one full download before it
        // fails. When restartFromZero returns true the parts are running again, and nothing may be
        // reported here.
        if (!refused && m_resumedRun && !m_restarted && restartFromZero())
            return;
        failRun(failure);
        return;
    }
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(MarkWritten); });
    finished = true;
    // The file is closed and the record deleted before done is emitted, so a receiver can use the
    // path at once.
    releaseFiles(false, true);
    if (!m_ended) {
        m_ended = true;
        emit done(nullptr, targetPath, json, needOpen);
    }
}

// Returns an empty text when the file is accepted. Both sizes are needed: the file has its full
// length from the start, so only the byte count shows a gap.
QString VDownloadTask::verifyFile()
{
    if (!m_dataFile || !m_dataFile->flush())
        return QStringLiteral("下载的文件无法写入:%1").arg(targetPath);
    if (m_dataFile->size() != fileSize || totalDownloadedBytes != fileSize)
        return QStringLiteral(
                   "下载的文件大小与服务器不一致,文件大小:%1,已下载字节数:%2,服务器文件大小:%3")
            .arg(m_dataFile->size())
            .arg(totalDownloadedBytes)
            .arg(fileSize);
    const QByteArray expected =
        json.value(QLatin1String("FileHash")).toString().toLatin1().toLower();
    // fromHex skips characters that are not hex digits, so the round trip differs for anything but
    // 40 hex digits. A missing or malformed hash is not an error: the file is then accepted by its
    // size alone.
    if (expected.size() != 40 || QByteArray::fromHex(expected).toHex() != expected)
        return QString();
    const QByteArray actual = VFileDigest::ofFile(targetPath);
    if (actual != expected)
        return QStringLiteral("下载的文件校验失败,SHA-1:%1,服务器SHA-1:%2")
            .arg(QString::fromLatin1(actual), QString::fromLatin1(expected));
    return QString();
}

// Fetches the whole file again with the size and validators already known. Returns false if the
// file could not be resized, and the caller then reports the failure.
bool VDownloadTask::restartFromZero()
{
    qDebug() << "VDownloadTask::restartFromZero" << targetPath;
    // Set before anything can fail and not reset here, so a second failure ends the run instead of
    // looping.
    m_restarted = true;
    resuming = false;
    noMoreWrites = false;
    errorSeen = false;
    m_stopRequested = false;
    stalled = false;
    firstErrorCode = 0;
    firstErrorText.clear();
    m_entries.clear();
    totalDownloadedBytes = 0;
    // Cutting to 0 first drops all old content; growing again gives the parts their full-size
    // file.
    if (!m_dataFile || !m_dataFile->resize(0) || !m_dataFile->resize(fileSize))
        return false;
    if (m_record) {
        m_record->close();
        recordOpen = m_record->open();
    }
    startParts(nullptr);
    return true;
}

// Starts over after the server's file changed during the run, so the size and validators are asked
// for again. finishRun allows this once per task.
void VDownloadTask::restartWithNewProbe()
{
    if (m_ended)
        return;
    qDebug() << "VDownloadTask::restartWithNewProbe" << targetPath;
    resuming = false;
    noMoreWrites = false;
    errorSeen = false;
    stalled = false;
    firstErrorCode = 0;
    firstErrorText.clear();
    m_entries.clear();
    m_cancelText.clear();
    totalDownloadedBytes = 0;
    // Together with the cleared m_probeAborted this lets abortProbe reach the new probe; left set,
    // a stop would only go to parts that no longer exist.
    m_partsStarted = false;
    m_probeAborted = false;
    m_resumedRun = false;
    int code = 0;
    QString text;
    // A stop or cancel that came before this call skips the probe. Both flags are tested again
    // below because they can also be set while the probe waits.
    const bool probed = !m_stopRequested && !m_cancelRequested && probe(&code, &text);
    if (m_cancelRequested) {
        releaseFiles(true, true);
        report(CancelledCode, QString());
        return;
    }
    if (m_stopRequested) {
        releaseFiles(false, true);
        report(StoppedCode, QString());
        return;
    }
    if (!probed) {
        callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOff(MarkWriting); });
        releaseFiles(true, true);
        report(code, text);
        return;
    }
    // fileSize now holds the size from the new probe, which may differ from the length the file
    // had.
    if (!m_dataFile || !m_dataFile->resize(0) || !m_dataFile->resize(fileSize)) {
        failRun(QStringLiteral("可能是您的硬盘空间不足,或者对文件无权限,设备错误信息:") +
                (m_dataFile ? m_dataFile->errorString() : QString()));
        return;
    }
    if (m_record) {
        m_record->close();
        recordOpen = m_record->open();
    }
    if (fileSize == 0) {
        if (m_record)
            m_record->remove();
        finishRun();
        return;
    }
    startParts(nullptr);
}

void VDownloadTask::failRun(const QString& text)
{
    // The file and the record this run sized are not left behind.
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOff(MarkWriting); });
    releaseFiles(true, true);
    report(FailedCode, text);
}

void VDownloadTask::reportStop()
{
    // A stall is a failure the user is told of; a stop asked for needs no text.
    if (stalled)
        report(FailedCode,
               QStringLiteral("网络超时或中断,长时间没有收到数据,下载已停止,已下载字节数:%1,"
                              "文件大小:%2")
                   .arg(totalDownloadedBytes)
                   .arg(fileSize));
    else
        report(StoppedCode, QString());
}

void VDownloadTask::report(int code, const QString& text)
{
    // The guard for the single end signal: whichever path reports first wins, and later calls do
    // nothing.
    if (m_ended)
        return;
    m_ended = true;
    emit downloadError(code, text, nullptr);
}

// Marks the run as cancelled and asks the parts to end. The files are deleted and the result
// reported later, when the parts have answered.
void VDownloadTask::cancel()
{
    noMoreWrites = true;
    m_cancelRequested = true;
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(MarkCancelled); });
    abortProbe();
    emit stopCalSpeed();
    // Every part still downloading hears it, so none can complete the file.
    signalParts("cancelDownloading");
}

void VDownloadTask::abortProbe()
{
    // Also before the probe has begun: it then ends at its first step.
    if (m_partsStarted)
        return;
    // The flag holds the request when no loop is running, and the exit wakes a loop that is
    // already waiting.
    m_probeAborted = true;
    if (m_probeLoop)
        m_probeLoop->exit(-2);
    if (m_probeTimer)
        m_probeTimer->stop();
}

// Ends the run but keeps it resumable. Chunks whose signals are still queued are no longer
// counted, so the record may list bytes that are already on disk; a resumed run fetches them
// again, which costs time but leaves no hole.
void VDownloadTask::stop()
{
    abortProbe();
    emit stopCalSpeed();
    signalParts("stopDownloading");
    noMoreWrites = true;
    m_stopRequested = true;
}

// Despite its name nothing is reconnected: the watchdog's signal stops the run, and the stalled
// flag makes reportStop give it as a failure with a text.
void VDownloadTask::onReConnecting()
{
    stalled = true;
    stop();
}

void VDownloadTask::onTimeout()
{
    qDebug() << "超时";
    if (m_probeTimer)
        m_probeTimer->stop();
    // A code other than 0 makes the probe fail at once; a timeout is not tried again.
    if (m_probeLoop)
        m_probeLoop->exit(-1);
}

// Only logs the errors. It does not call ignoreSslErrors, so nothing here lets a connection with a
// bad certificate go on.
void VDownloadTask::onSslErrors(QNetworkReply* reply, QList<QSslError> errorList)
{
    Q_UNUSED(reply)
    QStringList lines;
    for (const QSslError& e : errorList)
        lines << e.errorString();
    qDebug() << "tid:" << quintptr(QThread::currentThreadId()) << "VDownloadTask::onSslErrors"
             << "ssl error : " + lines.join(QLatin1Char('\n'));
}
