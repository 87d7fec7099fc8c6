#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>

class QAbstractSocket;
class QIODevice;
class QNetworkCookieJar;
class VHttpConnections;
struct z_stream_s;

// One HTTP/1.1 exchange written straight into a socket with TCP_NODELAY and
// read back in blocks: status, headers, a Content-Length, chunked or
// close-delimited body, offered as a QNetworkReply with the signals,
// attributes, error codes and texts of Qt's own client. Connections come
// from and go back to a VHttpConnections; a request whose connection the
// server closed before any answer is tried once more on a new one, as Qt's
// client does. TLS verifies the peer. Unless the caller asked for encodings
// itself, gzip and deflate are offered and such a body is decoded as it
// arrives, in bounded blocks.
class VHttpReply : public QNetworkReply
{
    Q_OBJECT
public:
    // What the request writes, in order: bytes, or a stretch of a device.
    struct Piece
    {
        QByteArray bytes;
        QIODevice* device = nullptr;
        qint64 start = 0;
        qint64 length = 0;
    };

    // False when a proxy applies to url, its scheme is not http(s) or TLS is missing.
    static bool handles(const QUrl& url);
    static NetworkError statusError(int status);

    // body: null, or read from its position when the request starts. jar:
    // where the answer's cookies go (null: nowhere).
    VHttpReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
               QIODevice* body, VHttpConnections* connections, QNetworkCookieJar* jar,
               QObject* parent = nullptr);
    ~VHttpReply() override;

    void abort() override;
    void close() override;
    void setReadBufferSize(qint64 size) override;
    void ignoreSslErrors() override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    bool isSequential() const override { return true; }

protected:
    // The request's body, made when the request starts; false after failWith.
    virtual bool makeBody(QList<Piece>* pieces);
    // Appends device's bytes from its position (length -1: to its end); a
    // sequential device is read whole. False after failWith.
    bool appendDevice(QIODevice* device, qint64 length, QList<Piece>* pieces);
    // An answer longer than this fails (0: no bound).
    void setAnswerLimit(qint64 bytes) { m_answerLimit = bytes; }
    // Whether a new connection closed before any answer is tried once more
    // (a kept one always is).
    void setRetryFresh(bool retry) { m_retryFresh = retry; }
    void failWith(NetworkError code, const QString& text);

    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
    void ignoreSslErrorsImplementation(const QList<QSslError>& errors) override;
    void sslConfigurationImplementation(QSslConfiguration& configuration) const override;

private:
    void start();
    void connectSocket(QAbstractSocket* idle);
    void onConnected();
    void sendMore();
    void onBytesWritten(qint64 bytes);
    void onReadyRead();
    // Reads what the read buffer has room for; all of it once the peer closed.
    void readSocket(bool all);
    void onSocketError();
    void onDisconnected();
    bool endOnClose(bool closedByPeer);
    bool parseHead();
    // Moves what has arrived of the body into the content; true once it is whole.
    bool parseBody();
    // Decodes a compressed body's bytes into the content; false after failWith.
    bool inflateBody(const char* data, qint64 size);
    // Puts body bytes into the content, decoded when compressed; false after failWith.
    bool putBody(const char* data, qint64 size);
    // The same for m_in's first size bytes, which it then drops.
    bool takeIn(qint64 size);
    void deliver(qint64 before);
    void complete();
    void finishSignals(NetworkError code, const QString& text);
    void releaseSocket(bool keep);
    bool rewind();

    QIODevice* m_bodyDevice = nullptr;
    QPointer<VHttpConnections> m_connections;
    QPointer<QNetworkCookieJar> m_jar;
    QByteArray m_key;
    QAbstractSocket* m_socket = nullptr;
    bool m_waiting = false;
    bool m_reused = false;
    bool m_retried = false;
    bool m_retryFresh = true;
    bool m_ignoreAllSsl = false;
    QList<QSslError> m_ignoredSsl;
    QList<Piece> m_out;
    int m_piece = 0;
    qint64 m_pieceOffset = 0;
    qint64 m_outSize = 0;
    qint64 m_outPos = 0;
    qint64 m_bodyStart = 0;
    qint64 m_bodySize = -1;
    bool m_allUploadProgress = false;
    QElapsedTimer m_uploadChoke;
    QElapsedTimer m_downloadChoke;
    QByteArray m_buffer;
    QByteArray m_in;
    bool m_headDone = false;
    int m_status = 0;
    bool m_chunked = false;
    // Bytes of the current chunk still to come; -1: at a chunk's size line.
    qint64 m_chunkLeft = -1;
    bool m_keepAlive = true;
    qint64 m_contentLength = -1;
    qint64 m_received = 0;
    qint64 m_answerLimit = 0;
    QByteArray m_content;
    // Bytes put into the content (the decoded ones for a compressed body).
    qint64 m_delivered = 0;
    bool m_autoDecompress = false;
    bool m_decode = false;
    z_stream_s* m_inflate = nullptr;
    bool m_inflateEnded = false;
    bool m_rawTried = false;
    // A compressed body's first bytes, for another go as raw deflate.
    QByteArray m_inflateHead;
    bool m_inflateHeadWhole = true;
    qint64 m_readPos = 0;
    bool m_done = false;
    bool m_anyAnswer = false;
    bool m_readQueued = false;
};
