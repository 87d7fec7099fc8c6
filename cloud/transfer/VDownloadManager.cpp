#include "VDownloadManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>

#include "VCloudFile.h"
#include "VCloudFileCall.h"
#include "VCloudFolder.h"
#include "VDownloadRecord.h"
#include "VDownloadTask.h"
#include "VReConnectingServer.h"
#include "VRetireThread.h"
#include "VSafePath.h"
#include "VTransferFiles.h"
#include "VTransferGate.h"

namespace {

VDownloadManager* s_instance = nullptr;

const char* const pausedText = "在重连中暂停";

}  // namespace

VDownloadManager* VDownloadManager::instance()
{
    if (!s_instance)
        s_instance = new VDownloadManager();
    return s_instance;
}

void VDownloadManager::destroyInstance()
{
    VDownloadManager* manager = s_instance;
    if (!manager)
        return;
    if (manager->m_prober && manager->m_prober->isReConnecting())
        emit manager->stopReConnecting();
    if (manager->m_proberThread) {
        manager->m_proberThread->quit();
        manager->m_proberThread->wait();
    }
    delete manager;
    s_instance = nullptr;
}

VDownloadManager::VDownloadManager()
{
    qRegisterMetaType<ContinueData>("ContinueData");
    qRegisterMetaType<ContinueData*>("ContinueData*");
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
}

VDownloadManager::~VDownloadManager()
{
    // Tasks still running end with their threads.
    for (DownloadingEntry& entry : m_downloading) {
        QMetaObject::invokeMethod(entry.task, "stop", Qt::QueuedConnection);
        entry.thread->quit();
        if (entry.thread->wait(5000))
            delete entry.thread;
    }
    delete m_proberThread;
}

int VDownloadManager::downloadingCount()
{
    QMutexLocker lock(&m_lock);
    return m_downloading.size();
}

int VDownloadManager::reconnectingCount()
{
    QMutexLocker lock(&m_lock);
    return m_reconnecting.size();
}

int VDownloadManager::downloadingCountByProjectId(const QString& projectId)
{
    QMutexLocker lock(&m_lock);
    int n = 0;
    for (const DownloadingEntry& entry : m_downloading)
        n += entry.projectId == projectId ? 1 : 0;
    return n;
}

int VDownloadManager::reconnectingCountByProjectId(const QString& projectId)
{
    QMutexLocker lock(&m_lock);
    int n = 0;
    for (const ReconnectingEntry& entry : m_reconnecting)
        n += entry.projectId == projectId ? 1 : 0;
    return n;
}

QStringList VDownloadManager::downloadingFileNames()
{
    QMutexLocker lock(&m_lock);
    return VTransferFiles::instance()->fileNames(m_downloading);
}

QStringList VDownloadManager::reconnectingFileNames()
{
    QMutexLocker lock(&m_lock);
    return VTransferFiles::instance()->fileNames(m_reconnecting);
}

bool VDownloadManager::underDeletedFolder(const VTransferFile& file)
{
    // Marked on the GUI thread before the stop was asked for.
    return VTransferFiles::instance()->isDeleted(file.ticket);
}

void VDownloadManager::refuse(const VTransferFile& file, const QString& text)
{
    reportError(file, RefusedCode, text, false);
}

void VDownloadManager::reportError(const VTransferFile& file, int code, const QString& text,
                                   bool isDelete)
{
    QPointer<VDownloadManager> self(this);
    VTransferFiles::instance()->report(file.ticket, [self, code, text, isDelete](VCloudFile* f) {
        if (self && f)
            emit self->downloadError(code, text, f, isDelete);
    });
}

void VDownloadManager::reportFinished(const VTransferFile& file, const QString& absPath,
                                      const QJsonObject& json, bool needOpen)
{
    QPointer<VDownloadManager> self(this);
    VTransferFiles::instance()->report(file.ticket, [self, absPath, json, needOpen](VCloudFile* f) {
        if (self && f)
            emit self->downloadFinished(f, absPath, json, needOpen);
    });
}

void VDownloadManager::prepareDownload(QUrl downloadUrl, QString localDir, VCloudFile* file,
                                       QJsonObject json, bool needOpen)
{
    if (QThread::currentThread() != VTransferFiles::instance()->thread()) {
        qWarning() << "VDownloadManager::prepareDownload"
                   << "called off the files' thread: refused";
        return;
    }
    if (!file)
        return;
    const VTransferFile copy = VTransferFiles::instance()->take(file);
    QMetaObject::invokeMethod(
        this, [=] { startDownload(downloadUrl, localDir, copy, json, needOpen); },
        Qt::QueuedConnection);
}

