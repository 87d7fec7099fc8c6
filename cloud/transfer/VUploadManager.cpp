/*
 * Turns requests for an upload into running tasks and follows each one to its end. An entry point
 * copies the file's data on the GUI thread and queues the rest to the manager's thread, which
 * checks paths and service addresses, then starts a task on a thread of its own and records it in
 * m_uploading. A task's end signal comes back to a slot here, which finds the entry by its sender,
 * removes it, reports through VTransferFiles and releases the shutdown gate once the map is empty.
 * m_lock is held only around access to the map and the services, not while a signal is emitted.
 */
#include "VUploadManager.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QThread>

#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VRetireThread.h"
#include "VTransferFiles.h"
#include "VTransferGate.h"
#include "VUploadTask.h"
#include "VUtility.h"

namespace {

VUploadManager* s_instance = nullptr;

QString trimmedBase(QString base)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString threadText()
{
    return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

}  // namespace

// Without program settings all four fields stay empty, and startUpload() later refuses the upload
// with RefusedCode.
VUploadManager::Services VUploadManager::Services::fromSettings()
{
    Services s;
    QSettings* settings = VUtility::instance()->settings();
    if (!settings)
        return s;
    s.fileBase = trimmedBase(settings->value(QStringLiteral("fileServiceBase")).toString());
    s.fileAppId = settings->value(QStringLiteral("fileServiceAppId")).toString();
    s.imageBase = trimmedBase(settings->value(QStringLiteral("imageServiceBase")).toString());
    s.imageAppId = settings->value(QStringLiteral("imageServiceAppId")).toString();
    return s;
}

void VUploadManager::setServices(const Services& services)
{
    QMutexLocker lock(&m_lock);
    m_services = services;
}

VUploadManager::Services VUploadManager::services()
{
    QMutexLocker lock(&m_lock);
    return m_services;
}

VUploadManager* VUploadManager::instance()
{
    if (!s_instance)
        s_instance = new VUploadManager();
    return s_instance;
}

// The pointer is cleared as well, so a later instance() makes a new manager in place of returning
// the deleted one.
void VUploadManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

VUploadManager::VUploadManager()
{
    // The tasks' signals carry this pointer type across threads, and a queued connection can only
    // deliver argument types the meta-type system knows.
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
}

VUploadManager::~VUploadManager()
{
    // Tasks still running end with their threads.
    for (UploadingEntry& entry : m_uploading) {
        cancel(entry);
        entry.thread->quit();
        // Deleting a QThread that still runs ends the process. One that has not stopped within a
        // second is therefore left to delete itself on its finished signal.
        if (entry.thread->wait(1000))
            delete entry.thread;
        else
            connect(entry.thread, &QThread::finished, entry.thread, &QObject::deleteLater);
    }
}

QString VUploadManager::uploadUrl(const Services& services, const QString& bucket,
                                  const QString& remoteFilePath, const QString& fileUrl,
                                  int fileSource)
{
    const QString fileService =
        trimmedBase(services.fileBase) + QStringLiteral("/files/v1/") + services.fileAppId + "/";
    if (!fileUrl.isEmpty()) {
        if (fileSource == 0)
            return fileService + fileUrl;
        if (fileSource == 1)
            return trimmedBase(services.imageBase) + QStringLiteral("/photos/v2/") +
                   services.imageAppId + "/" + fileUrl;
    }
    const QString remote =
        remoteFilePath.startsWith(QLatin1Char('/')) ? remoteFilePath : "/" + remoteFilePath;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the bucket's name is
    // not replaced in its turn.
    return fileService + QStringLiteral("%1%2").arg(bucket, remote);
}

// Previews count too, as they have entries of their own in the map.
int VUploadManager::uploadingCount()
{
    QMutexLocker lock(&m_lock);
    return m_uploading.size();
}

int VUploadManager::uploadingCountByProjectId(const QString& projectId)
{
    QMutexLocker lock(&m_lock);
    int count = 0;
    for (const UploadingEntry& entry : qAsConst(m_uploading)) {
        if (entry.projectId == projectId)
            ++count;
    }
    return count;
}

QStringList VUploadManager::uploadingFileNames()
{
    // The lock is held during fileNames() because it reads the map itself. QMutex is not
    // recursive, so nothing called from there may come back to a method that takes m_lock.
    QMutexLocker lock(&m_lock);
    return VTransferFiles::instance()->fileNames(m_uploading);
}

// For file "42" the upload is kept under "42" and the preview under "42#preview", so both can run
// at once and a look-up by the plain id finds only the upload.
QString VUploadManager::previewKey(const QString& fileId)
{
    // Apart from the file's own upload, which a preview must never replace.
    return fileId + QStringLiteral("#preview");
}

// Opens the file once for reading, so that an unreadable one is refused before a thread is made
// for it. reason is written only when the result is false, and must not be null.
bool VUploadManager::checkPath(const QString& remoteFilePath, const QString& localFilePath,
                               QString* reason)
{
    if (!remoteFilePath.isEmpty() && !localFilePath.isEmpty() &&
        QFileInfo(localFilePath).isFile()) {
        QFile file(localFilePath);
        if (file.open(QIODevice::ReadOnly))
            return true;
        qDebug() << "VUploadManager::checkPath" << localFilePath << "can't open <readonly>";
        *reason = QStringLiteral("本地文件无法读取: ") + localFilePath;
        return false;
    }
    qDebug() << "VUploadManager::checkPath" << localFilePath << " not exits";
    *reason = remoteFilePath.isEmpty() ? QStringLiteral("服务器未给出上传路径")
                                       : QStringLiteral("本地文件不存在: ") + localFilePath;
    return false;
}

// The entry points read the file object directly, which is only valid on the thread VTransferFiles
// lives on. A call from elsewhere is dropped with a warning, without any report.
bool VUploadManager::onFileThread(const char* where)
{
    if (QThread::currentThread() == VTransferFiles::instance()->thread())
        return true;
    qWarning() << where << "called off the files' thread: refused";
    return false;
}

void VUploadManager::prepareUpload(VCloudFile* file, QString bucket, QString remoteFilePath,
                                   QByteArray sign, QString localFilePath, QString previewPath,
                                   QByteArray previewSign)
{
    if (!onFileThread("VUploadManager::prepareUpload"))
        return;
    // The folder's name is read here, since the queued part below must not touch file objects; it
    // serves only the log line.
    VCloudFolder* parent = file ? file->parentFolder() : nullptr;
    const QString parentName = parent ? parent->name() : QString();
    const VTransferFile copy = VTransferFiles::instance()->take(file);
    // The lambda holds copies of all the arguments. With the manager as its context it runs on the
    // manager's thread, and it is dropped if the manager is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [=] {
            // A file that is gone or about to be deleted is not an error for the user: the request
            // is only taken off the count of prepared uploads.
            if (copy.isNull() || copy.deleting) {
                reportReduced(copy);
                qDebug() << "VUploadManager::prepareUpload"
                         << " folder 将被删除: " << parentName;
                return;
            }
            startUpload(copy, bucket, remoteFilePath, sign, localFilePath, previewPath,
                        previewSign);
        },
        Qt::QueuedConnection);
}

