#include "VWidgetFileDialogHelper.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QWindow>

namespace {
// Shown when a page gives no filters, so that the type list is never empty.
const QString kAllFiles = QStringLiteral("所有文件(*)");
}  // namespace

VWidgetFileDialogHelper::VWidgetFileDialogHelper() : m_dialog(new QFileDialog)
{
    m_dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    connect(m_dialog, &QDialog::accepted, this, &QPlatformDialogHelper::accept);
    connect(m_dialog, &QDialog::rejected, this, &QPlatformDialogHelper::reject);
    // The name field's completion pop-up is a window of its own: Return
    // accepts the dialog under it, and a pop-up left open takes the next click.
    connect(m_dialog, &QDialog::finished, this, &VWidgetFileDialogHelper::hideCompletion);
}

void VWidgetFileDialogHelper::hideCompletion()
{
    for (QCompleter* completer : m_dialog->findChildren<QCompleter*>()) {
        if (completer->popup())
            completer->popup()->hide();
    }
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
    bool selected = false;
    for (const QUrl& file : o->initiallySelectedFiles()) {
        if (!file.isEmpty()) {
            m_dialog->selectUrl(file);
            selected = true;
        }
    }
    // Nothing to preselect: the name typed at the last use goes.
    if (!selected) {
        if (auto* name = m_dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->clear();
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
    hideCompletion();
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
    if (!o)
        return;
    const QStringList filters = o->nameFilters();
    m_dialog->setNameFilters(filters.isEmpty() ? QStringList{kAllFiles} : filters);
}

void VWidgetFileDialogHelper::selectNameFilter(const QString& filter)
{
    m_dialog->selectNameFilter(filter);
}

QString VWidgetFileDialogHelper::selectedNameFilter() const
{
    return m_dialog->selectedNameFilter();
}
