#include "VFileSaveDialog.h"

#include <qpa/qplatformdialoghelper.h>

void VFileSaveDialog::configure(QFileDialogOptions& options) const
{
    options.setFileMode(QFileDialogOptions::AnyFile);
    options.setAcceptMode(QFileDialogOptions::AcceptSave);
    const QString name = filename();
    if (!name.isEmpty()) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        options.setDefaultSuffix(dot >= 0 ? name.mid(dot + 1) : QString());
    }
}

void VFileSaveDialog::accept()
{
    if (!helper())
        return;
    const QList<QUrl> files = takeSelection();
    if (!files.isEmpty())
        setFileUrl(files.first());
    emit accepted();
}
