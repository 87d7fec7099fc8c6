#include "VCopyFolderThread.h"

#include "VUtils.h"

VCopyFolderThread::VCopyFolderThread(const QString& from, const QString& to,
                                     const QString& folderId, QObject* parent)
    : QThread(parent), m_from(from), m_to(to), m_folderId(folderId)
{
}

void VCopyFolderThread::run()
{
    if (VUtils::copyFolder(m_from, m_to, true))
        emit copySuccess(m_folderId);
    else
        emit copyError(m_folderId);
}
