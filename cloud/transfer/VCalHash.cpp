#include "VCalHash.h"

#include <QDebug>
#include <QThread>

#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VHashThread.h"
#include "VRetireThread.h"

namespace {
VCalHash* g_instance = nullptr;
}

VCalHash* VCalHash::instance()
{
    if (!g_instance)
        g_instance = new VCalHash;
    return g_instance;
}

void VCalHash::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

VCalHash::VCalHash(QObject* parent) : QObject(parent), m_pieceSize(VHashThread::DefaultPiece)
{
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
}

VCalHash::~VCalHash()
{
    stopAll();
    for (QMap<QString, Job>& jobs : m_jobs) {
        for (Job& job : jobs) {
            job.thread->quit();
            job.thread->wait(2000);
            delete job.thread;
        }
        jobs.clear();
    }
}

void VCalHash::setPieceSize(qint64 bytes)
{
    m_pieceSize = bytes;
}

QStringList VCalHash::hashingFileNames() const
{
    QStringList names;
    for (const Job& job : m_jobs[Upload]) {
        if (job.file)
            names << job.file->name();
    }
    return names;
}

bool VCalHash::hasUploadJob(const QString& fileId) const
{
    return m_jobs[Upload].contains(fileId);
}

int VCalHash::uploadJobCount() const
{
    return m_jobs[Upload].size();
}

int VCalHash::uploadJobCountByProjectId(const QString& projectId) const
{
    int n = 0;
    for (const Job& job : m_jobs[Upload])
        n += job.projectId == projectId ? 1 : 0;
    return n;
}

bool VCalHash::startJob(Kind kind, VCloudFile* file, const QString& path, Job job)
{
    static const char* const names[] = {"(上传文件),已在计算中", "(下载文件),已在计算中",
                                        "(修改文件),正在计算中"};
    if (m_jobs[kind].contains(file->id())) {
        qDebug() << "此id:" << file->id() << names[kind];
        return false;
    }
    job.file = file;
    job.worker = new VHashThread;
    job.worker->setPieceSize(m_pieceSize);
    job.thread = new QThread;
    job.worker->moveToThread(job.thread);
    connect(job.thread, &QThread::finished, job.worker, &QObject::deleteLater);
    QMetaObject::Connection start;
    if (kind == Upload) {
        connect(job.worker, &VHashThread::doneOnUpload, this, &VCalHash::onCalUploadFileHashDone);
        start = connect(this, &VCalHash::beginCalOnUpload, job.worker, &VHashThread::beginCalHash);
    } else if (kind == Download) {
        connect(job.worker, &VHashThread::doneOnDownload, this, &VCalHash::onCalBeforeDonwloadFile);
        start = connect(this, &VCalHash::beginCalOnDownloadFile, job.worker,
                        &VHashThread::beginCalHash);
    } else {
        connect(job.worker, &VHashThread::doneOnFileModified, this,
                &VCalHash::onCalHashDoneOnFileModified);
        start = connect(this, &VCalHash::beginCalOnFileModified, job.worker,
                        &VHashThread::beginCalHash);
    }
    VCloudFolder* parent = file->parentFolder();
    job.projectId = parent ? parent->sourceId() : QString();
    m_jobs[kind].insert(file->id(), job);
    job.thread->start(QThread::HighestPriority);
    file->setItemStatus(kind == Download ? 5 : 6);
    if (kind == Upload)
        emit beginCalOnUpload(path, file->id(), 1, false);
    else if (kind == Download)
        emit beginCalOnDownloadFile(path, file->id(), 0, false);
    else
        emit beginCalOnFileModified(path, file->id(), 0, true);
    disconnect(start);
    return true;
}

void VCalHash::calHash(VCloudFile* file, bool isMannual, bool forceUpdate)
{
    if (!file)
        return;
    Job job;
    job.isMannual = isMannual;
    job.forceUpdate = forceUpdate;
    startJob(Upload, file, file->linkFile(), job);
}