void VDownloadManager::startDownload(const QUrl& downloadUrl, const QString& localDir,
                                     const VTransferFile& file, const QJsonObject& json,
                                     bool needOpen)
{
    const QString fileId = file.id;
    if (m_downloading.contains(fileId)) {
        qDebug() << "fileId:" << fileId << "正在下载中";
        refuse(file, QStringLiteral("正在下载中"));
        return;
    }
    if (downloadUrl.isEmpty()) {
        qDebug() << "VDownloadManager::prepareDownload"
                 << "download url is empty";
        refuse(file, QStringLiteral("文件下载地址不合法。"));
        return;
    }
    if (localDir.isEmpty() || !QFileInfo(localDir).isDir()) {
        qDebug() << "dir empty ,or '" << localDir << "' is not a dir";
        refuse(file, QStringLiteral("文件保存目录不合法或不存在。"));
        return;
    }
    const QString name = file.name;
    if (name.isEmpty()) {
        qDebug() << "filename is empty";
        refuse(file, QStringLiteral("文件名为空。"));
        return;
    }
    // The name comes from the server: it must stay a plain entry of the target folder.
    QString why;
    const QString targetPath = VSafePath::resolve(localDir, name, &why);
    if (targetPath.isEmpty()) {
        qDebug() << "VDownloadManager::prepareDownload"
                 << "refused file name:" << why;
        refuse(file, QStringLiteral("文件名不合法,无法保存到下载目录:") + name);
        return;
    }
    const QString recordPath = VDownloadRecord::pathFor(targetPath);
    if (!(QFile::exists(recordPath) && QFile::exists(targetPath))) {
        startTask(downloadUrl, targetPath, file, json, needOpen, nullptr);
        return;
    }
    ContinueData* data = VDownloadRecord::isValidConfig(fileId, targetPath);
    if (data && data->isValid) {
        startTask(downloadUrl, targetPath, file, json, needOpen, data);
        return;
    }
    delete data;
    qDebug() << "VDownloadManager::prepareDownload"
             << "配置文件:" << recordPath << " 不合法,重新下载";
    QFile::remove(recordPath);
    QFile::remove(targetPath);
    callOnCloudFile(file, [](VCloudFile* f) { f->setFileStatusOn(VDownloadTask::MarkWriting); });
    QFile target(targetPath);
    QString text;
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        callOnCloudFile(file,
                        [](VCloudFile* f) { f->setFileStatusOff(VDownloadTask::MarkWriting); });
        text = VDownloadTask::openFailureText(targetPath, target.errorString());
        qDebug() << text << ",无法创建";
    } else if (!target.resize(file.size) || !target.seek(0)) {
        text = QStringLiteral("文件无法创建,可能是您的硬盘空间不足,错误具体信息:") +
               target.errorString();
    } else {
        target.close();
        startTask(downloadUrl, targetPath, file, json, needOpen, nullptr);
        return;
    }
    refuse(file, text);
    target.close();
    QFile::remove(recordPath);
    QFile::remove(targetPath);
}

void VDownloadManager::startTask(const QUrl& url, const QString& targetPath,
                                 const VTransferFile& file, const QJsonObject& json, bool needOpen,
                                 ContinueData* resumeData)
{
    auto* task = new VDownloadTask(url, targetPath, file, file.id, file.size, json, needOpen,
                                   resumeData != nullptr);
    task->setProbeTimeout(m_probeTimeout);
    task->setWatchdogInterval(m_watchdogInterval);
    auto* thread = new QThread();
    task->moveToThread(thread);
    connect(task, &VDownloadTask::done, this, &VDownloadManager::onDone);
    connect(task, &VDownloadTask::downloadError, this, &VDownloadManager::onDownloadError);
    connect(task, &VDownloadTask::reConnecting, this, &VDownloadManager::onReconnecting);
    connect(thread, &QThread::finished, task, &QObject::deleteLater);

    DownloadingEntry entry;
    entry.thread = thread;
    entry.task = task;
    entry.file = file;
    entry.fileId = file.id;
    entry.projectId = file.projectId;
    {
        QMutexLocker lock(&m_lock);
        m_downloading.insert(entry.fileId, entry);
    }
    emit taskAdded(entry.fileId);
    thread->start(QThread::HighestPriority);

    const QMetaObject::Connection start =
        connect(this, &VDownloadManager::beginDownload, task, &VDownloadTask::downloadFile);
    emit beginDownload(0, resumeData);
    disconnect(start);
}

