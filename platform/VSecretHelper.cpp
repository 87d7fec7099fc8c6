// tolvane-secrets: one keychain job of the program in a process of its own,
// so that the keychain's libraries and their threads live only as long as the
// job. Standard input, one item a line: the operation ("read", "write" or
// "remove"), the service, the key and, for a write, the secret (key and secret
// in base64). Standard output: "alive" as soon as the secret service answers
// on the session bus (the job may then wait on the keyring's own prompt), then
// "ok" (for a read, the secret in base64 on the next line), "notfound" or
// "failed".
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <cstdio>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <qt5keychain/keychain.h>

namespace {

// Keys and secrets are short; anything longer is not a request of ours.
const qint64 kMaxRequest = 64 * 1024;

void answer(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A job may wait long on the keyring's prompt: it ends with the program
    // that asked, however that ends.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 1;
    QCoreApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        answer("failed\n");
        return 1;
    }
    const QByteArray request = input.read(kMaxRequest + 1);
    const QList<QByteArray> lines = request.split('\n');
    if (request.size() > kMaxRequest || lines.size() < 3) {
        answer("failed\n");
        return 1;
    }
    const QByteArray op = lines.at(0);
    const QString service = QString::fromUtf8(lines.at(1));
    const QString key = QString::fromUtf8(QByteArray::fromBase64(lines.at(2)));

    QKeychain::Job* job = nullptr;
    if (op == "read") {
        job = new QKeychain::ReadPasswordJob(service);
    } else if (op == "write") {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setTextData(QString::fromUtf8(QByteArray::fromBase64(lines.value(3))));
        job = write;
    } else if (op == "remove") {
        job = new QKeychain::DeletePasswordJob(service);
    } else {
        answer("failed\n");
        return 1;
    }
    job->setKey(key);
    job->setAutoDelete(false);
    QObject::connect(job, &QKeychain::Job::finished, &app, [&app](QKeychain::Job* done) {
        switch (done->error()) {
            case QKeychain::NoError: {
                QByteArray text = "ok\n";
                if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                    text += read->textData().toUtf8().toBase64() + '\n';
                answer(text);
                app.exit(0);
                break;
            }
            case QKeychain::EntryNotFound:
                answer("notfound\n");
                app.exit(0);
                break;
            default:
                answer("failed\n");
                app.exit(1);
                break;
        }
    });
    // Any answer of the service, an error included, tells that it is there.
    bool ended = false;
    QObject::connect(job, &QKeychain::Job::finished, &app, [&ended] { ended = true; });
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ping, -1), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &app,
                         [&ended](QDBusPendingCallWatcher* call) {
                             call->deleteLater();
                             const QDBusPendingReply<> reply = *call;
                             if (ended || reply.isError())
                                 return;
                             answer("alive\n");
                         });
    }
    job->start();
    const int result = app.exec();
    delete job;
    return result;
}
