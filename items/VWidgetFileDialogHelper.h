/*
 * Declares an adapter through which Qt's dialog code drives a QFileDialog widget: calls are passed
 * down, and its accept and reject come back as the helper's signals.
 */
#pragma once

#include <qpa/qplatformdialoghelper.h>
#include <QPointer>

class QFileDialog;

// Qt's own file dialog behind the platform helper interface, for platforms
// whose theme offers no native file dialog.
class VWidgetFileDialogHelper : public QPlatformFileDialogHelper
{
    Q_OBJECT
public:
    VWidgetFileDialogHelper();
    ~VWidgetFileDialogHelper() override;

    void exec() override;
    bool show(Qt::WindowFlags flags, Qt::WindowModality modality, QWindow* parent) override;
    void hide() override;
    bool defaultNameFilterDisables() const override;
    void setDirectory(const QUrl& directory) override;
    QUrl directory() const override;
    void selectFile(const QUrl& filename) override;
    QList<QUrl> selectedFiles() const override;
    void setFilter() override;
    void selectNameFilter(const QString& filter) override;
    QString selectedNameFilter() const override;

    QFileDialog* dialog() const { return m_dialog; }

private:
    // Runs before the dialog appears in both exec and show, since the options may differ from the
    // last use.
    void applyOptions();
    void hideCompletion();

    // Owned; it has no parent widget and is deleted in the destructor.
    QFileDialog* m_dialog;
};
