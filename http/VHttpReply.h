#pragma once

#include <memory>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTimer>

class QIODevice;
class QNetworkCookie;
class QNetworkCookieJar;
class VHttpInflate;
class VCurlMulti;
struct curl_slist;
struct x509_store_ctx_st;

// One HTTP exchange through libcurl, on a VCurlMulti of the caller's thread,
// offered as a QNetworkReply with the signals, attributes, error codes and
// texts of Qt's own client. Every answer has limits (VHttpLimits): its head,
// its fields, and the decoded body held in memory when no read buffer bound
// is set; with a bound the transfer pauses while the buffer is full. A
// request body streams from its device. The head is read as curl parsed it.
// Unless the caller named encodings itself, gzip and deflate are offered and
// decoded, and an answer in another coding is refused. TLS verifies the peer
// and its name; every failed check is reported, and ignoring some relaxes
// only those, for that certificate; such a request has a connection of its
// own, never kept. A reply held in memory has a total deadline (GET, HEAD
// and DELETE without a read buffer bound: VHttpLimits::requestDeadline()).
class VHttpReply : public QNetworkReply
{
    Q_OBJECT
public:
    // What the request body is made of, in order: bytes, or a stretch of a device.
    struct Piece
    {
        QByteArray bytes;
        QIODevice* device = nullptr;
        qint64 start = 0;
        qint64 length = 0;
    };

    // True for http and https addresses.
    static bool handles(const QUrl& url);
    static NetworkError statusError(int status);
    // False for a cookie whose name or value holds a control character.
    static bool safeCookie(const QNetworkCookie& cookie);

    // body: null, or read from its position when the request starts. jar:
    // where the answer's cookies go (null: nowhere). proxy: the manager's own.
    VHttpReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
               QIODevice* body, VCurlMulti* multi, QNetworkCookieJar* jar,
               QObject* parent = nullptr, const QNetworkProxy& proxy = QNetworkProxy());
    ~VHttpReply() override;

    // A decoded body longer than this, held in memory by a reply without a
    // read buffer bound, fails (0: no bound).
    void setMemoryLimit(qint64 bytes) { m_memoryLimit = bytes; }
    // The whole exchange ends with TimeoutError this long from now, in place
    // of the default one (0: no deadline).
    void setDeadline(int ms);

    void abort() override;
    void close() override;
    void setReadBufferSize(qint64 size) override;
    void ignoreSslErrors() override;
    qint64 bytesAvailable() const override;
    bool canReadLine() const override;
    bool isSequential() const override { return true; }
    // Up to maxSize bytes of the body, as read() gives them; without a copy
    // when every byte held fits, the reply then going on in spare's storage.
    QByteArray takeBody(qint64 maxSize, QByteArray spare = QByteArray());

protected:
    // The request's body, made when the request starts; false after failWith.
    virtual bool makeBody(QList<Piece>* pieces);
    // Appends device's bytes from its position (length -1: to its end); a
    // sequential device is read whole. False after failWith.
    bool appendDevice(QIODevice* device, qint64 length, QList<Piece>* pieces);
    // The answer is limited to this even with a read buffer bound.
    void setAnswerLimit(qint64 bytes) { m_answerLimit = bytes; }
    void failWith(NetworkError code, const QString& text);

    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
    void ignoreSslErrorsImplementation(const QList<QSslError>& errors) override;
    void sslConfigurationImplementation(QSslConfiguration& configuration) const override;

private:
    friend class VCurlMulti;
    // Read bytes made room: a paused transfer is resumed.
    void roomAgain();
    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* data, size_t size, size_t count, void* self);
    static int onSeek(void* self, qint64 offset, int origin);
    static int onProgress(void* self, qint64 dlTotal, qint64 dlNow, qint64 ulTotal, qint64 ulNow);
    static int onConnected(void* self, char*, char*, int, int);
    static int onSslContext(void* easy, void* context, void* self);
    static int onVerify(int ok, x509_store_ctx_st* store);

    void start();
    // start() at once when nothing in it can fail (whose signals must come
    // from the event loop); else left to the event loop's start().
    void startEarly();
    // The first request header field that may not be sent, or a null array.
    QByteArray unsafeField() const;
    // Sets up the easy handle and hands it to the multi; false after failWith.
    bool launch();
    bool headLine(const char* data, qint64 length);
    bool endOfHead();
    bool bodyBytes(const char* data, qint64 length);
    bool decodeHeld();
    qint64 bodyLimit() const;
    void refuse(const QString& text);
    // Emits what the last callbacks gathered (called with curl off the stack).
    void flush();
    void transferDone(int code);
    void detach();
    void stop();
    void unpause();
    void onIdle();
    void complete();
    void finishSignals(NetworkError code, const QString& text);
    QList<QSslError> tlsErrors() const;
    bool sslIgnored(const QList<QSslError>& errors) const;
    bool sslAccepted(const QSslError& error) const;

    QPointer<VCurlMulti> m_multi;
    QPointer<QNetworkCookieJar> m_jar;
    QNetworkProxy m_proxy;
    bool m_viaProxy = false;
    void* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    char* m_errorText = nullptr;
    bool m_running = false;
    bool m_started = false;

    QIODevice* m_bodyDevice = nullptr;
    QList<Piece> m_out;
    int m_piece = 0;
    qint64 m_pieceOffset = 0;
    qint64 m_bodySize = -1;
    qint64 m_uploaded = 0;
    bool m_uploadPending = false;
    bool m_allUploadProgress = false;
    QElapsedTimer m_uploadChoke;
    QElapsedTimer m_downloadChoke;

    // The answer's head as it arrives.
    int m_status = 0;
    QByteArray m_statusLine;
    // For each Set-Cookie field: whether it held a control character.
    QList<bool> m_badCookies;
    int m_lines = 0;
    qint64 m_headBytes = 0;
    int m_trailerLines = 0;
    qint64 m_trailerBytes = 0;
    bool m_headDone = false;
    bool m_headPending = false;
    bool m_autoDecompress = false;
    std::unique_ptr<VHttpInflate> m_inflate;
    bool m_corrupt = false;
    // The transfer ended with decoded bytes still to make room for.
    bool m_drainToFinish = false;
    qint64 m_contentLength = -1;

    QByteArray m_content;
    qint64 m_readPos = 0;
    qint64 m_delivered = 0;
    // What readyRead has offered of it.
    qint64 m_offered = 0;
    bool m_dataPending = false;
    qint64 m_memoryLimit = 0;
    qint64 m_answerLimit = 0;
    bool m_paused = false;
    bool m_pausedWrite = false;
    bool m_unpauseQueued = false;

    // An error found inside a callback, reported when the transfer ends.
    NetworkError m_refusal = NoError;
    QString m_refusalText;

    bool m_ignoreAllSsl = false;
    QList<QSslError> m_ignoredSsl;
    bool m_sslRetried = false;
    // What the verification of this attempt found.
    QList<QSslError> m_tlsErrors;
    bool m_tlsRefused = false;

    QTimer m_idle;
    QElapsedTimer m_lastActive;
    bool m_activity = false;
    QTimer m_deadline;
    bool m_deadlineSet = false;
    bool m_done = false;
};
