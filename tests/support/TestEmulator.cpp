/*
 * Runs the emulator as a node child process and talks to it over HTTP on the loopback address.
 * start() launches the process, learns its port from a file and asks for its health before it
 * reports success. Control calls go through control() and plain REST calls through call(); both
 * end in request(), which blocks in an event loop of its own. A port of 0 stands for "not
 * running", and the URLs are built from the port at the time they are asked for. The error text is
 * kept until the next failure replaces it, so it means something only after a call that failed.
 */
#include "TestEmulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#ifndef TOLVANE_NODE_EXECUTABLE
// A bare name, which QProcess looks up in PATH when the build gives no path of its own.
#define TOLVANE_NODE_EXECUTABLE "node"
#endif

namespace {
// Upper limit for one HTTP exchange; without it an emulator that stays silent would block the test
// in request().
constexpr int kRequestTimeoutMs = 10000;

QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

TestEmulator::TestEmulator(QObject* parent) : QObject(parent), m_nam(new QNetworkAccessManager(this)) {}

// The network manager is a child object and is deleted only after this body, so stop() can still
// send the shutdown request. The temporary folder is no QObject and would be left behind without
// stop().
TestEmulator::~TestEmulator()
{
    stop();
}

QString TestEmulator::emulatorDir()
{
    return QStringLiteral(TOLVANE_EMULATOR_DIR);
}

// An absolute path is taken as it is; "demo.json" becomes "<emulatorDir>/fixtures/demo.json".
QString TestEmulator::fixturePath(const QString& name)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    return emulatorDir() + QStringLiteral("/fixtures/") + name;
}

// Can be called again on the same object, since whatever ran before is stopped first. The limit
// applies separately to the process start and to the port file: with 15000 ms the two waits may
// take 30 s together, and the health request comes on top.
bool TestEmulator::start(const QString& fixture, int timeoutMs, int port)
{
    stop();
    m_dir = new QTemporaryDir();
    if (!m_dir->isValid()) {
        m_lastError = QStringLiteral("no temporary folder");
        return false;
    }
    const QString portFile = m_dir->filePath(QStringLiteral("port"));
    QStringList args{emulatorDir() + QStringLiteral("/main.js"), QStringLiteral("--port-file"),
                     portFile, QStringLiteral("--exit-with-parent")};
    if (!fixture.isEmpty())
        args << QStringLiteral("--data") << fixturePath(fixture);
    if (port > 0)
        args << QStringLiteral("--port") << QString::number(port);

    m_process = new QProcess(this);
    // The emulator's error output appears in the test's own; its standard output is dropped.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(QStringLiteral(TOLVANE_NODE_EXECUTABLE), args);
    if (!m_process->waitForStarted(timeoutMs)) {
        m_lastError = QStringLiteral("node did not start: ") + m_process->errorString();
        stop();
        return false;
    }
    // The order matters: the wait sets m_port, and healthy() needs it for its URL.
    if (!waitForPortFile(portFile, timeoutMs) || !healthy()) {
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("the emulator did not come up");
        stop();
        return false;
    }
    return true;
}

bool TestEmulator::attachShared()
{
    const QString file = qEnvironmentVariable("TOLVANE_EMULATOR_PORT_FILE");
    if (file.isEmpty()) {
        m_lastError = QStringLiteral("TOLVANE_EMULATOR_PORT_FILE is not set");
        return false;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("no port file ") + file;
        return false;
    }
    // Text that is no number gives 0, which the next line counts as a failure.
    m_port = f.readAll().trimmed().toInt();
    return m_port > 0 && healthy();
}

// Polls until the file holds a positive number. A file that is still empty reads as 0 and is
// simply tried again.
bool TestEmulator::waitForPortFile(const QString& file, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // An emulator that ends early is reported at once with its exit code, instead of after the
        // whole time limit.
        if (m_process->state() == QProcess::NotRunning) {
            m_lastError = QStringLiteral("the emulator exited with code %1").arg(m_process->exitCode());
            return false;
        }
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const int port = f.readAll().trimmed().toInt();
            if (port > 0) {
                m_port = port;
                return true;
            }
        }
        // QProcess learns of the child's end through the event loop, so the state checked above
        // depends on events being handled here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    m_lastError = QStringLiteral("no port file after %1 ms").arg(timeoutMs);
    return false;
}