void VUploadManager::startUpload(const VTransferFile& file, const QString& bucket,
                                 const QString& remoteFilePath, const QByteArray& sign,
                                 const QString& localFilePath, const QString& previewPath,
                                 const QByteArray& previewSign)
{
    const QString fileId = file.id;
    bool running;
    {
        // The lock ends before the report below. startTask() adds entries on this same thread, so
        // no second upload of the file can slip in between this check and the insert.
        QMutexLocker lock(&m_lock);
        running = m_uploading.contains(fileId);
    }
    if (running) {
        qDebug() << threadText() << ",fileId:" << fileId << "已在上传中";
        // The facade counted this request: it ends here.
        reportReduced(file);
        return;
    }
    QString reason;
    if (!checkPath(remoteFilePath, localFilePath, &reason)) {
        reportError(file, RefusedCode, reason);
        return;
    }
    const Services services = this->services();
    // The image service's settings are demanded only when uploadUrl() will really build an image
    // address, that is with a fileUrl and source 1.
    const bool imageService = !file.fileUrl.isEmpty() && file.fileSource == 1;
    if (services.fileBase.isEmpty() || services.fileAppId.isEmpty() ||
        (imageService && (services.imageBase.isEmpty() || services.imageAppId.isEmpty()))) {
        reportError(file, RefusedCode,
                    QStringLiteral("未设置对象存储服务地址(fileServiceBase, fileServiceAppId, "
                                   "imageServiceBase, imageServiceAppId)，无法上传"));
        return;
    }
    // The address and the task get the same snapshot of the services, so a setServices() in
    // between cannot mix two configurations in one upload.
    const QString url = uploadUrl(services, bucket, remoteFilePath, file.fileUrl, file.fileSource);
    startTask(url, localFilePath, sign, previewPath, previewSign, file, services, false);
}

