#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QThread;
class VCloudFile;
class VHashThread;

// The scheduler of hash jobs (GUI thread): one map of running jobs per kind
// (before an upload, before a download, after a local change), keyed by file
// id, and one worker on a thread of its own per job.
class VCalHash : public QObject
{
    Q_OBJECT
public:
    static VCalHash* instance();
    static void destroyInstance();
    explicit VCalHash(QObject* parent = nullptr);
    ~VCalHash() override;

    QStringList hashingFileNames() const;
    bool hasUploadJob(const QString& fileId) const;
    int uploadJobCount() const;
    int uploadJobCountByProjectId(const QString& projectId) const;
    // Piece size of the workers started from now on.
    void setPieceSize(qint64 bytes);

signals:
    void calHashBeforeDownloadFile(VCloudFile* file, QByteArray hashCode, QString localFilePath,
                                   bool needOpen, bool forceUpdate);
    void calHashFinished(VCloudFile* file, bool isMannual, bool forceUpdate);
    void calHashOnFileModifiedFinished(VCloudFile* file, QByteArray hashCode);
    void beginCalOnUpload(QString path, QString fileId, int upOrDown, bool isFileModified = false);
    void beginCalOnDownloadFile(QString path, QString fileId, int upOrDown,
                                bool isFileModified = false);
    void beginCalOnFileModified(QString path, QString fileId, int upOrDown,
                                bool isFileModified = false);
    void calHashCanceled(VCloudFile* file);
    // A download job was stopped: no download is to be prepared for it.
    void calHashBeforeDownloadCanceled(VCloudFile* file);

public slots:
    void onCalUploadFileHashDone(QString fileId, QByteArray hashCode, bool isCancelHashCoding);
    void onCalBeforeDonwloadFile(QString fileId, QByteArray hashCode, bool isCancelHashCoding);
    void calHash(VCloudFile* file, bool isMannual, bool forceUpdate);
    void calBeforeDownloadFile(VCloudFile* file, QString localPath, bool needOpen,
                               bool forceUpdate);
    void calHashOnFileModified(VCloudFile* file);
    void onCalHashDoneOnFileModified(QString fileId, QByteArray hashCode);
    void cancelUploadCalHash(QString fileId);
    void stopAll();
    void stopAllByProjectId(QString projectId);
    void stopAllByFolderDeleteFlag();

private:
    struct Job
    {
        QPointer<VCloudFile> file;
        QThread* thread = nullptr;
        VHashThread* worker = nullptr;
        QString projectId;
        QString localPath;
        bool isMannual = false;
        bool forceUpdate = false;
        bool needOpen = false;
    };
    enum Kind
    {
        Upload,
        Download,
        Modified
    };

    bool startJob(Kind kind, VCloudFile* file, const QString& path, Job job);
    // Takes the job of a report out of its map; false (with the log line) when there is none.
    bool takeJob(Kind kind, const QString& fileId, const char* line, Job* job);
    void endJob(Job& job);
    template <typename Test>
    void stopWhere(Test test);

    QMap<QString, Job> m_jobs[3];
    qint64 m_pieceSize;
};
