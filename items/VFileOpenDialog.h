#pragma once

#include <QList>
#include <QUrl>

#include "VFileDialogItem.h"

// Picks existing files or a folder with the platform's file dialog.
class VFileOpenDialog : public VFileDialogItem
{
    Q_OBJECT
    Q_PROPERTY(QList<QUrl> fileUrls READ fileUrls NOTIFY fileUrlsChanged)
    Q_PROPERTY(bool selectMultiple READ selectMultiple WRITE setSelectMultiple NOTIFY
                   selectMultipleChanged)
    Q_PROPERTY(bool selectFolder READ selectFolder WRITE setSelectFolder NOTIFY selectFolderChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
public:
    using VFileDialogItem::VFileDialogItem;

    QList<QUrl> fileUrls() const { return m_fileUrls; }
    bool selectMultiple() const { return m_selectMultiple; }
    bool selectFolder() const { return m_selectFolder; }
    QString folder() const { return m_folder; }

    void setSelectMultiple(bool v);
    void setSelectFolder(bool v);
    void setFolder(const QString& v);

public slots:
    void accept() override;

signals:
    void fileUrlsChanged();
    void selectMultipleChanged();
    void selectFolderChanged(bool selectFolder);
    void folderChanged(QString folder);

protected:
    void configure(QFileDialogOptions& options) const override;

private:
    QList<QUrl> m_fileUrls;
    bool m_selectMultiple = false;
    bool m_selectFolder = false;
    QString m_folder;
};
