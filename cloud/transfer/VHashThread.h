#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>

// The worker of one hash job, on a thread of its own: the SHA-1 of a file in
// lower-case hexadecimal, read piece by piece so that a cancel takes effect
// between two pieces; empty after a failure or a cancel.
class VHashThread : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultPiece = 1024
    };
    explicit VHashThread(QObject* parent = nullptr);

    // The cancel check runs between two pieces.
    void setPieceSize(qint64 bytes);

signals:
    void doneOnUpload(QString fileId, QByteArray hashCode, bool isCancelHashCoding = false);
    void doneOnDownload(QString fileId, QByteArray hashCode, bool isCancelHashCoding = false);
    void doneOnFileModified(QString fileId, QByteArray hashCode);

public slots:
    void beginCalHash(QString path, QString fileid, int upOrDown, bool bIsFileModified = false);
    // Called from the scheduler's thread while the loop runs.
    void cancelHashcoding();

private:
    std::atomic<bool> m_canceled{false};
    std::atomic<bool> m_stopped{false};
    qint64 m_pieceSize;
};
