/*
 * Tracks requests for secrets from call to answer and leaves the storage to subclasses. The public
 * calls go through submit(), which files the callback under a fresh id, and begin(), which arms a
 * time-out and hands the job to startJob(). The subclass or the timer ends it in finish(); taking
 * the id out of m_pending there turns a later finish() for it into a no-op. Results also drive the
 * shared state, which begin() consults to fail jobs early. One subclass talks to a helper process
 * through its standard streams, the other works on a hash.
 */
#include "VSecretStore.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <memory>

namespace {
std::unique_ptr<VSecretStore>& installed()
{
    static std::unique_ptr<VSecretStore> store;
    return store;
}

// A key nobody writes: reading it tells whether the service answers at all.
const char kProbeKey[] = "tolvane-probe";
}  // namespace

VSecretStore::VSecretStore(QObject* parent) : QObject(parent) {}

VSecretStore::~VSecretStore() = default;

VSecretStore* VSecretStore::instance()
{
    if (!installed())
        installed().reset(new VKeychainSecretStore);
    return installed().get();
}

void VSecretStore::setInstance(VSecretStore* store)
{
    // The previous store is deleted here, along with its timers and the answers still queued on
    // it, so pointers taken from instance() earlier end with this call.
    installed().reset(store);
}

VSecretStore::State VSecretStore::state() const
{
    return m_state;
}

void VSecretStore::setTimeout(int ms)
{
    m_timeoutMs = ms;
}

int VSecretStore::timeout() const
{
    return m_timeoutMs;
}

void VSecretStore::probe(QObject* context, Done done)
{
    submit(Op::Probe, QString::fromLatin1(kProbeKey), QString(), context, std::move(done));
}

void VSecretStore::read(const QString& key, QObject* context, Done done)
{
    submit(Op::Read, key, QString(), context, std::move(done));
}

void VSecretStore::write(const QString& key, const QString& secret, QObject* context, Done done)
{
    submit(Op::Write, key, secret, context, std::move(done));
}

void VSecretStore::remove(const QString& key, QObject* context, Done done)
{
    submit(Op::Remove, key, QString(), context, std::move(done));
}

void VSecretStore::submit(Op op, const QString& key, const QString& secret, QObject* context,
                          Done done)
{
    const quint64 id = ++m_nextId;
    Pending pending;
    pending.context = context;
    // A QPointer is null both when no context was given and when the context has died; the flag
    // keeps the two apart at delivery.
    pending.guarded = context != nullptr;
    pending.done = std::move(done);
    m_pending.insert(id, pending);
    const Waiting job{id, op, key, secret};
    if (m_holding)
        m_waiting.append(job);
    else
        begin(job);
}

void VSecretStore::begin(const Waiting& job)
{
    const quint64 id = job.id;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // A time-out counts as Failed and so makes the store Unavailable: reads and writes begun later
    // fail at once until some job gets an answer.
    connect(timer, &QTimer::timeout, this, [this, id] { finish(id, Result::Failed); });
    m_pending[id].timer = timer;
    timer->start(m_timeoutMs);
    // Known to be missing: only a probe asks the service again.
    if (m_state == State::Unavailable && job.op != Op::Probe) {
        finish(id, Result::Failed);
        return;
    }
    startJob(id, job.op, job.key, job.secret);
}

void VSecretStore::answering(quint64 id)
{
    const auto it = m_pending.find(id);
    if (it != m_pending.end() && it->timer)
        it->timer->stop();
}

void VSecretStore::hold()
{
    m_holding = true;
}

void VSecretStore::release()
{
    m_holding = false;
    // The list is emptied before the loop because begin() can end in stateChanged, whose handler
    // may submit or hold again; such jobs must not alter the list being walked.
    const QList<Waiting> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const Waiting& job : waiting)
        begin(job);
}

void VSecretStore::finish(quint64 id, Result result, const QString& secret)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    const Pending pending = it.value();
    m_pending.erase(it);
    // The timer may be the one whose timeout signal is calling, so it cannot be deleted on the
    // spot.
    if (pending.timer)
        pending.timer->deleteLater();
    // NotFound is still an answer: a read of an absent key gives Available, a time-out gives
    // Unavailable.
    const State state = result == Result::Failed ? State::Unavailable : State::Available;
    if (state != m_state) {
        m_state = state;
        emit stateChanged(state);
    }
    // Always later: the caller's handler has returned before its answer runs.
    QMetaObject::invokeMethod(
        this,
        [pending, result, secret] {
            if (pending.guarded && !pending.context)
                return;
            if (pending.done)
                pending.done(result, secret);
        },
        Qt::QueuedConnection);
}

// ---- the system keychain

namespace {
// The keychain's libraries start threads that stay to the process end; each
// job runs in a helper process instead, beside the program.
QString helperProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane-secrets");
}
}  // namespace

VKeychainSecretStore::VKeychainSecretStore(const QString& service, QObject* parent)
    : VSecretStore(parent), m_service(service), m_helper(helperProgram())
{
}

void VKeychainSecretStore::setHelperProgram(const QString& path)
{
    m_helper = path;
}

