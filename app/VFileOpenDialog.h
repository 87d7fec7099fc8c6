/*
 * Declares the QML item for choosing existing files or a folder. QML sets the input properties,
 * calls open() and reads fileUrl or fileUrls once accepted arrives; open() itself returns no
 * result.
 */
#pragma once

#include <QList>
#include <QQuickItem>
#include <QSharedPointer>
#include <QUrl>

// Only pointers to these are held here, so both can stay incomplete; the helper is deleted in the
// .cpp, where its full type is known.
class QPlatformFileDialogHelper;
class QFileDialogOptions;

// Picks existing files or a folder with the platform's file dialog.
class VFileOpenDialog : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY fileUrlChanged)
    Q_PROPERTY(QList<QUrl> fileUrls READ fileUrls NOTIFY fileUrlsChanged)
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(
        QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(bool selectMultiple READ selectMultiple WRITE setSelectMultiple NOTIFY
                   selectMultipleChanged)
    Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder NOTIFY selectFolderChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
public:
    explicit VFileOpenDialog(QQuickItem* parent = nullptr);
    ~VFileOpenDialog() override;

    // Fixed from construction on, as m_helper is not assigned again.
    bool valid() const { return m_helper != nullptr; }
    QUrl fileUrl() const { return m_fileUrl; }
    QList<QUrl> fileUrls() const { return m_fileUrls; }
    QString filename() const { return m_filename; }
    QString title() const { return m_title; }
    QStringList nameFilters() const { return m_nameFilters; }
    bool selectMultiple() const { return m_selectMultiple; }
    bool selectFolder() const { return m_selectFolder; }
    QString folder() const { return m_folder; }
    // Null when valid() is false; the dialog keeps ownership and deletes it.
    QPlatformFileDialogHelper* helper() const { return m_helper; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();

    // Each setter emits its signal only when the value differs, so properties bound to each other
    // settle instead of looping.
    void setFilename(const QString& v);
    void setTitle(const QString& v);
    void setNameFilters(const QStringList& v);
    void setSelectMultiple(bool v);
    void setSelectFolder(bool v);
    void setFolder(const QString& v);

public slots:
    // The helper's signals reach a subclass's override, since the slots are virtual; the override
    // has to call the base version to keep the hiding, storing and signalling done there.
    virtual void accept();
    virtual void reject();

signals:
    void validChanged();
    void fileUrlChanged();
    void fileUrlsChanged();
    void filenameChanged();
    void titleChanged();
    void nameFiltersChanged();
    void selectMultipleChanged();
    void selectFolderChanged(bool selectFolder);
    void folderChanged(QString folder);
    void accepted();
    void rejected();

private:
    QPlatformFileDialogHelper* m_helper;
    Qt::WindowModality m_modality = Qt::WindowModal;
    QSharedPointer<QFileDialogOptions> m_options;
    QUrl m_fileUrl;
    QList<QUrl> m_fileUrls;
    // A local path, not a URL; open() turns it into the initial selection, and the user's pick
    // does not change it.
    QString m_filename;
    QString m_title;
    QStringList m_nameFilters;
    bool m_selectMultiple = false;
    bool m_selectFolder = false;
    QString m_folder;
};
