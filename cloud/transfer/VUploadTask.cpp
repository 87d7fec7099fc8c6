/*
 * Runs one upload on its own thread: an optional preview first, then the file, in a single request
 * or in slices according to its size. Each request goes through post(), and its finished slot
 * takes the reply, parses and checks it, and either starts the next step or ends the task through
 * finish() or fail(). A watchdog on a further thread is fed the bytes sent and aborts a stalled
 * request by way of onDisConnected(). The flags canceled and disconnected decide how an abort is
 * reported, and m_reported lets only the first end through.
 */
#include "VUploadTask.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include "VCalSpeedTime.h"
#include "VCloudFileCall.h"
#include "VNetworkAccessManager.h"
#include "VRedaction.h"
#include "VUtils.h"

namespace {

const char* const StalledText = "连接服务器失败,请您检查网络情况或稍候再试";

// "offset" as a 64-bit integer; a fractional number is truncated toward zero.
qint64 offsetOf(const QJsonObject& data)
{
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, while toInt() could
    // not give an offset past 2147483647. A missing field reads as 0.
    return qint64(data.value(QLatin1String("offset")).toDouble());
}

// The platform's file and network texts are English: the user is told in Chinese first.
QString fileErrorText(const QFile& file)
{
    return QStringLiteral("上传的文件无法读取,请检查文件是否存在或已被其他程序占用,错误信息:%1")
        .arg(file.errorString());
}

QString logText(const QJsonObject& json)
{
    return VRedaction::redactText(QString::fromUtf8(VUtils::toJsonBytes(json)));
}

}  // namespace

VUploadTask::VUploadTask(QString address, QString localFile, QByteArray fileSign, QString preview,
                         QByteArray previewSignature, const VTransferFile& cloudFile,
                         QObject* parent)
    : QObject(parent),
      url(address),
      localFilePath(localFile),
      sign(fileSign),
      previewPath(preview),
      previewSign(previewSignature),
      file(cloudFile)
{
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
    // Taken from the copy made on the GUI thread; the task never reads the file object itself and
    // reaches it only through callOnCloudFile().
    m_hash = cloudFile.hash;
    m_knownSize = cloudFile.size;
    m_name = cloudFile.name;
    m_filePreview = cloudFile.filePreview;
}

VUploadTask::~VUploadTask()
{
    delete sliceFile;
    if (watchThread) {
        // The watchdog runs only its timer and ends at once; a thread still running
        // when its object goes would end the process.
        watchThread->quit();
        watchThread->wait();
    }
}

void VUploadTask::setFileService(const QString& base, const QString& appId)
{
    m_serviceBase = base;
    while (m_serviceBase.endsWith(QLatin1Char('/')))
        m_serviceBase.chop(1);
    m_appId = appId;
}

void VUploadTask::setWatchdogInterval(int ms)
{
    m_watchdogInterval = ms;
}

// The preview goes first when there is one, and onUploadPreviewFinished() then moves on to the
// file.
void VUploadTask::onBeginUpload()
{
    if (!m_filePreview.isEmpty() && !previewPath.isEmpty())
        uploadPreview();
    else
        uploadBySize();
}

void VUploadTask::onBeginUploadPreview()
{
    if (!m_filePreview.isEmpty() && !previewPath.isEmpty())
        uploadPreview();
    else if (!localFilePath.isEmpty())
        uploadBySize();
    else
        fail(-1, QStringLiteral("预览图本地路径为空或上传路径为空。"), false);
}

// Start of the file's own upload, and also where a cancel that came before it is reported.
void VUploadTask::uploadBySize()
{
    if (canceled) {
        // Cancelled before the file's upload began. A preview-only task leaves the file's
        // states alone: its content is on the server.
        if (!localFilePath.isEmpty())
            callOnCloudFile(file, [](VCloudFile* f) {
                f->setLocalState(2);
                f->setItemStatus(4);
            });
        // A stall and a user's cancel both end here, told apart by disconnected. The file is not
        // told again: onDisConnected() has already given it the stall error, and a cancel shows no
        // error at all.
        fail(disconnected ? int(StalledCode) : int(CancelledCode),
             disconnected ? QString::fromUtf8(StalledText) : QString(), false);
        return;
    }
    // The choice rests on the size recorded in the file's copy, and a file of exactly SingleLimit
    // still goes in one request. The size sent to the store is read from disk later.
    if (m_knownSize <= SingleLimit)
        singleUpload();
    else
        beginSliceUpload();
}

