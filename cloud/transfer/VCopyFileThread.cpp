#include "VCopyFileThread.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Writes the copy under a temporary name beside the target and puts it in
// the target's place only once every byte is written; a failed copy leaves
// a file already there as it was.
bool copyReplacing(const QString& srcPath, const QString& targetPath)
{
    QFile source(srcPath);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(targetPath);
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            break;
        }
    }
    if (source.error() != QFileDevice::NoError)
        target.cancelWriting();
    return target.commit();
}

}  // namespace

VCopyFileThread::VCopyFileThread(const QString& srcPath, const QString& targetPath,
                                 VChatMessageInfo* msgInfo, QObject* parent)
    : QThread(parent), m_srcPath(srcPath), m_targetPath(targetPath), m_msgInfo(msgInfo)
{
}

void VCopyFileThread::run()
{
    if (copyReplacing(m_srcPath, m_targetPath))
        emit copyFileSuccess(m_srcPath, m_targetPath, m_msgInfo.data());
    else
        emit copyFileError(m_srcPath, m_targetPath, m_msgInfo.data());
}
