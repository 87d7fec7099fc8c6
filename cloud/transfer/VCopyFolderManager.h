#pragma once

#include <QObject>
#include <QString>

// Copies a whole folder tree (overwriting, links copied as links) on a thread
// of its own per request and answers with the cloud folder's id. One per
// process; the cloud facade moves it to a thread of its own.
class VCopyFolderManager : public QObject
{
    Q_OBJECT
public:
    static VCopyFolderManager* instance();
    static void destroyInstance();

    // How long destruction waits for copies still running (2000 ms).
    static void setFinishWait(int ms);

signals:
    void copySuccess(QString folderId);
    void copyError(QString folderId);

public slots:
    void beginCopyFodler(QString from, QString to, QString folderId);
    void onCopySuccess(QString folderId);
    void onCopyError(QString folderId);

private:
    VCopyFolderManager() = default;
    ~VCopyFolderManager() override;
};
