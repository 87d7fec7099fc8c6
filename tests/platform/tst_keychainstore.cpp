// The system keychain store against a real secret service: a private session
// bus with gnome-keyring on it. Secrets go there and back through the helper
// process; the program's own process never loads the keychain's libraries nor
// their threads. Without a reachable service every job fails.

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>

#include "VSecretStore.h"

namespace {

// An upper limit only; the waits end as soon as their condition holds.
const int kWaitMs = 30000;

struct Answer
{
    // Kept apart from the result, which starts as Failed and so cannot tell a failed job from one
    // still running.
    bool done = false;
    VSecretStore::Result result = VSecretStore::Result::Failed;
    QString secret;
};

// The callback writes through the pointer, so the answer must outlive the job.
VSecretStore::Done into(Answer* answer)
{
    return [answer](VSecretStore::Result result, const QString& secret) {
        answer->done = true;
        answer->result = result;
        answer->secret = secret;
    };
}

// RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
// load it. A handle obtained this way still counts as a reference, which dlclose gives back.
bool libraryLoaded(const char* name)
{
    void* handle = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Reads one name per thread from /proc. A thread that ends between the listing and the open is
// left out.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

}  // namespace

// The tests share one bus and keyring, reached through DBUS_SESSION_BUS_ADDRESS in the test's own
// environment. The failure tests point that variable elsewhere and put it back at their end.
class TestKeychainStore : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QProcess bus;
    QProcess keyring;
    QByteArray busAddress;

    // Runs one job on a new store and waits for its answer. The answer is declared before the
    // store and so outlives it. After a time-out the default comes back, with done still false.
    Answer run(std::function<void(VSecretStore*, Answer*)> job)
    {
        Answer answer;
        VKeychainSecretStore store;
        job(&store, &answer);
        // The macro leaves with a bare return on failure, which a function returning an Answer
        // does not allow; the lambda returns void.
        [&answer] { QTRY_VERIFY_WITH_TIMEOUT(answer.done, kWaitMs); }();
        return answer;
    }