void VUploadTask::ensureNetwork()
{
    // Made on first use, which comes after the task has moved to its thread, so the manager
    // belongs to the thread that uses it. Later requests share it and can reuse its connections.
    if (network)
        return;
    network = new VNetworkAccessManager(this);
    connect(network, &QNetworkAccessManager::sslErrors, this, &VUploadTask::onSslErrors);
}

QNetworkReply* VUploadTask::post(const QString& address, const QList<VUploadReply::Part>& form,
                                 const QByteArray& hostName, const QByteArray& authorization,
                                 qint64 payload)
{
    const QUrl base(m_serviceBase);
    QByteArray host = base.host().toUtf8();
    if (base.port() != -1)
        host += ':' + QByteArray::number(base.port());
    // The same boundary must go into the header and into the reply that builds the body, or the
    // store could not find the parts.
    const QByteArray boundary = VUploadReply::boundary();
    QNetworkRequest request{QUrl(address)};
    request.setRawHeader(hostName, host);
    request.setRawHeader("Authorization", authorization);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setRawHeader("User-Agent", VNetworkAccessManager::userAgent());
    // Transfers take their answers as they are, like the downloads.
    request.setRawHeader("Accept-Encoding", "identity");
    ensureNetwork();
    reply = new VUploadReply(request, form, boundary, network, this);
    // Each request reports its own progress from 0.
    lastBytesSent = 0;
    // Number of content bytes in the request, which onUploadProgress() uses as its cap; 0 means
    // that there is none to count.
    m_payload = payload;
    return reply;
}

void VUploadTask::makeFormPart(QList<VUploadReply::Part>* form, const QByteArray& name,
                               const QByteArray& body)
{
    VUploadReply::Part part;
    part.disposition = "form-data; name=\"" + name + "\"";
    part.body = body;
    form->append(part);
}

// The first call makes the watchdog and its thread; later calls only give it a new total and begin
// again. The new total and the begin are queued from the same thread to the same object, so the
// total is in place when counting starts.
void VUploadTask::startWatchdog(qint64 total)
{
    if (watchThread) {
        // A local copy, so the lambda does not read the task's member from the watchdog's thread.
        VCalSpeedTime* w = watch;
        QMetaObject::invokeMethod(
            w, [w, total] { w->setTotal(total); }, Qt::QueuedConnection);
    } else {
        watchThread = new QThread(this);
        watch = new VCalSpeedTime(total, true);
        watch->setTickInterval(m_watchdogInterval);
        watch->moveToThread(watchThread);
        connect(watchThread, &QThread::finished, watch, &QObject::deleteLater);
        connect(watch, &VCalSpeedTime::disconnected, this, &VUploadTask::onDisConnected);
        connect(this, &VUploadTask::stopCalSpeed, watch, &VCalSpeedTime::stopCal);
        connect(this, &VUploadTask::sendDownloadedBytes, watch,
                &VCalSpeedTime::recvDownloadedBytes);
        watchThread->start(QThread::NormalPriority);
    }
    // Connected for this one emission. startWatchdog() runs several times in a task, and a lasting
    // connection would add another begin for each earlier call.
    const auto begin = connect(this, &VUploadTask::beginCalSpeed, watch, &VCalSpeedTime::beginCal);
    emit beginCalSpeed();
    disconnect(begin);
}

void VUploadTask::singleUpload()
{
    auto* content = new QFile(localFilePath);
    if (!content->open(QIODevice::ReadOnly)) {
        // The code and text are read before the QFile that holds them is deleted.
        const int code = int(content->error());
        const QString text = fileErrorText(*content);
        delete content;
        fail(code, text, true);
        return;
    }
    fileSize = content->size();
    QList<VUploadReply::Part> form;
    makeFormPart(&form, "sha", m_hash);
    makeFormPart(&form, "op", "upload");
    VUploadReply::Part part;
    part.contentType = "application/octet-stream";
    part.disposition = VUploadReply::fileDisposition("fileContent", m_name);
    // From post() on, the reply owns the open file and deletes it with itself.
    part.device = content;
    form.append(part);
    makeFormPart(&form, "insertOnly", "0");
    startWatchdog(fileSize);
    QNetworkReply* r = post(url, form, "HOST", sign, fileSize);
    callOnCloudFile(file, [](VCloudFile* f) { f->emitstartUpload(); });
    connect(r, &QNetworkReply::finished, this, &VUploadTask::onSingleUploadFinished);
    connect(r, &QNetworkReply::uploadProgress, this, &VUploadTask::onUploadProgress);
}