bool TestEmulator::healthy()
{
    bool ok = false;
    const QJsonObject r = control("GET", QStringLiteral("/health"), QJsonObject(), &ok);
    return ok && r.value(QStringLiteral("ok")).toBool();
}

// Asks first and forces later: a shutdown request, 3 s of waiting, terminate, 2 s, kill, 2 s. With
// the shared instance there is no process object, so it is left running and only the port is
// forgotten. A second call finds nothing to do.
void TestEmulator::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            if (m_port > 0) {
                // The status is not looked at; whether the process ends within the wait below is
                // what decides.
                int status = 0;
                request("POST", QStringLiteral("/__control/shutdown"), QByteArray(), &status);
            }
            if (!m_process->waitForFinished(3000)) {
                m_process->terminate();
                if (!m_process->waitForFinished(2000)) {
                    m_process->kill();
                    m_process->waitForFinished(2000);
                }
            }
        }
        delete m_process;
        m_process = nullptr;
    }
    // Deleted only after the process, whose port file lies in this folder.
    delete m_dir;
    m_dir = nullptr;
    m_port = 0;
}

QUrl TestEmulator::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QString TestEmulator::url(const QString& path) const
{
    QString p = path;
    if (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return baseUrl().toString() + p;
}

QString TestEmulator::serviceUrl() const
{
    return url(QStringLiteral("tolvane/services/"));
}

QString TestEmulator::webHost() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString TestEmulator::gatewayUrl() const
{
    return QStringLiteral("ws://127.0.0.1:%1/im").arg(m_port);
}

// Blocks until the reply is finished or the time limit is reached. A status of 0 means that no
// HTTP answer came, and m_lastError then says why; an HTTP error such as 500 still returns its
// body. Timers and queued signals of the calling thread run during the wait, so a test's slots may
// be called in the middle of it.
QByteArray TestEmulator::request(const QByteArray& verb, const QString& path, const QByteArray& body, int* status,
                                 const QByteArray& contentType)
{
    *status = 0;
    QNetworkRequest req{QUrl(url(path))};
    req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // A redirect is handed back as the answer itself, with its 3xx status, instead of being
    // followed.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_nam->sendCustomRequest(req, verb, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(kRequestTimeoutMs);
    // The loop is left only by a signal, so it is not entered for a reply that is already
    // finished.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    QByteArray data;
    if (reply->isFinished()) {
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        data = reply->readAll();
        if (*status == 0)
            m_lastError = reply->errorString();
    } else {
        reply->abort();
        m_lastError = QStringLiteral("no answer from the emulator to ") + path;
    }
    reply->deleteLater();
    return data;
}

// Sends no body with GET and DELETE. The answer counts as good only with status 200 and a JSON
// object; an array or broken JSON gives an empty object and ok false. An error answer's object is
// returned too, so callers that need certainty pass ok.
QJsonObject TestEmulator::control(const QByteArray& verb, const QString& path, const QJsonObject& body, bool* ok)
{
    int status = 0;
    const QByteArray data = request(verb, QStringLiteral("/__control") + path,
                                    verb == "GET" || verb == "DELETE" ? QByteArray() : compact(body), &status);
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &err);
    const bool good = status == 200 && err.error == QJsonParseError::NoError && doc.isObject();
    // With status 0 request() has already stored the network error, which says more than this text
    // would.
    if (!good && status != 0)
        m_lastError = QStringLiteral("control %1 %2: HTTP %3 %4")
                          .arg(QString::fromLatin1(verb), path)
                          .arg(status)
                          .arg(QString::fromUtf8(data));
    if (ok)
        *ok = good;
    return doc.object();
}

// The status is not checked, so the envelope of an HTTP 500 is returned like any other. No answer,
// or one that is no JSON object, gives an empty object. The body is JSON although the content type
// names a form.
QJsonObject TestEmulator::call(const QString& service, const QString& method, const QJsonObject& body)
{
    int status = 0;
    const QByteArray data = request("POST", QStringLiteral("/tolvane/services/%1/%2").arg(service, method),
                                    compact(body), &status, "application/x-www-form-urlencoded");
    return QJsonDocument::fromJson(data).object();
}

bool TestEmulator::seed(const QJsonObject& data, bool merge)
{
    bool ok = false;
    control("POST", merge ? QStringLiteral("/seed?merge=1") : QStringLiteral("/seed"), data, &ok);
    return ok;
}