    // A session bus of the test's own, and a keyring on it whose login
    // collection is made and unlocked at its start; both are the test's
    // children and end with it.
    bool startKeyring()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Home, data, config and runtime folders all lie in the temporary folder, which keeps the
        // user's own keyring out of the test.
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        const QString runtime = home.path() + "/run";
        QDir().mkpath(runtime);
        // The runtime folder must be open to its owner only.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", runtime);
        bus.setProcessEnvironment(env);
        // Without forking, the daemon stays the process that QProcess started, so cleanup can end
        // it. Its address comes on standard output.
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!bus.waitForStarted(kWaitMs))
            return false;
        // Output may arrive in pieces, so this waits for a whole line before the address is read.
        while (!bus.canReadLine()) {
            if (!bus.waitForReadyRead(kWaitMs))
                return false;
        }
        busAddress = bus.readLine().trimmed();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(busAddress));
        keyring.setProcessEnvironment(env);
        keyring.start("gnome-keyring-daemon", {"--foreground", "--login", "--components=secrets"});
        keyring.write("test-login");
        // The password has no newline; the end of the input marks where it stops.
        keyring.closeWriteChannel();
        // Started before the keyring listens, --start would make a keyring of its own.
        if (!QTest::qWaitFor([&] { return QFile::exists(runtime + "/keyring/control"); }, kWaitMs))
            return false;
        QProcess secrets;
        secrets.setProcessEnvironment(env);
        // This call hands over to the running keyring and exits, so its exit code tells whether
        // the secrets part is up.
        secrets.start("gnome-keyring-daemon", {"--start", "--components=secrets"});
        return secrets.waitForFinished(kWaitMs) && secrets.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() ||
            QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty())
            QSKIP("no dbus-daemon or gnome-keyring-daemon here");
        QVERIFY(startKeyring());
        // The helper processes find the service through the environment.
        qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress);
    }

    void cleanupTestCase()
    {
        // The keyring goes first, while the bus it is connected to still runs.
        keyring.terminate();
        keyring.waitForFinished(kWaitMs);
        bus.terminate();
        bus.waitForFinished(kWaitMs);
    }

    void roundTrip()
    {
        // Spaces, newlines, quotes, a backslash and non-ASCII letters must all pass through the
        // helper unchanged.
        const QString key = "Tolvane_alice 账号\nline";
        const QString secret = "pa ss\n密码;'\\";
        Answer a = run([&](VSecretStore* s, Answer* out) { s->read(key, nullptr, into(out)); });
        // NotFound rather than Failed shows that the service was reached and simply has no such
        // entry.
        QCOMPARE(int(a.result), int(VSecretStore::Result::NotFound));

        a = run([&](VSecretStore* s, Answer* out) { s->write(key, secret, nullptr, into(out)); });
        QCOMPARE(int(a.result), int(VSecretStore::Result::Ok));
        a = run([&](VSecretStore* s, Answer* out) { s->read(key, nullptr, into(out)); });
        QCOMPARE(int(a.result), int(VSecretStore::Result::Ok));
        QCOMPARE(a.secret, secret);
        // Another key of the same service is not this one.
        a = run([&](VSecretStore* s, Answer* out) { s->read(key + "x", nullptr, into(out)); });
        QCOMPARE(int(a.result), int(VSecretStore::Result::NotFound));

        a = run([&](VSecretStore* s, Answer* out) { s->remove(key, nullptr, into(out)); });
        QCOMPARE(int(a.result), int(VSecretStore::Result::Ok));
        a = run([&](VSecretStore* s, Answer* out) { s->read(key, nullptr, into(out)); });
        QCOMPARE(int(a.result), int(VSecretStore::Result::NotFound));

        a = run([&](VSecretStore* s, Answer* out) { s->probe(nullptr, into(out)); });
        // A probe of a working service also ends in NotFound; an unreachable one gives Failed, as
        // in noService.
        QCOMPARE(int(a.result), int(VSecretStore::Result::NotFound));

        // Checked after the jobs, when anything loaded on first use would be present.
        QVERIFY(!libraryLoaded("libsecret-1.so.0"));
        QVERIFY(!libraryLoaded("libgio-2.0.so.0"));
        const QStringList threads = threadNames();
        // These are the names of GLib's worker threads.
        QVERIFY2(!threads.contains("gdbus") && !threads.contains("gmain"),
                 qPrintable(threads.join(", ")));
    }

    void noService()
    {
        const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // No socket exists at this path, so the connection itself fails.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QByteArray("unix:path=") + QFile::encodeName(home.path()) + "/no-bus");
        VKeychainSecretStore store;
        // Attached before the probe, so that the single change of state is counted.
        QSignalSpy state(&store, &VSecretStore::stateChanged);
        Answer a;
        store.probe(nullptr, into(&a));
        QTRY_VERIFY_WITH_TIMEOUT(a.done, kWaitMs);
        QCOMPARE(int(a.result), int(VSecretStore::Result::Failed));
        QCOMPARE(int(store.state()), int(VSecretStore::State::Unavailable));
        QCOMPARE(state.size(), 1);
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    }

    // A service that takes the connection and never answers: the job fails at
    // its time-out and its helper ends with it.
    void silentService()
    {
        QLocalServer silent;
        // The server listens but never reads or writes, so a client connects and then waits for a
        // reply that does not come.
        QVERIFY(silent.listen(home.path() + "/silent-bus"));
        const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QByteArray("unix:path=") + QFile::encodeName(silent.fullServerName()));
        VKeychainSecretStore store;
        store.setTimeout(300);
        Answer a;
        store.probe(nullptr, into(&a));
        QTRY_VERIFY_WITH_TIMEOUT(a.done, kWaitMs);
        QCOMPARE(int(a.result), int(VSecretStore::Result::Failed));
        // The helper is a child of the store. It must be gone while the store still lives, since
        // the store's destructor would delete it anyway.
        QTRY_VERIFY_WITH_TIMEOUT(store.findChildren<QProcess*>().isEmpty(), 10000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
    }
};

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychainstore.moc"