// Clears the member only when it still points to the reply that ended, so a later cancel does not
// abort a finished request, and a newer request stays reachable.
QNetworkReply* VUploadTask::takeReply()
{
    QNetworkReply* r = qobject_cast<QNetworkReply*>(sender());
    if (!r)
        r = reply;
    if (r == reply)
        reply = nullptr;
    return r;
}

// Runs inside slots called by the reply's own signal, where deleting it at once would pull the
// object out from under its caller; hence deleteLater().
static void dropReply(QNetworkReply* r)
{
    r->abort();
    r->close();
    r->deleteLater();
}

void VUploadTask::onSingleUploadFinished()
{
    emit stopCalSpeed();
    QNetworkReply* r = takeReply();
    // The body has to be read before checkReply(), which closes the reply.
    const QJsonObject json = parseReply(r->readAll());
    const bool failed = checkReply(r, json, 0, false);
    dropReply(r);
    if (failed)
        return;
    finish(json.value(QLatin1String("data")).toObject(), localFilePath);
}

// sliceFile stays open for the whole sliced upload. It gives the size and checks each position,
// while the slices are read through handles of their own.
void VUploadTask::beginSliceUpload()
{
    sliceFile = new QFile(localFilePath);
    if (!sliceFile->open(QIODevice::ReadOnly)) {
        qDebug() << "VUploadTask::beginSliceUpload" << localFilePath << " , 文件无法读";
        const int code = int(sliceFile->error());
        const QString text = fileErrorText(*sliceFile);
        delete sliceFile;
        sliceFile = nullptr;
        fail(code, text, true);
        return;
    }
    fileSize = sliceFile->size();
    ensureNetwork();
    sliceUploadFileFirstStep(RequestedSlice);
}

// Announces the file by hash and size without any content. The answer carries either an
// access_url, when the store already has the content, or the session, offset and slice size for
// the steps that follow.
void VUploadTask::sliceUploadFileFirstStep(int requested)
{
    QList<VUploadReply::Part> form;
    makeFormPart(&form, "op", "upload_slice");
    makeFormPart(&form, "sha", m_hash);
    makeFormPart(&form, "slice_size", QByteArray::number(requested));
    makeFormPart(&form, "filesize", QByteArray::number(fileSize));
    makeFormPart(&form, "insertOnly", "0");
    // A first step whose answer never comes ends like any stalled step.
    startWatchdog(fileSize);
    QNetworkReply* r = post(url, form, "Host", sign, 0);
    connect(r, &QNetworkReply::finished, this, &VUploadTask::onSliceUploadFileFirstStepFinished);
    callOnCloudFile(file, [](VCloudFile* f) { f->emitstartUpload(); });
}