VKeychainSecretStore::~VKeychainSecretStore()
{
    // The store may go after the application object: helpers still at work
    // end here, before a running process's destruction would report it.
    for (QProcess* helper : findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Disconnected first, so that the finished handler does not run during waitForFinished()
        // and call into a store being torn down. The wait is per helper: three that will not end
        // cost about three seconds.
        helper->disconnect(this);
        helper->kill();
        helper->waitForFinished(1000);
    }
}

void VKeychainSecretStore::startJob(quint64 id, Op op, const QString& key, const QString& secret)
{
    const QString program = m_helper;
    if (!QFileInfo(program).isExecutable()) {
        finish(id, Result::Failed);
        return;
    }
    QByteArray request;
    switch (op) {
        case Op::Probe:
        case Op::Read:
            request = "read\n";
            break;
        case Op::Write:
            request = "write\n";
            break;
        case Op::Remove:
            request = "remove\n";
            break;
    }
    // One field per line. Base64 keeps line breaks inside a key or secret from splitting the
    // request; a read of key "a" sends read, the service name and YQ== on three lines.
    request += m_service.toUtf8() + '\n' + key.toUtf8().toBase64() + '\n';
    if (op == Op::Write)
        request += secret.toUtf8().toBase64() + '\n';

    auto* helper = new QProcess(this);
    helper->setStandardErrorFile(QProcess::nullDevice());
    // A helper that hangs (a silent secret service) ends with its job's time-out.
    auto* deadline = new QTimer(helper);
    deadline->setSingleShot(true);
    // The base class timer answers the caller but leaves the process running; this one kills it.
    // The finished signal that follows releases the helper, and its finish() is dropped if the id
    // is already gone.
    connect(deadline, &QTimer::timeout, helper, [helper] { helper->kill(); });
    // "alive" first: the secret service answered, and the job may now wait
    // for the keyring's prompt as long as the user takes.
    auto alive = std::make_shared<bool>(false);
    connect(helper, &QProcess::readyReadStandardOutput, this, [this, id, helper, deadline, alive] {
        // Output may arrive in pieces, so a whole line is awaited. peek() leaves any other line in
        // place for the finished handler.
        if (*alive || !helper->canReadLine())
            return;
        if (helper->peek(6) != "alive\n")
            return;
        helper->readLine();
        *alive = true;
        deadline->stop();
        answering(id);
    });
    // Only the answer counts, whatever the exit code.
    connect(helper, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, id, op, helper] {
                // An "alive" line not consumed earlier is stripped below. value() yields an empty
                // entry past the end, so no output at all means Failed. For a read, the lines "ok"
                // and "YQ==" give the secret "a".
                QList<QByteArray> lines = helper->readAllStandardOutput().split('\n');
                helper->deleteLater();
                if (lines.value(0) == "alive")
                    lines.removeFirst();
                const QByteArray answer = lines.value(0);
                if (answer == "ok")
                    finish(id, Result::Ok,
                           op == Op::Read ? QString::fromUtf8(QByteArray::fromBase64(lines.value(1)))
                                          : QString());
                else if (answer == "notfound")
                    finish(id, Result::NotFound);
                else
                    finish(id, Result::Failed);
            });
    connect(helper, &QProcess::errorOccurred, this, [this, id, helper](QProcess::ProcessError e) {
        // A helper that never started sends no finished signal, so its job ends here; a crash is
        // followed by finished and is handled there.
        if (e != QProcess::FailedToStart)
            return;
        helper->deleteLater();
        finish(id, Result::Failed);
    });
    deadline->start(timeout());
    helper->start(program, QStringList());
    helper->write(request);
    helper->closeWriteChannel();
}

// ---- in memory

VMemorySecretStore::VMemorySecretStore(QObject* parent) : VSecretStore(parent) {}

void VMemorySecretStore::setAvailable(bool available)
{
    m_available = available;
}

void VMemorySecretStore::setAnswerDelay(int ms)
{
    m_delayMs = ms;
}

bool VMemorySecretStore::contains(const QString& key) const
{
    return load().contains(key);
}

QString VMemorySecretStore::secret(const QString& key) const
{
    return load().value(key);
}

QStringList VMemorySecretStore::keys() const
{
    return load().keys();
}

QHash<QString, QString> VMemorySecretStore::load() const
{
    return m_secrets;
}

void VMemorySecretStore::save(const QHash<QString, QString>& secrets)
{
    m_secrets = secrets;
}

void VMemorySecretStore::startJob(quint64 id, Op op, const QString& key, const QString& secret)
{
    // Availability and content are looked at when the timer fires, not when the job starts. With a
    // delay longer than the time-out the caller is told Failed, yet a write is still stored.
    QTimer::singleShot(m_delayMs, this, [this, id, op, key, secret] {
        if (!m_available) {
            finish(id, Result::Failed);
            return;
        }
        QHash<QString, QString> secrets = load();
        const bool known = secrets.contains(key);
        switch (op) {
            case Op::Probe:
                finish(id, Result::NotFound);
                break;
            case Op::Read:
                finish(id, known ? Result::Ok : Result::NotFound, secrets.value(key));
                break;
            case Op::Write:
                secrets.insert(key, secret);
                save(secrets);
                finish(id, Result::Ok);
                break;
            case Op::Remove:
                secrets.remove(key);
                save(secrets);
                finish(id, known ? Result::Ok : Result::NotFound);
                break;
        }
    });
}