VDownloadManager::DownloadingEntry VDownloadManager::removeTask(const QString& fileId)
{
    DownloadingEntry entry;
    {
        QMutexLocker lock(&m_lock);
        if (!m_downloading.contains(fileId))
            return entry;
        entry = m_downloading.take(fileId);
    }
    entry.thread->quit();
    retireThread(entry.thread);
    emit taskReduce(fileId);
    return entry;
}

QString VDownloadManager::keyOfSender()
{
    QObject* task = sender();
    for (auto it = m_downloading.cbegin(); it != m_downloading.cend(); ++it) {
        if (it->task == task)
            return it.key();
    }
    return QString();
}

void VDownloadManager::releaseShutdownWhenIdle()
{
    if (m_downloading.isEmpty())
        VTransferGate::release(VTransferGate::DownloadShutdown);
}

void VDownloadManager::onDone(VCloudFile* file, QString absPath, QJsonObject json, bool needOpen)
{
    // The task names no file; its entry does.
    Q_UNUSED(file)
    const QString key = keyOfSender();
    if (!key.isEmpty())
        reportFinished(removeTask(key).file, absPath, json, needOpen);
    releaseShutdownWhenIdle();
}

void VDownloadManager::onDownloadError(int errorCode, QString errorMsg, VCloudFile* file)
{
    Q_UNUSED(file)
    qDebug() << "VDownloadManager::onDownloadError"
             << "下载出错,tid:" << QThread::currentThreadId();
    const QString key = keyOfSender();
    if (!key.isEmpty()) {
        const DownloadingEntry entry = removeTask(key);
        reportError(entry.file, errorCode, errorMsg, entry.isDelete);
    }
    releaseShutdownWhenIdle();
}

void VDownloadManager::sendToTask(DownloadingEntry& entry, const char* member)
{
    {
        QMutexLocker lock(&m_lock);
        entry.stopping = true;
    }
    QMetaObject::invokeMethod(entry.task, member, Qt::QueuedConnection);
}

void VDownloadManager::stopReConnectingWhenEmpty()
{
    if (m_reconnecting.isEmpty() && m_prober)
        emit stopReConnecting();
}

void VDownloadManager::stopDownload(QString fileId)
{
    if (m_reconnecting.contains(fileId)) {
        ReconnectingEntry entry;
        {
            QMutexLocker lock(&m_lock);
            entry = m_reconnecting.take(fileId);
        }
        stopReConnectingWhenEmpty();
        reportError(entry.file, StoppedCode, QString::fromUtf8(pausedText), false);
        return;
    }
    auto it = m_downloading.find(fileId);
    if (it != m_downloading.end()) {
        if (!it->stopping)
            sendToTask(*it, "stop");
        return;
    }
    qDebug() << "VDownloadManager::stopDownload"
             << "tid:" << QThread::currentThreadId() << ",fileId:" << fileId
             << "不存在,无法停止下载";
}

void VDownloadManager::cancelDownload(QString fileId, bool isDelete)
{
    if (m_reconnecting.contains(fileId)) {
        ReconnectingEntry entry;
        {
            QMutexLocker lock(&m_lock);
            entry = m_reconnecting.take(fileId);
        }
        stopReConnectingWhenEmpty();
        if (!VTransferFiles::instance()->isGone(entry.file.ticket)) {
            const QString target = VSafePath::resolve(entry.localDir, entry.file.name);
            if (!target.isEmpty()) {
                QFile::remove(target);
                QFile::remove(VDownloadRecord::pathFor(target));
            }
        }
        reportError(entry.file, CancelledCode, QStringLiteral("在重连中取消"), isDelete);
        return;
    }
    auto it = m_downloading.find(fileId);
    if (it != m_downloading.end()) {
        if (!it->stopping) {
            {
                QMutexLocker lock(&m_lock);
                it->isDelete = isDelete;
            }
            sendToTask(*it, "cancel");
        }
        return;
    }
    qDebug() << "VDownloadManager::cancelDownload"
             << "tid:" << QThread::currentThreadId() << ",fileId:" << fileId << "不在下在队列中";
}

