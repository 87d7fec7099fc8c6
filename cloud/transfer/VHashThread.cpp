/*
 * Hashes one file and reports through exactly one of three signals, even after a failure. Two
 * atomic flags carry a cancel from another thread into the read loop; nothing resets them, so an
 * object serves one job.
 */
#include "VHashThread.h"

#include <QDebug>
#include <QFile>
#include <QThread>

#include "VFileDigest.h"

VHashThread::VHashThread(QObject* parent) : QObject(parent), m_pieceSize(DefaultPiece) {}

void VHashThread::setPieceSize(qint64 bytes)
{
    // At least one byte: a read of 0 bytes would return 0, which the loop takes for the end of the
    // file.
    m_pieceSize = qMax<qint64>(1, bytes);
}

void VHashThread::cancelHashcoding()
{
    m_canceled = true;
    m_stopped = true;
}

void VHashThread::beginCalHash(QString path, QString fileid, int upOrDown, bool bIsFileModified)
{
    QByteArray digest;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_stopped = true;
        qDebug() << quintptr(QThread::currentThreadId()) << ","
                 << "VHashThread::beginCalHash" << path << "can not open <readonly>";
    }
    if (!m_stopped) {
        VFileDigest sha1;
        QByteArray piece(int(m_pieceSize), Qt::Uninitialized);
        while (!m_canceled) {
            const qint64 n = file.read(piece.data(), piece.size());
            if (n <= 0) {
                if (n < 0)
                    m_stopped = true;
                break;
            }
            sha1.addData(piece.constData(), n);
            if (m_stopped)
                break;
        }
        if (!m_stopped)
            digest = sha1.hexResult();
    }
    const bool canceled = m_canceled;
    // This flag wins over upOrDown; its signal has no cancel argument, so the receiver has only
    // the digest to go by.
    if (bIsFileModified)
        emit doneOnFileModified(fileid, digest);
    else if (upOrDown != 0)
        emit doneOnUpload(fileid, digest, canceled);
    else
        emit doneOnDownload(fileid, digest, canceled);
}