bool TestEmulator::seedFile(const QString& fixture)
{
    const QString path = fixturePath(fixture);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot read ") + path;
        return false;
    }
    QJsonObject data = QJsonDocument::fromJson(f.readAll()).object();
    // The files folder is named relative to the fixture.
    const QString files = data.value(QStringLiteral("files")).toString();
    // Only the JSON is sent, not the place it was read from, so the path is made absolute here:
    // "media" in "/x/demo.json" becomes "/x/media".
    if (!files.isEmpty() && QFileInfo(files).isRelative())
        data.insert(QStringLiteral("files"), QFileInfo(path).dir().absoluteFilePath(files));
    return seed(data);
}

// A failed call also gives an empty array, so a test expecting no requests can't tell the two
// apart from the result alone.
QJsonArray TestEmulator::requestLog()
{
    return control("GET", QStringLiteral("/log")).value(QStringLiteral("entries")).toArray();
}

QJsonArray TestEmulator::requestsTo(const QString& service, const QString& method)
{
    const QString path = QStringLiteral("/tolvane/services/%1/%2").arg(service, method);
    QJsonArray out;
    for (const QJsonValue& v : requestLog()) {
        // The query is cut off before comparing, so ".../<method>?a=1" counts as a call of that
        // method. Matches keep the order of the log.
        if (v.toObject().value(QStringLiteral("path")).toString().section(QLatin1Char('?'), 0, 0) == path)
            out.append(v);
    }
    return out;
}

// The log entry holds the body as text, which is parsed here; text that is no JSON object gives an
// empty one.
QJsonObject TestEmulator::requestBody(const QJsonValue& entry)
{
    return QJsonDocument::fromJson(
               entry.toObject().value(QStringLiteral("body")).toString().toUtf8())
        .object();
}

bool TestEmulator::clearLog()
{
    bool ok = false;
    control("DELETE", QStringLiteral("/log"), QJsonObject(), &ok);
    return ok;
}

bool TestEmulator::setFault(const QString& service, const QString& method, const QJsonObject& fault)
{
    // Works on a copy; the two names replace keys of the same name in the given fault.
    QJsonObject body = fault;
    body.insert(QStringLiteral("service"), service);
    body.insert(QStringLiteral("method"), method);
    bool ok = false;
    control("POST", QStringLiteral("/faults"), body, &ok);
    return ok;
}

bool TestEmulator::clearFaults()
{
    bool ok = false;
    control("DELETE", QStringLiteral("/faults"), QJsonObject(), &ok);
    return ok;
}

// Empty sender and peer ids are left out of the request instead of being sent as empty strings. A
// result of 0 is a successful call that reached no socket, -1 a failed one.
int TestEmulator::push(const QString& userId, const QJsonObject& message, const QString& senderId,
                       const QString& peerId)
{
    QJsonObject body{{QStringLiteral("userId"), userId}, {QStringLiteral("message"), message}};
    if (!senderId.isEmpty())
        body.insert(QStringLiteral("senderId"), senderId);
    if (!peerId.isEmpty())
        body.insert(QStringLiteral("peerId"), peerId);
    bool ok = false;
    const QJsonObject r = control("POST", QStringLiteral("/push"), body, &ok);
    return ok ? r.value(QStringLiteral("delivered")).toInt() : -1;
}

bool TestEmulator::setPushAck(bool enabled)
{
    bool ok = false;
    control("POST", QStringLiteral("/push/ack"), QJsonObject{{QStringLiteral("enabled"), enabled}}, &ok);
    return ok;
}

QJsonObject TestEmulator::pushLog()
{
    return control("GET", QStringLiteral("/push/log"));
}

// An empty string means that the call failed or its answer held no signature.
QString TestEmulator::gatewaySignature(const QString& identifier)
{
    return control("POST", QStringLiteral("/gateway/sign"),
                   QJsonObject{{QStringLiteral("identifier"), identifier}})
        .value(QStringLiteral("sig"))
        .toString();
}

QString TestEmulator::openSession(const QString& userId)
{
    return control("POST", QStringLiteral("/session"), QJsonObject{{QStringLiteral("userId"), userId}})
        .value(QStringLiteral("token"))
        .toString();
}
