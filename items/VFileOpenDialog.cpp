#include "VFileOpenDialog.h"

#include <qpa/qplatformdialoghelper.h>

void VFileOpenDialog::configure(QFileDialogOptions& options) const
{
    if (m_selectFolder)
        options.setFileMode(QFileDialogOptions::DirectoryOnly);
    else if (m_selectMultiple)
        options.setFileMode(QFileDialogOptions::ExistingFiles);
    else
        options.setFileMode(QFileDialogOptions::ExistingFile);
    options.setAcceptMode(QFileDialogOptions::AcceptOpen);
    if (!m_folder.isEmpty())
        options.setInitialDirectory(QUrl::fromLocalFile(m_folder));
}

void VFileOpenDialog::accept()
{
    if (!helper())
        return;
    const QList<QUrl> files = takeSelection();
    if (!files.isEmpty()) {
        setFileUrl(files.size() == 1 ? files.first() : QUrl());
        if (files != m_fileUrls) {
            m_fileUrls = files;
            emit fileUrlsChanged();
        }
    }
    emit accepted();
}

void VFileOpenDialog::setSelectMultiple(bool v)
{
    if (v == m_selectMultiple)
        return;
    m_selectMultiple = v;
    emit selectMultipleChanged();
}

void VFileOpenDialog::setSelectFolder(bool v)
{
    if (v == m_selectFolder)
        return;
    m_selectFolder = v;
    emit selectFolderChanged(v);
}

void VFileOpenDialog::setFolder(const QString& v)
{
    if (v == m_folder)
        return;
    m_folder = v;
    emit folderChanged(v);
}