void VUploadTask::onSliceUploadFileFirstStepFinished()
{
    QNetworkReply* r = takeReply();
    const QJsonObject json = parseReply(r->readAll());
    if (checkReply(r, json, 0, false)) {
        dropReply(r);
        return;
    }
    const QJsonObject data = json.value(QLatin1String("data")).toObject();
    r->close();
    r->deleteLater();
    if (data.contains(QLatin1String("access_url"))) {
        qDebug() << "VUploadTask::onSliceUploadFileFirstStepFinished"
                 << ", 服务器上已存在此文件 \n access_url:"
                 << data.value(QLatin1String("access_url")).toString() << "\n url"
                 << data.value(QLatin1String("url")).toString()
                 << "\nresource_path :" << data.value(QLatin1String("resource_path")).toString();
        emit stopCalSpeed();
        finish(data, localFilePath);
        return;
    }
    session = data.value(QLatin1String("session")).toString().toLatin1();
    offset = offsetOf(data);
    sliceSize = data.value(QLatin1String("slice_size")).toInt();
    // A grant outside the file, or slices so small that the upload would never end.
    QString refused;
    // Valid offsets are 0 to fileSize - 1: for a file of 10 bytes, offset 10 is refused, because
    // no byte would be left to send.
    if (offset < 0 || offset >= fileSize)
        refused = QStringLiteral("服务器返回的上传位置不合法,offset:%1,文件大小:%2")
                      .arg(offset)
                      .arg(fileSize);
    else if (sliceSize < MinSlice)
        refused = QStringLiteral("服务器分配的分片大小不合法,slice_size:%1").arg(sliceSize);
    if (!refused.isEmpty()) {
        qDebug() << "VUploadTask::onSliceUploadFileFirstStepFinished" << refused;
        emit stopCalSpeed();
        fail(NoReplyCode, refused, true);
        return;
    }
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(6); });
    // Begins the watchdog anew, so the time spent waiting for the first step does not weigh on the
    // slices.
    startWatchdog(fileSize);
    sliceUploadFileFollowStep(session, offset, sliceSize);
}

// Sends one slice from position and returns; its finished slot decides on the next. The last slice
// is cut to what is left: with a file of 10 bytes and slices of 4, position 8 sends 2 bytes.
void VUploadTask::sliceUploadFileFollowStep(QByteArray sessionId, qint64 position, int size)
{
    // The object store must end the session before the offset leaves the file.
    if (position >= fileSize || size <= 0) {
        qDebug() << "VUploadTask::sliceUploadFileFollowStep"
                 << "offset:" << position << ",slice_size:" << size << ",fileSize:" << fileSize;
        emit stopCalSpeed();
        fail(NoReplyCode, QStringLiteral("服务器无响应"), true);
        return;
    }
    if (!sliceFile->seek(position)) {
        qDebug() << "VUploadTask::sliceUploadFileFollowStep"
                 << "offset:" << position << ", 无法定位";
        emit stopCalSpeed();
        fail(int(sliceFile->error()), fileErrorText(*sliceFile), true);
        return;
    }
    // The slice is streamed from its own handle on the file.
    const qint64 length = qMin<qint64>(size, sliceFile->size() - position);
    auto* content = new QFile(localFilePath);
    if (length <= 0 || !content->open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !content->seek(position)) {
        // No reply has taken the handle over yet, so it is deleted here; deleting null is allowed.
        delete content;
        emit stopCalSpeed();
        fail(NoReplyCode, QStringLiteral("服务器无响应"), true);
        return;
    }
    QList<VUploadReply::Part> form;
    makeFormPart(&form, "op", "upload_slice");
    makeFormPart(&form, "session", sessionId);
    makeFormPart(&form, "offset", QByteArray::number(position));
    VUploadReply::Part part;
    part.contentType = "application/octet-stream";
    part.disposition = "form-data; name=\"filecontent\"";
    part.device = content;
    part.length = length;
    form.append(part);
    makeFormPart(&form, "insertOnly", "0");
    // A slice sent again counts only the bytes its first attempt did not report.
    const bool again = position == m_progressOffset;
    m_progressOffset = position;
    QNetworkReply* r = post(url, form, "Host", sign, length);
    // post() has just set lastBytesSent to 0. If the first attempt had reported 600 of 1000 bytes,
    // it goes back to 600 here, and the second attempt adds only the remaining 400 to the file's
    // progress.
    if (again)
        lastBytesSent = m_sliceReported;
    else
        m_sliceReported = 0;
    connect(r, &QNetworkReply::finished, this, &VUploadTask::onSliceUploadFileFollowStepFinished);
    connect(r, &QNetworkReply::uploadProgress, this, &VUploadTask::onUploadProgress);
}

