#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTimer;

// Where secrets (remembered passwords, the proxy password) are kept: the
// desktop's keychain, never a settings file. Every call returns at once and
// answers later from the event loop (never inside the call), so no caller
// waits in a nested loop. Tests install the in-memory store.
class VSecretStore : public QObject
{
    Q_OBJECT
public:
    enum class Result
    {
        Ok,
        NotFound,  // the keychain answered; no such secret
        Failed     // no keychain reachable, or it refused
    };
    enum class State
    {
        Unknown,
        Available,
        Unavailable
    };
    // The secret is set for a successful read only.
    using Done = std::function<void(Result result, const QString& secret)>;

    explicit VSecretStore(QObject* parent = nullptr);
    ~VSecretStore() override;

    // The store in use: the system keychain unless another was installed.
    static VSecretStore* instance();
    // Takes ownership; null goes back to the system keychain.
    static void setInstance(VSecretStore* store);

    // What the last answer told.
    State state() const;
    // Each done runs once, from the event loop, and not at all when context
    // went meanwhile (a null context always gets its answer).
    void probe(QObject* context, Done done);
    void read(const QString& key, QObject* context, Done done);
    void write(const QString& key, const QString& secret, QObject* context, Done done);
    void remove(const QString& key, QObject* context = nullptr, Done done = Done());

    // A job whose service has not answered at all by then fails. Once the
    // service answered, the job waits for its end however long it takes
    // (the keyring's own unlock prompt is open meanwhile).
    void setTimeout(int ms);
    int timeout() const;

    // Jobs asked while held wait unstarted, their time-out not running, and
    // start in order at release().
    void hold();
    void release();

signals:
    void stateChanged(VSecretStore::State state);

protected:
    enum class Op
    {
        Probe,
        Read,
        Write,
        Remove
    };
    // Starts one job; the store calls finish(id, ...) once when it ends, at
    // once or later. A finish after the time-out is dropped.
    virtual void startJob(quint64 id, Op op, const QString& key, const QString& secret) = 0;
    void finish(quint64 id, Result result, const QString& secret = QString());
    // The service answered for the job: its time-out stops.
    void answering(quint64 id);

private:
    struct Pending
    {
        QPointer<QObject> context;
        bool guarded = false;
        Done done;
        QTimer* timer = nullptr;
    };
    struct Waiting
    {
        quint64 id;
        Op op;
        QString key;
        QString secret;
    };
    void submit(Op op, const QString& key, const QString& secret, QObject* context, Done done);
    void begin(const Waiting& job);

    QHash<quint64, Pending> m_pending;
    bool m_holding = false;
    QList<Waiting> m_waiting;
    quint64 m_nextId = 0;
    State m_state = State::Unknown;
    int m_timeoutMs = 30000;
};

// The system keychain through the desktop's secret service (qtkeychain), one
// helper process per job.
class VKeychainSecretStore : public VSecretStore
{
    Q_OBJECT
public:
    explicit VKeychainSecretStore(const QString& service = QStringLiteral("Tolvane"),
                                  QObject* parent = nullptr);
    ~VKeychainSecretStore() override;

    // The helper program (tolvane-secrets beside the program by default).
    void setHelperProgram(const QString& path);

protected:
    void startJob(quint64 id, Op op, const QString& key, const QString& secret) override;

private:
    QString m_service;
    QString m_helper;
};

// Secrets in memory only, for tests: answers after a delay from the event
// loop, and can play a machine without a keychain.
class VMemorySecretStore : public VSecretStore
{
    Q_OBJECT
public:
    explicit VMemorySecretStore(QObject* parent = nullptr);
    void setAvailable(bool available);
    void setAnswerDelay(int ms);
    // The store's content as it is now, for checks.
    bool contains(const QString& key) const;
    QString secret(const QString& key) const;
    QStringList keys() const;

protected:
    void startJob(quint64 id, Op op, const QString& key, const QString& secret) override;
    // Where the secrets are kept; a test store may keep them in a file.
    virtual QHash<QString, QString> load() const;
    virtual void save(const QHash<QString, QString>& secrets);

private:
    QHash<QString, QString> m_secrets;
    bool m_available = true;
    int m_delayMs = 0;
};