void VUploadManager::prepareUploadPreview(VCloudFile* file, int operationType, QString previewPath,
                                          QByteArray previewSign)
{
    if (!onFileThread("VUploadManager::prepareUploadPreview"))
        return;
    // These cases return before take(), so there is no ticket that would have to be ended with
    // forget().
    if (!file || file->filePreview().isEmpty() || operationType == 0 || previewPath.isEmpty())
        return;
    const VTransferFile copy = VTransferFiles::instance()->take(file);
    QMetaObject::invokeMethod(
        this, [=] { startUploadPreview(copy, previewPath, previewSign); }, Qt::QueuedConnection);
}

void VUploadManager::startUploadPreview(const VTransferFile& file, const QString& previewPath,
                                        const QByteArray& previewSign)
{
    QFile preview(previewPath);
    if (!QFileInfo(previewPath).isFile() || !preview.open(QIODevice::ReadOnly)) {
        qDebug() << "VUploadManager::prepareUploadPreview" << previewPath
                 << "file not exists or can't open <readonly>";
        // A preview that cannot start raises no signal; its ticket still gets its one report, an
        // empty one.
        forget(file);
        return;
    }
    preview.close();
    const Services services = this->services();
    if (services.fileBase.isEmpty() || services.fileAppId.isEmpty()) {
        qDebug() << "VUploadManager::prepareUploadPreview"
                 << "未设置对象存储服务地址";
        forget(file);
        return;
    }
    startTask(QString(), QString(), QByteArray(), previewPath, previewSign, file, services, true);
}

void VUploadManager::reportError(const VTransferFile& file, int code, const QString& error)
{
    // The callback runs later on the GUI thread, when the manager may already have been destroyed;
    // the guarded pointer is then null and nothing is emitted. The other two reports do the same.
    QPointer<VUploadManager> self(this);
    VTransferFiles::instance()->report(file.ticket, [self, code, error](VCloudFile* f) {
        if (self)
            emit self->uploadError(code, error, f);
    });
}

void VUploadManager::reportReduced(const VTransferFile& file)
{
    QPointer<VUploadManager> self(this);
    VTransferFiles::instance()->report(file.ticket, [self](VCloudFile* f) {
        if (self)
            emit self->reduceUploadPrepareSize(f);
    });
}

void VUploadManager::reportFinished(const VTransferFile& file, const QJsonObject& json,
                                    const QString& path)
{
    QPointer<VUploadManager> self(this);
    VTransferFiles::instance()->report(file.ticket, [self, json, path](VCloudFile* f) {
        if (self)
            emit self->uploadFinished(json, f, path);
    });
}

void VUploadManager::forget(const VTransferFile& file)
{
    VTransferFiles::instance()->report(file.ticket, [](VCloudFile*) {});
}

// Builds the task completely before its thread starts. The task has no parent, because an object
// with one cannot be moved to another thread. For a preview the address, local path and sign come
// in empty, which is how the task knows that no file upload follows.
void VUploadManager::startTask(const QString& url, const QString& localFilePath,
                               const QByteArray& sign, const QString& previewPath,
                               const QByteArray& previewSign, const VTransferFile& file,
                               const Services& services, bool previewOnly)
{
    auto* task = new VUploadTask(url, localFilePath, sign, previewPath, previewSign, file);
    task->setFileService(services.fileBase, services.fileAppId);
    task->setWatchdogInterval(m_watchdogInterval);
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("CloudUploadTask"));
    task->moveToThread(thread);
    connect(task, &VUploadTask::uploadFinished, this, &VUploadManager::onUploadFinished);
    connect(task, &VUploadTask::uploadError, this, &VUploadManager::onUploadError);
    // Qt carries out this deferred deletion as the thread ends, so the task is destroyed on its
    // own thread together with the network objects it owns.
    connect(thread, &QThread::finished, task, &QObject::deleteLater);

    UploadingEntry entry;
    entry.task = task;
    entry.file = file;
    entry.thread = thread;
    entry.fileId = file.id;
    entry.projectId = file.projectId;
    const QString key = previewOnly ? previewKey(entry.fileId) : entry.fileId;
    UploadingEntry replaced;
    {
        QMutexLocker lock(&m_lock);
        // Look-up and insert share one lock, so a count taken on the GUI thread never falls
        // between the two.
        replaced = m_uploading.value(key);
        m_uploading.insert(key, entry);
    }
    if (replaced.task) {
        // An earlier preview of the same file: it ends unheard.
        disconnect(replaced.task, nullptr, this, nullptr);
        // The map already holds the successor, so removeTask() can no longer reach the replaced
        // entry. Its cancel, its ticket and the end of its thread are therefore dealt with here.
        cancel(replaced);
        forget(replaced.file);
        replaced.thread->quit();
        connect(replaced.thread, &QThread::finished, replaced.thread, &QObject::deleteLater);
    }
    emit taskAdded(entry.fileId);
    thread->start(QThread::HighPriority);
    if (previewOnly) {
        // The signal is connected for this one emission, so it starts just the new task and none
        // of those already running. The task lives on another thread, so the call is queued there
        // and still arrives after the disconnect.
        connect(this, &VUploadManager::beginUploadPreview, task,
                &VUploadTask::onBeginUploadPreview);
        emit beginUploadPreview();
        disconnect(this, &VUploadManager::beginUploadPreview, task, nullptr);
    } else {
        connect(this, &VUploadManager::beginUpload, task, &VUploadTask::onBeginUpload);
        emit beginUpload();
        disconnect(this, &VUploadManager::beginUpload, task, nullptr);
    }
}