// Each answer uses up one try. From the value 2, which is restored after every accepted slice, the
// first failure leaves 1 and the slice goes again; a second failure leaves 0 and ends the upload.
void VUploadTask::onSliceUploadFileFollowStepFinished()
{
    QNetworkReply* r = takeReply();
    const QJsonObject json = parseReply(r->readAll());
    --retriesLeft;
    // checkReply() returns true both for a reported end and for a retry; this flag, set only for a
    // retry, tells them apart.
    m_retryDue = false;
    if (checkReply(r, json, retriesLeft, false)) {
        dropReply(r);
        if (canceled)
            resetTask();
        else if (m_retryDue)
            sliceUploadFileFollowStep(session, offset, sliceSize);
        else
            retriesLeft = 2;
        return;
    }
    const QJsonObject data = json.value(QLatin1String("data")).toObject();
    // An offset in the answer means the store expects more slices. An answer without one closes
    // the session and carries the data of the finished object.
    if (data.contains(QLatin1String("offset"))) {
        r->close();
        r->deleteLater();
        // The store names the offset of the slice it has just taken, so the next one starts a
        // slice further on. With offset 8 and slices of 4, an answer of 8 gives 12 and the upload
        // goes on; an answer of 12 gives 16 and is refused, as bytes 12 to 15 would be skipped; an
        // answer of 4 gives 8, which is no progress.
        const qint64 next = offsetOf(data) + sliceSize;
        if (next > offset && next != offset + sliceSize) {
            // A grant that moves by other than the slice just sent would never end, or
            // would leave a hole.
            const QString text =
                QStringLiteral("服务器返回的上传位置不合法,offset:%1,上次offset:%2,分片大小:%3")
                    .arg(offsetOf(data))
                    .arg(offset)
                    .arg(sliceSize);
            qDebug() << "VUploadTask::onSliceUploadFileFollowStepFinished" << text;
            retriesLeft = 2;
            emit stopCalSpeed();
            fail(NoReplyCode, text, true);
            return;
        }
        if (next <= offset) {
            // The store does not move on: the slice goes once more, then the upload ends.
            const QString text =
                QStringLiteral("服务器返回的上传位置不合法,offset:%1,上次offset:%2")
                    .arg(offsetOf(data))
                    .arg(offset);
            qDebug() << "VUploadTask::onSliceUploadFileFollowStepFinished" << text;
            // The try was already taken off above, so after an accepted slice this allows exactly
            // one more sending.
            if (retriesLeft > 0) {
                sliceUploadFileFollowStep(session, offset, sliceSize);
                return;
            }
            retriesLeft = 2;
            emit stopCalSpeed();
            fail(NoReplyCode, text, true);
            return;
        }
        retriesLeft = 2;
        // Moved on before the call, because a retry sends again from this member.
        offset = next;
        sliceUploadFileFollowStep(session, offset, sliceSize);
        return;
    }
    retriesLeft = 2;
    dropReply(r);
    emit stopCalSpeed();
    finish(data, localFilePath);
}

// A cancelled task or an unreadable preview does not end things here while there is a file to
// upload: uploadBySize() then either reports the cancel or uploads the file without a preview.
void VUploadTask::uploadPreview()
{
    QFileInfo info(previewPath);
    auto* content = new QFile(previewPath);
    if (canceled || !info.isFile() || !content->open(QIODevice::ReadOnly)) {
        delete content;
        if (!localFilePath.isEmpty())
            uploadBySize();
        else
            fail(-1, QStringLiteral("预览图本地路径为空或上传路径为空。"), false);
        return;
    }
    const QByteArray digest = VUtils::getFileSha1(previewPath);
    QList<VUploadReply::Part> form;
    makeFormPart(&form, "sha", digest);
    makeFormPart(&form, "op", "upload");
    VUploadReply::Part part;
    part.contentType = "application/octet-stream";
    part.disposition = VUploadReply::fileDisposition("fileContent", info.fileName());
    part.device = content;
    form.append(part);
    makeFormPart(&form, "insertOnly", "0");
    const QString address = m_serviceBase + QStringLiteral("/files/v1/") + m_appId +
                            QStringLiteral("/tolvane/") + m_filePreview;
    // Its bytes feed only the watchdog, so that an answer that never comes ends the task.
    const qint64 previewSize = info.size();
    startWatchdog(previewSize);
    QNetworkReply* r = post(address, form, "HOST", previewSign, 0);
    connect(r, &QNetworkReply::finished, this, &VUploadTask::onUploadPreviewFinished);
    connect(r, &QNetworkReply::uploadProgress, this, [this, previewSize](qint64 sent, qint64) {
        // sent also counts the form's own text, so it is capped at the size of the preview, the
        // total the watchdog was given.
        emit sendDownloadedBytes(qulonglong(qMin(sent, previewSize)));
    });
}

