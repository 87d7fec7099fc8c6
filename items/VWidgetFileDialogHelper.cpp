#include "VWidgetFileDialogHelper.h"

#include <QFileDialog>
#include <QWindow>

VWidgetFileDialogHelper::VWidgetFileDialogHelper() : m_dialog(new QFileDialog)
{
    m_dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    connect(m_dialog, &QDialog::accepted, this, &QPlatformDialogHelper::accept);
    connect(m_dialog, &QDialog::rejected, this, &QPlatformDialogHelper::reject);
}

VWidgetFileDialogHelper::~VWidgetFileDialogHelper()
{
    delete m_dialog;
}

void VWidgetFileDialogHelper::applyOptions()
{
    const QSharedPointer<QFileDialogOptions> o = options();
    if (!o)
        return;
    m_dialog->setFileMode(QFileDialog::FileMode(o->fileMode()));
    m_dialog->setOption(QFileDialog::ShowDirsOnly,
                        o->fileMode() == QFileDialogOptions::DirectoryOnly);
    m_dialog->setAcceptMode(QFileDialog::AcceptMode(o->acceptMode()));
    m_dialog->setWindowTitle(o->windowTitle());
    m_dialog->setDefaultSuffix(o->defaultSuffix());
    if (o->initialDirectory().isValid())
        m_dialog->setDirectoryUrl(o->initialDirectory());
    for (const QUrl& file : o->initiallySelectedFiles()) {
        if (!file.isEmpty())
            m_dialog->selectUrl(file);
    }
}

void VWidgetFileDialogHelper::exec()
{
    applyOptions();
    m_dialog->exec();
}

bool VWidgetFileDialogHelper::show(Qt::WindowFlags flags, Qt::WindowModality modality,
                                   QWindow* parent)
{
    applyOptions();
    // Without CustomizeWindowHint Qt would add the title hint by itself.
    m_dialog->setWindowFlags((flags & Qt::WindowTitleHint) ? flags
                                                           : flags | Qt::CustomizeWindowHint);
    m_dialog->setWindowModality(modality);
    m_dialog->winId();  // create the native window to give it its parent
    if (parent && m_dialog->windowHandle())
        m_dialog->windowHandle()->setTransientParent(parent);
    m_dialog->show();
    return true;
}

void VWidgetFileDialogHelper::hide()
{
    m_dialog->hide();
}

bool VWidgetFileDialogHelper::defaultNameFilterDisables() const
{
    return false;
}

void VWidgetFileDialogHelper::setDirectory(const QUrl& directory)
{
    m_dialog->setDirectoryUrl(directory);
}

QUrl VWidgetFileDialogHelper::directory() const
{
    return m_dialog->directoryUrl();
}

void VWidgetFileDialogHelper::selectFile(const QUrl& filename)
{
    m_dialog->selectUrl(filename);
}

QList<QUrl> VWidgetFileDialogHelper::selectedFiles() const
{
    QList<QUrl> files = m_dialog->selectedUrls();
    files.removeAll(QUrl());  // an empty name field is no selection
    files.removeAll(QUrl::fromLocalFile(QString()));
    return files;
}

void VWidgetFileDialogHelper::setFilter()
{
    const QSharedPointer<QFileDialogOptions> o = options();
    if (o)
        m_dialog->setNameFilters(o->nameFilters());
}

void VWidgetFileDialogHelper::selectNameFilter(const QString& filter)
{
    m_dialog->selectNameFilter(filter);
}

QString VWidgetFileDialogHelper::selectedNameFilter() const
{
    return m_dialog->selectedNameFilter();
}