void VDownloadManager::onStopAllDownloading()
{
    onStopReConnecting();
    if (m_downloading.isEmpty()) {
        VTransferGate::release(VTransferGate::DownloadShutdown);
        return;
    }
    for (DownloadingEntry& entry : m_downloading) {
        if (!entry.stopping)
            sendToTask(entry, "stop");
    }
}

void VDownloadManager::onStopAllDownloadingByProjectId(QString projectId)
{
    for (DownloadingEntry& entry : m_downloading) {
        if (!entry.stopping && entry.projectId == projectId)
            sendToTask(entry, "stop");
    }
}

void VDownloadManager::onStopAllDownloadingByFolderDeleteFlag()
{
    for (DownloadingEntry& entry : m_downloading) {
        if (!entry.stopping && underDeletedFolder(entry.file))
            sendToTask(entry, "cancel");
    }
    VTransferGate::release(VTransferGate::DownloadFolderDelete);
}

void VDownloadManager::onStopReConnecting()
{
    if (m_prober)
        emit stopReConnecting();
    QMap<QString, ReconnectingEntry> queued;
    {
        QMutexLocker lock(&m_lock);
        queued.swap(m_reconnecting);
    }
    for (const ReconnectingEntry& entry : queued)
        reportError(entry.file, StoppedCode, QString::fromUtf8(pausedText), false);
}

void VDownloadManager::onStopReConnectingByProjectId(QString projectId)
{
    const QStringList keys = m_reconnecting.keys();
    for (const QString& key : keys) {
        if (m_reconnecting.value(key).projectId != projectId)
            continue;
        ReconnectingEntry entry;
        {
            QMutexLocker lock(&m_lock);
            entry = m_reconnecting.take(key);
        }
        reportError(entry.file, StoppedCode, QString::fromUtf8(pausedText), false);
    }
    stopReConnectingWhenEmpty();
}

void VDownloadManager::onStopReConnectingByFolderDeleteFlag()
{
    const QStringList keys = m_reconnecting.keys();
    for (const QString& key : keys) {
        if (!underDeletedFolder(m_reconnecting.value(key).file))
            continue;
        ReconnectingEntry entry;
        {
            QMutexLocker lock(&m_lock);
            entry = m_reconnecting.take(key);
        }
        reportError(entry.file, StoppedCode, QString::fromUtf8(pausedText), false);
    }
    stopReConnectingWhenEmpty();
}

void VDownloadManager::onReconnecting(QUrl downloadUrl, QString localDir, VCloudFile* file,
                                      QJsonObject json, bool needOpen)
{
    if (m_needCreateProber) {
        m_needCreateProber = false;
        m_proberThread = new QThread();
        m_prober = new VReConnectingServer(downloadUrl.toString());
        m_prober->moveToThread(m_proberThread);
        connect(m_proberThread, &QThread::finished, m_prober, &QObject::deleteLater);
        connect(this, &VDownloadManager::beginReConnecting, m_prober,
                &VReConnectingServer::beginReConnecting);
        connect(m_prober, &VReConnectingServer::connected, this, &VDownloadManager::onConnected);
        connect(this, &VDownloadManager::stopReConnecting, m_prober, &VReConnectingServer::stop);
        m_proberThread->start(QThread::HighPriority);
    }
    Q_UNUSED(file)
    const QString fileId = keyOfSender();
    if (fileId.isEmpty())
        return;
    if (m_reconnecting.contains(fileId)) {
        qDebug() << "fileid:" << fileId << ",已在重连中";
        return;
    }
    const VTransferFile copy = removeTask(fileId).file;
    ReconnectingEntry entry{downloadUrl, localDir, copy, copy.projectId, json, needOpen};
    {
        QMutexLocker lock(&m_lock);
        m_reconnecting.insert(fileId, entry);
    }
    if (!m_prober->isReConnecting())
        emit beginReConnecting();
}

void VDownloadManager::onConnected()
{
    if (m_reconnecting.isEmpty()) {
        qDebug() << "重连队列为空";
        return;
    }
    QMap<QString, ReconnectingEntry> queued;
    {
        QMutexLocker lock(&m_lock);
        queued.swap(m_reconnecting);
    }
    QPointer<VDownloadManager> self(this);
    for (const ReconnectingEntry& entry : queued) {
        const bool needOpen = entry.needOpen;
        VTransferFiles::instance()->report(entry.file.ticket, [self, needOpen](VCloudFile* f) {
            if (self && f)
                emit self->reDownloadFile(f, needOpen, false, QString());
        });
    }
}
