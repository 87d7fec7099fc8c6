/*
 * Drives the platform's open dialog through a helper made in the constructor and owned until the
 * destructor. The setters only store values; open() copies them into m_options, hands these to the
 * helper and shows it, so a title or filter changed later waits for the next open(). The helper's
 * accept and reject signals come back to the slots here, which hide the dialog, store the choice
 * and tell QML.
 */
#include "VFileOpenDialog.h"

#include <QQuickWindow>

#include "VFileDialogHelper.h"

VFileOpenDialog::VFileOpenDialog(QQuickItem* parent)
    : QQuickItem(parent),
      m_helper(vCreateFileDialogHelper()),
      m_options(QFileDialogOptions::create())
{
    // Without a helper, valid() is false, and open(), close(), accept() and reject() return with
    // no effect and no signal.
    if (m_helper) {
        connect(m_helper, &QPlatformDialogHelper::accept, this, &VFileOpenDialog::accept);
        connect(m_helper, &QPlatformDialogHelper::reject, this, &VFileOpenDialog::reject);
    }
}

VFileOpenDialog::~VFileOpenDialog()
{
    if (m_helper) {
        m_helper->hide();
        delete m_helper;
    }
}

void VFileOpenDialog::open()
{
    if (!m_helper)
        return;
    QWindow* parentWindow = parentItem() ? parentItem()->window() : nullptr;
    // Choosing a folder wins over multiple selection when both are set.
    if (m_selectFolder)
        m_options->setFileMode(QFileDialogOptions::DirectoryOnly);
    else if (m_selectMultiple)
        m_options->setFileMode(QFileDialogOptions::ExistingFiles);
    else
        m_options->setFileMode(QFileDialogOptions::ExistingFile);
    m_options->setAcceptMode(QFileDialogOptions::AcceptOpen);
    m_options->setWindowTitle(m_title);
    m_options->setNameFilters(m_nameFilters);
    m_options->setInitiallySelectedFiles({QUrl::fromLocalFile(m_filename)});
    if (!m_folder.isEmpty())
        m_options->setInitialDirectory(QUrl::fromLocalFile(m_folder));
    m_helper->setOptions(m_options);
    m_helper->setFilter();
    const Qt::WindowFlags flags =
        m_title.isEmpty() ? Qt::WindowFlags(Qt::Dialog) : (Qt::Dialog | Qt::WindowTitleHint);
    m_helper->show(flags, m_modality, parentWindow);
}

void VFileOpenDialog::close()
{
    if (m_helper)
        m_helper->hide();
}

void VFileOpenDialog::accept()
{
    if (!m_helper)
        return;
    m_helper->hide();
    const QList<QUrl> files = m_helper->selectedFiles();
    if (!files.isEmpty()) {
        // fileUrl holds a lone choice only: with two files picked it becomes empty and fileUrls
        // has both. An empty selection leaves both properties as they were.
        const QUrl one = files.size() == 1 ? files.first() : QUrl();
        if (one != m_fileUrl) {
            m_fileUrl = one;
            emit fileUrlChanged();
        }
        if (files != m_fileUrls) {
            m_fileUrls = files;
            emit fileUrlsChanged();
        }
    }
    // Comes last, so its handlers read the new URLs; it is sent even when the same files were
    // picked again.
    emit accepted();
}

void VFileOpenDialog::reject()
{
    if (!m_helper)
        return;
    m_helper->hide();
    emit rejected();
}

void VFileOpenDialog::setFilename(const QString& v)
{
    if (v == m_filename)
        return;
    m_filename = v;
    emit filenameChanged();
}

void VFileOpenDialog::setTitle(const QString& v)
{
    if (v == m_title)
        return;
    m_title = v;
    emit titleChanged();
}

void VFileOpenDialog::setNameFilters(const QStringList& v)
{
    if (v == m_nameFilters)
        return;
    m_nameFilters = v;
    emit nameFiltersChanged();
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
