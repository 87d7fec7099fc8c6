/*
 * Drives the platform's save dialog: the setters store values, open() copies them into m_options
 * and shows the helper, and the helper's signals lead to accept() or reject(), which hide it and
 * report to QML. Nothing is written to disk here; the caller gets the chosen URL. Without a
 * helper, these calls do nothing.
 */
#include "VFileSaveDialog.h"

#include <QQuickWindow>

#include "VFileDialogHelper.h"

VFileSaveDialog::VFileSaveDialog(QQuickItem* parent)
    : QQuickItem(parent),
      m_helper(vCreateFileDialogHelper()),
      m_options(QFileDialogOptions::create())
{
    if (m_helper) {
        connect(m_helper, &QPlatformDialogHelper::accept, this, &VFileSaveDialog::accept);
        connect(m_helper, &QPlatformDialogHelper::reject, this, &VFileSaveDialog::reject);
    }
}

VFileSaveDialog::~VFileSaveDialog()
{
    if (m_helper) {
        m_helper->hide();
        delete m_helper;
    }
}

void VFileSaveDialog::open()
{
    if (!m_helper)
        return;
    QWindow* parentWindow = parentItem() ? parentItem()->window() : nullptr;
    // AnyFile lets the user enter a name that does not exist yet.
    m_options->setFileMode(QFileDialogOptions::AnyFile);
    m_options->setAcceptMode(QFileDialogOptions::AcceptSave);
    m_options->setWindowTitle(m_title);
    m_options->setNameFilters(m_nameFilters);
    m_options->setInitiallySelectedFiles({QUrl::fromLocalFile(m_filename)});
    if (!m_filename.isEmpty()) {
        // The suffix is what follows the last dot: "report.tar.gz" gives "gz", while "report" has
        // no dot, so lastIndexOf returns -1 and the suffix is empty.
        const int dot = m_filename.lastIndexOf(QLatin1Char('.'));
        m_options->setDefaultSuffix(dot >= 0 ? m_filename.mid(dot + 1) : QString());
    }
    m_helper->setOptions(m_options);
    m_helper->setFilter();
    const Qt::WindowFlags flags =
        m_title.isEmpty() ? Qt::WindowFlags(Qt::Dialog) : (Qt::Dialog | Qt::WindowTitleHint);
    m_helper->show(flags, m_modality, parentWindow);
}

void VFileSaveDialog::close()
{
    if (m_helper)
        m_helper->hide();
}

void VFileSaveDialog::accept()
{
    if (!m_helper)
        return;
    m_helper->hide();
    const QList<QUrl> files = m_helper->selectedFiles();
    // Only the first URL counts. An empty selection or the same URL again skips fileUrlChanged,
    // but accepted still follows.
    if (!files.isEmpty() && files.first() != m_fileUrl) {
        m_fileUrl = files.first();
        emit fileUrlChanged();
    }
    emit accepted();
}

void VFileSaveDialog::reject()
{
    if (!m_helper)
        return;
    m_helper->hide();
    emit rejected();
}

void VFileSaveDialog::setFilename(const QString& v)
{
    if (v == m_filename)
        return;
    m_filename = v;
    emit filenameChanged();
}

void VFileSaveDialog::setTitle(const QString& v)
{
    if (v == m_title)
        return;
    m_title = v;
    emit titleChanged();
}

void VFileSaveDialog::setNameFilters(const QStringList& v)
{
    if (v == m_nameFilters)
        return;
    m_nameFilters = v;
    emit nameFiltersChanged();
}
