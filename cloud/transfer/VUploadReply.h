#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

class QAbstractSocket;
class QHttpMultiPart;
class QIODevice;

// One object-storage upload request as a reply: an HTTP/1.1 POST of a
// multipart form written straight into a socket of the caller's thread with
// TCP_NODELAY, so that no slice waits on the peer's delayed acknowledgement.
// Status, headers (Content-Length or chunked) and the body are read back and
// offered as a QNetworkReply (error codes as Qt's client gives them). TLS
// verifies the peer as VNetworkAccessManager does. A kept-alive connection
// is handed back to the owner's slot for the next request.
class VUploadReply : public QNetworkReply
{
    Q_OBJECT
public:
    struct Part
    {
        QByteArray disposition;
        QByteArray contentType;
        QByteArray body;
        // Streamed from its position when the request is written (in place of body).
        QIODevice* device = nullptr;
        // Bytes of device to send; -1: up to its end.
        qint64 length = -1;
    };

    // False when a proxy applies to url or its scheme is not http(s): Qt's client then.
    static bool handles(const QUrl& url);
    static QByteArray boundary();
    // The same form for Qt's client.
    static QHttpMultiPart* toMultiPart(const QList<Part>& parts, const QByteArray& boundary);

    // spare: an idle connection of the owner; taken when it fits, refilled on keep-alive.
    VUploadReply(const QNetworkRequest& request, const QList<Part>& parts,
                 const QByteArray& boundary, QPointer<QAbstractSocket>* spare,
                 QObject* parent = nullptr);
    ~VUploadReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void start();
    void connectSocket(bool fresh);
    void onConnected();
    void sendMore();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    // What a closed connection still completes: a body delimited by the close
    // (closedByPeer), or a reused connection closed before any answer, tried
    // once more on a new one. False when it ends nothing.
    bool endOnClose(bool closedByPeer);
    bool parseHead();
    bool parseBody();
    void complete();
    void failWith(NetworkError code, const QString& text);
    void releaseSocket(bool keep);

    QList<Part> m_parts;
    QByteArray m_boundary;
    QPointer<QAbstractSocket>* m_spare = nullptr;
    QAbstractSocket* m_socket = nullptr;
    bool m_reused = false;
    // What the request writes, in order: bytes, or a stretch of a device.
    struct Piece
    {
        QByteArray bytes;
        QIODevice* device = nullptr;
        qint64 start = 0;
        qint64 length = 0;
    };
    bool rewind();

    QList<Piece> m_out;
    int m_piece = 0;
    qint64 m_pieceOffset = 0;
    qint64 m_outSize = 0;
    qint64 m_outPos = 0;
    QByteArray m_buffer;
    QElapsedTimer m_progressClock;
    qint64 m_bodyStart = 0;
    qint64 m_bodySize = 0;
    QByteArray m_in;
    bool m_headDone = false;
    int m_status = 0;
    bool m_chunked = false;
    bool m_keepAlive = true;
    qint64 m_contentLength = -1;
    QByteArray m_content;
    qint64 m_readPos = 0;
    bool m_done = false;
    bool m_anyAnswer = false;
};