void VUploadTask::onUploadPreviewFinished()
{
    emit stopCalSpeed();
    QNetworkReply* r = takeReply();
    const QJsonObject json = parseReply(r->readAll());
    // A preview that arrived in full despite a late cancel is still recorded below; uploadBySize()
    // then notices the cancel.
    if (canceled && r->error() != QNetworkReply::NoError) {
        // A cancel while the preview was on its way: the cancel's own report, and the
        // file's upload never starts.
        r->close();
        dropReply(r);
        uploadBySize();
        return;
    }
    if (checkReply(r, json, 0, true)) {
        dropReply(r);
        // A failed preview does not hold up the file itself. For a preview-only task checkReply()
        // has already reported the failure.
        if (canceled || !localFilePath.isEmpty())
            uploadBySize();
        return;
    }
    dropReply(r);
    const QJsonObject data = json.value(QLatin1String("data")).toObject();
    const QString accessUrl = data.value(QLatin1String("access_url")).toString();
    const QString preview = previewPath;
    // The file's preview cache takes the thumbnail and records its address.
    callOnCloudFile(file, [preview, accessUrl](VCloudFile* f) {
        f->emituploadPreviewFinished(preview, accessUrl);
    });
    if (!localFilePath.isEmpty()) {
        uploadBySize();
        return;
    }
    // A preview-only task does not go through finish(), which would tell the file that its own
    // content had been uploaded.
    if (!m_reported) {
        m_reported = true;
        emit uploadFinished(data, nullptr, previewPath);
    }
}

QJsonObject VUploadTask::parseReply(const QByteArray& bytes)
{
    return VUtils::bytesToJsonObject(bytes);
}

// False means the answer is good and the caller goes on. True means it must stop: either the end
// has been handled, or m_retryDue asks for the same slice again. The reply is closed here, so its
// body must have been read before.
bool VUploadTask::checkReply(QNetworkReply* r, const QJsonObject& json, int retries, bool isPreview)
{
    const int error = int(r->error());
    const QString errorString = r->errorString();
    r->close();
    int code = 0;
    QString text;
    if (error == QNetworkReply::NoError) {
        if (json.isEmpty()) {
            code = NoReplyCode;
            text = QStringLiteral("服务器无响应");
        } else if (json.value(QLatin1String("code")).toInt() != 0) {
            code = json.value(QLatin1String("code")).toInt();
            text = QStringLiteral("上传文件失败");
        }
        // Missing data outweighs the store's own code: {"code":-5} ends with NoReplyCode, while
        // {"code":-5,"data":{}} ends with -5.
        if (!json.isEmpty() && !json.contains(QLatin1String("data"))) {
            code = NoReplyCode;
            text = QStringLiteral("服务器无响应");
        }
        if (code == 0)
            return false;
    } else if (error == QNetworkReply::OperationCanceledError && !isPreview) {
        // An abort is dealt with before the retry check below, so a cancelled or stalled request
        // is never sent again.
        callOnCloudFile(file, [](VCloudFile* f) {
            f->setLocalState(2);
            f->setItemStatus(4);
        });
        qDebug() << "上传失败:" << 5 << "取消上传";
        fail(disconnected ? int(StalledCode) : int(CancelledCode),
             disconnected ? QString::fromUtf8(StalledText) : QString(), false);
        return true;
    } else {
        // An error answer with a JSON body gives the store's own code, which says more than the
        // network error; without one the network error is used.
        if (!json.isEmpty()) {
            code = json.value(QLatin1String("code")).toInt();
            text = QStringLiteral("上传文件失败");
        } else {
            code = error;
            text = QStringLiteral("上传文件失败,网络错误,错误代码:%1,错误信息:%2")
                       .arg(error)
                       .arg(errorString);
        }
        if (code == 0)
            return false;
    }
    // Only the slice step passes a count above 0, so the other requests fail at once. NoRetryCode
    // ends the upload even with tries left.
    if (retries > 0 && code != NoRetryCode) {
        qDebug() << "上传失败，尝试重试:" << retries << error << logText(json);
        m_retryDue = true;
        return true;
    }
    if (!isPreview) {
        qDebug() << "上传失败:" << error << logText(json);
        emit stopCalSpeed();
        fail(code, text, true);
        return true;
    }
    qDebug() << "上传预览图失败:" << error << logText(json);
    // When a file upload follows, the failed preview is only logged, because a report here would
    // set m_reported and silence the file's own result.
    if (localFilePath.isEmpty())
        fail(code, text, false);
    return true;
}

