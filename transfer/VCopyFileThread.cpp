/*
 * Copies one file on its own thread and reports the outcome by signal; QFile::copy never
 * overwrites, so an existing target ends in copyFileError.
 */
#include "VCopyFileThread.h"

#include <QFile>

VCopyFileThread::VCopyFileThread(const QString& srcPath, const QString& targetPath,
                                 VChatMessageInfo* msgInfo, QObject* parent)
    : QThread(parent), m_srcPath(srcPath), m_targetPath(targetPath), m_msgInfo(msgInfo)
{
}

void VCopyFileThread::run()
{
    const bool copied = QFile::copy(m_srcPath, m_targetPath);
    if (copied)
        emit copyFileSuccess(m_srcPath, m_targetPath, m_msgInfo.data());
    else
        emit copyFileError(m_srcPath, m_targetPath, m_msgInfo.data());
}
