#include "VCopyFolderManager.h"

#include "VCopyFolderThread.h"
#include "VCopyThreads.h"

namespace {

VCopyFolderManager* s_instance = nullptr;
int s_finishWait = 2000;

}  // namespace

VCopyFolderManager* VCopyFolderManager::instance()
{
    if (!s_instance)
        s_instance = new VCopyFolderManager();
    return s_instance;
}

void VCopyFolderManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void VCopyFolderManager::setFinishWait(int ms)
{
    s_finishWait = ms;
}

VCopyFolderManager::~VCopyFolderManager()
{
    VCopyThreads::finishOrDetach(this, s_finishWait);
}

void VCopyFolderManager::beginCopyFodler(QString from, QString to, QString folderId)
{
    auto* thread = new VCopyFolderThread(from, to, folderId, this);
    connect(thread, &VCopyFolderThread::copySuccess, this, &VCopyFolderManager::onCopySuccess);
    connect(thread, &VCopyFolderThread::copyError, this, &VCopyFolderManager::onCopyError);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::HighPriority);
}

void VCopyFolderManager::onCopySuccess(QString folderId)
{
    emit copySuccess(folderId);
}

void VCopyFolderManager::onCopyError(QString folderId)
{
    emit copyError(folderId);
}