void VCalHash::calBeforeDownloadFile(VCloudFile* file, QString localPath, bool needOpen,
                                     bool forceUpdate)
{
    if (!file)
        return;
    Job job;
    job.localPath = localPath;
    job.needOpen = needOpen;
    job.forceUpdate = forceUpdate;
    startJob(Download, file, localPath + QLatin1Char('/') + file->name(), job);
}

void VCalHash::calHashOnFileModified(VCloudFile* file)
{
    if (!file)
        return;
    startJob(Modified, file, file->linkFile(), Job());
}

bool VCalHash::takeJob(Kind kind, const QString& fileId, const char* line, Job* job)
{
    if (!m_jobs[kind].contains(fileId)) {
        qDebug() << line << quintptr(QThread::currentThreadId()) << ",fileId:" << fileId
                 << ",不存在";
        // A worker whose job was taken out early still has its thread to end.
        if (auto* worker = qobject_cast<VHashThread*>(sender()))
            worker->thread()->quit();
        return false;
    }
    *job = m_jobs[kind].take(fileId);
    job->thread->quit();
    return true;
}

void VCalHash::endJob(Job& job)
{
    retireThread(job.thread);
    job.thread = nullptr;
}

void VCalHash::onCalUploadFileHashDone(QString fileId, QByteArray hashCode, bool isCancelHashCoding)
{
    Job job;
    if (!takeJob(Upload, fileId, "VCalHash::onCalUploadFileHashDone , ", &job))
        return;
    if (VCloudFile* file = job.file) {
        if (isCancelHashCoding) {
            file->setItemStatus(0);
            emit calHashCanceled(file);
            qDebug() << "取消正在等待上传的hashCoding文件";
        } else {
            file->setHash(hashCode);
            emit calHashFinished(file, job.isMannual, job.forceUpdate);
        }
    }
    endJob(job);
}

void VCalHash::onCalBeforeDonwloadFile(QString fileId, QByteArray hashCode, bool isCancelHashCoding)
{
    Job job;
    if (!takeJob(Download, fileId, "VCalHash::onCalBeforeDonwloadFile ,", &job))
        return;
    if (VCloudFile* file = job.file) {
        // A stopped job prepares no download (it would start during tear-down).
        if (isCancelHashCoding)
            emit calHashBeforeDownloadCanceled(file);
        else
            emit calHashBeforeDownloadFile(file, hashCode, job.localPath, job.needOpen,
                                           job.forceUpdate);
    }
    endJob(job);
}

void VCalHash::onCalHashDoneOnFileModified(QString fileId, QByteArray hashCode)
{
    Job job;
    if (!takeJob(Modified, fileId, "VCalHash::onCalHashDoneOnFileModified , ", &job))
        return;
    if (VCloudFile* file = job.file) {
        file->setItemStatus(0);
        emit calHashOnFileModifiedFinished(file, hashCode);
    }
    endJob(job);
}

void VCalHash::cancelUploadCalHash(QString fileId)
{
    if (!m_jobs[Upload].contains(fileId)) {
        qDebug() << "id:" << fileId << " 未在HashCoding";
        return;
    }
    Job job = m_jobs[Upload].take(fileId);
    job.worker->cancelHashcoding();
    // Released once the worker has stopped (its report finds no job).
    connect(job.thread, &QThread::finished, job.thread, &QObject::deleteLater);
}

template <typename Test>
void VCalHash::stopWhere(Test test)
{
    for (const QMap<QString, Job>& jobs : m_jobs) {
        for (const Job& job : jobs) {
            if (test(job))
                job.worker->cancelHashcoding();
        }
    }
}

void VCalHash::stopAll()
{
    stopWhere([](const Job&) { return true; });
}

void VCalHash::stopAllByProjectId(QString projectId)
{
    stopWhere([&projectId](const Job& job) { return job.projectId == projectId; });
}

void VCalHash::stopAllByFolderDeleteFlag()
{
    stopWhere([](const Job& job) {
        if (!job.file)
            return true;
        VCloudFolder* parent = job.file->parentFolder();
        return parent && parent->isDeleteFolder();
    });
}
