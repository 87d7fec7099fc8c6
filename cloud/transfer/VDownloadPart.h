#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <atomic>

class QNetworkAccessManager;
class QNetworkReply;

// One ranged GET of a download, on a thread and an access manager of its own.
// Each chunk is written at its place in the file by the part's own thread
// (writes of one file from several threads, not funnelled through one), then
// reported to the task; exactly one end report per run.
class VDownloadPart : public QObject
{
    Q_OBJECT
public:
    enum
    {
        RangeRefusedCode = 2067,
        // The server's file is no longer the one the probe found (the task starts over).
        VersionChangedCode = 2090,
        // Bytes the reply holds unread: the largest chunk.
        ReadBufferSize = 1 << 20
    };

    // wholeFileAllowed: the single part from byte 0 also takes a 200 reply.
    VDownloadPart(const QUrl& url, qint64 start, qint64 end, uint index,
                  bool wholeFileAllowed = false, QObject* parent = nullptr);
    ~VDownloadPart() override;

    bool isDownloading() const;
    // The file size the probe found: every answer must describe the same file.
    void setExpectedTotal(qint64 total);
    // The probe's ETag and Last-Modified: the request asks If-Range with one of them and an
    // answer naming another version is refused.
    void setValidators(const QByteArray& etag, const QByteArray& lastModified);
    // The open data file: the part writes through a handle of its own, taken
    // here on the task's thread. When it cannot be taken the first chunk fails
    // to write.
    void setDataFile(int handle);

signals:
    void partFinished(uint index, qulonglong dwonloadedBytes);
    // size bytes were written at startPostion + downloadBytes; downloadData is empty.
    void partReadyRead(uint index, qulonglong startPostion, qulonglong downloadBytes, int size,
                       QByteArray downloadData);
    // A chunk could not be written at position; the part then ends as stopped.
    void partWriteFailed(uint index, qulonglong position, QString errorText);
    void partError(int errorCode, uint index, QString errorMsg);
    void partStop(uint index, qulonglong downloadBytes);
    void partStopWhenError(int errorCode, uint index, qulonglong downloadBytes, QString errorMsg);

public slots:
    void beginDownload();
    void cancelDownloading();
    void abortPassive();
    void stopDownloading();
    void stopDownloadingWhenError();
    void onSslErrors(QNetworkReply* reply, QList<QSslError> errorList);
    void onPartFinished();
    void onPartReadyRead();

private:
    void request(bool* flag);
    // A reply that does not answer the requested range is refused before any byte is used.
    bool checkReply();
    bool sameVersion(int status) const;
    void refuse(const QString& text);
    void readBody();
    QByteArray takeChunk(qint64 maxSize);
    bool writeChunk(const QByteArray& chunk, QString* failure);

    QNetworkReply* m_reply = nullptr;
    QNetworkAccessManager* m_manager = nullptr;
    qint64 m_downloaded = 0;
    qint64 m_expectedTotal = -1;
    // Bytes this reply must deliver, known once its head has been checked.
    qint64 m_expected = 0;
    int m_file = -1;
    QString m_fileError;
    // The storage of the last chunk written, given back to the reply.
    QByteArray m_spare;
    qint64 m_start;
    qint64 m_end;
    QUrl m_url;
    uint m_index;
    bool m_cancelled = false;
    bool m_passiveAborted = false;
    std::atomic<bool> m_downloading{false};
    bool m_stopped = false;
    bool m_stoppedWhenError = false;
    bool m_wholeFileAllowed;
    bool m_checked = false;
    QString m_refusal;
    QByteArray m_etag;
    QByteArray m_lastModified;
    bool m_ifRange = false;
    bool m_versionChanged = false;
    QString m_threadId;
};