// An unknown key, such as the empty one from keyOfSender(), gives a default entry and touches no
// thread. Otherwise the entry leaves the map first, so whoever handles taskReduced already sees
// the lower count.
VUploadManager::UploadingEntry VUploadManager::removeTask(const QString& key)
{
    UploadingEntry entry;
    {
        QMutexLocker lock(&m_lock);
        if (!m_uploading.contains(key))
            return entry;
        entry = m_uploading.take(key);
    }
    entry.thread->quit();
    retireThread(entry.thread);
    emit taskReduced(entry.fileId);
    return entry;
}

// Searches by task pointer, since the key may be a file id or a preview key. sender() is valid
// only inside a slot called by a signal, so the end slots must call this directly.
QString VUploadManager::keyOfSender()
{
    QObject* task = sender();
    QMutexLocker lock(&m_lock);
    for (auto it = m_uploading.cbegin(); it != m_uploading.cend(); ++it) {
        if (it->task == task)
            return it.key();
    }
    return QString();
}

// Has to run after removeTask(), or the map would still hold the task that just ended. When nobody
// is waiting the gate is not open and the release does nothing.
void VUploadManager::releaseShutdownWhenIdle()
{
    bool empty;
    {
        QMutexLocker lock(&m_lock);
        empty = m_uploading.isEmpty();
    }
    if (empty)
        VTransferGate::release(VTransferGate::UploadShutdown);
}

void VUploadManager::onUploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath)
{
    // The task names no file; its entry does.
    Q_UNUSED(file)
    reportFinished(removeTask(keyOfSender()).file, json, localFilePath);
    releaseShutdownWhenIdle();
}

void VUploadManager::onUploadError(int code, QString error, VCloudFile* file)
{
    Q_UNUSED(file)
    reportError(removeTask(keyOfSender()).file, code, error);
    releaseShutdownWhenIdle();
}

// Only asks for the end: the entry stays in the map and counts as uploading until the task's own
// end signal arrives.
void VUploadManager::cancel(const UploadingEntry& entry)
{
    // On the task's own thread: it aborts the task's request.
    QMetaObject::invokeMethod(entry.task, "onCancelUpload", Qt::QueuedConnection);
}

void VUploadManager::cancelUpload(QString fileId)
{
    UploadingEntry entry;
    {
        QMutexLocker lock(&m_lock);
        entry = m_uploading.value(fileId);
    }
    if (!entry.task) {
        qDebug() << "VUploadManager::cancelUpload" << threadText() << ",fileId:" << fileId
                 << "不在上传中";
        return;
    }
    cancel(entry);
}

void VUploadManager::onStopAllUploading()
{
    QList<UploadingEntry> entries;
    {
        QMutexLocker lock(&m_lock);
        entries = m_uploading.values();
    }
    for (const UploadingEntry& entry : qAsConst(entries))
        cancel(entry);
    // With nothing running no end signal will come, so the waiting side is released here.
    // Otherwise the end of the last task does it through releaseShutdownWhenIdle().
    if (entries.isEmpty())
        VTransferGate::release(VTransferGate::UploadShutdown);
}

void VUploadManager::onStopAllUploadingByProjectId(QString projectId)
{
    QList<UploadingEntry> entries;
    {
        QMutexLocker lock(&m_lock);
        entries = m_uploading.values();
    }
    for (const UploadingEntry& entry : qAsConst(entries)) {
        if (entry.projectId == projectId)
            cancel(entry);
    }
}

void VUploadManager::onStopAllUploadingByFolderDeleteFlag()
{
    QList<UploadingEntry> entries;
    {
        QMutexLocker lock(&m_lock);
        entries = m_uploading.values();
    }
    // Marked on the GUI thread before the stop was asked for.
    for (const UploadingEntry& entry : qAsConst(entries)) {
        if (VTransferFiles::instance()->isDeleted(entry.file.ticket))
            cancel(entry);
    }
    // Given as soon as the cancels are posted; it does not wait for the tasks to end.
    VTransferGate::release(VTransferGate::UploadFolderDelete);
}
