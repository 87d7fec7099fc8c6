#include "VCopyFileManager.h"

#include "VCopyFileThread.h"
#include "VCopyThreads.h"

namespace {

VCopyFileManager* s_instance = nullptr;
int s_finishWait = 2000;

// The copy thread read its message on its own thread; the message may have
// gone since. Its guard, read here on the message's thread, is the answer.
VChatMessageInfo* liveMessage(QObject* sender, VChatMessageInfo* reported)
{
    if (auto* thread = qobject_cast<VCopyFileThread*>(sender))
        return thread->msgInfo();
    return reported;
}

}  // namespace

VCopyFileManager* VCopyFileManager::instance()
{
    if (!s_instance)
        s_instance = new VCopyFileManager();
    return s_instance;
}

void VCopyFileManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void VCopyFileManager::setFinishWait(int ms)
{
    s_finishWait = ms;
}

VCopyFileManager::VCopyFileManager()
{
    qRegisterMetaType<VChatMessageInfo*>("VChatMessageInfo*");
}

VCopyFileManager::~VCopyFileManager()
{
    VCopyThreads::finishOrDetach(this, s_finishWait);
}

void VCopyFileManager::beginCopy(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)
{
    auto* thread = new VCopyFileThread(srcPath, targetPath, msgInfo, this);
    connect(thread, &VCopyFileThread::copyFileSuccess, this, &VCopyFileManager::onCopySuccess);
    connect(thread, &VCopyFileThread::copyFileError, this, &VCopyFileManager::onCopyError);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::HighPriority);
}

void VCopyFileManager::onCopySuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)
{
    emit copyFileSuccess(srcPath, targetPath, liveMessage(sender(), msgInfo));
}

void VCopyFileManager::onCopyError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)
{
    emit copyFileError(srcPath, targetPath, liveMessage(sender(), msgInfo));
}