// The transport counts the form's text as well: for 1000 bytes of content it may report 1180,
// which is cut to 1000. Reports at or below what was already counted, as at the start of a
// repeated slice, add nothing.
void VUploadTask::onUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    Q_UNUSED(bytesTotal)
    // Only the content counts, so the increments add up to the file's size.
    const qint64 sent = m_payload > 0 ? qMin(bytesSent, m_payload) : bytesSent;
    const qint64 increment = sent - lastBytesSent;
    if (increment > 0) {
        const qint64 size = fileSize;
        callOnCloudFile(
            file, [increment, size](VCloudFile* f) { f->emituploadProgress(increment, size); });
        // Runs over all slices, since the watchdog's total is the size of the whole file.
        totalSent += increment;
        emit sendDownloadedBytes(qulonglong(totalSent));
    }
    lastBytesSent = qMax(lastBytesSent, sent);
    m_sliceReported = lastBytesSent;
}

// The file is told through callOnCloudFile(), the manager through the signal. The signal's file
// argument is null because the manager finds the file in its own entry.
void VUploadTask::finish(const QJsonObject& data, const QString& path)
{
    if (m_reported)
        return;
    m_reported = true;
    const QString sourceUrl = data.value(QLatin1String("source_url")).toString();
    callOnCloudFile(file,
                    [path, sourceUrl](VCloudFile* f) { f->emituploadFinished(path, sourceUrl); });
    emit uploadFinished(data, nullptr, path);
}

// toFile is false where the file must not get an error: for a cancel, for a stall it already knows
// of, and for a preview.
void VUploadTask::fail(int code, const QString& text, bool toFile)
{
    if (m_reported)
        return;
    m_reported = true;
    if (toFile)
        callOnCloudFile(file, [code, text](VCloudFile* f) { f->emituploadError(code, text); });
    emit uploadError(code, text, nullptr);
}

// The flag is set before the abort, so a finished slot that the abort sets off already sees it.
// With no request under way the flag alone remains, and uploadPreview() or uploadBySize() finds it
// when it runs.
void VUploadTask::onCancelUpload()
{
    emit stopCalSpeed();
    canceled = true;
    if (reply)
        reply->abort();
}

// Called when the watchdog gives up. The file gets its error here at once, while the manager hears
// of it through fail() when the aborted request ends, with StalledCode because disconnected is
// set.
void VUploadTask::onDisConnected()
{
    disconnected = true;
    const QString text = QString::fromUtf8(StalledText);
    callOnCloudFile(file, [text](VCloudFile* f) { f->emituploadError(StalledCode, text); });
    emit stopCalSpeed();
    canceled = true;
    if (reply)
        reply->abort();
}

// Logs only; it does not call ignoreSslErrors() on the reply.
void VUploadTask::onSslErrors(QNetworkReply* r, QList<QSslError> errorList)
{
    Q_UNUSED(r)
    QStringList lines;
    for (const QSslError& e : errorList)
        lines << e.errorString();
    qDebug() << "tid:" << quintptr(QThread::currentThreadId()) << "VUploadTask::onSslErrors"
             << "ssl error : " + lines.join(QLatin1Char('\n'));
}

void VUploadTask::onNetworkAccessibleChanged(QNetworkAccessManager::NetworkAccessibility accessible)
{
    qDebug() << "VUploadTask::onNetworkAccessibleChanged"
             << ",网络状态改变:" << int(accessible);
    // An unknown state cancels the upload just as a lost network does.
    if (accessible != QNetworkAccessManager::Accessible)
        onCancelUpload();
}

// Used after a cancelled slice. m_reported keeps its value, so clearing the flags does not allow a
// second report, and deleting sliceFile closes the local file.
void VUploadTask::resetTask()
{
    url.clear();
    localFilePath.clear();
    sign.clear();
    previewPath.clear();
    previewSign.clear();
    canceled = false;
    disconnected = false;
    delete sliceFile;
    sliceFile = nullptr;
}
