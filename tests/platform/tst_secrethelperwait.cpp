// The keychain store over the helper's protocol, with helpers that play a
// secret service: one that answered and keeps its unlock prompt open longer
// than the time-out, one that never answers at all.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "TestTime.h"
#include "VSecretStore.h"

namespace {

struct Answer
{
    bool done = false;
    VSecretStore::Result result = VSecretStore::Result::Failed;
    QString secret;
};

VSecretStore::Done into(Answer* answer)
{
    return [answer](VSecretStore::Result result, const QString& secret) {
        answer->done = true;
        answer->result = result;
        answer->secret = secret;
    };
}

}  // namespace

class TestSecretHelperWait : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString helper;
    QString release;

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        release = dir.filePath("prompt-closed");
        helper = dir.filePath("fake-secrets");
        // The key "silent" plays a service that never answers; any other a
        // service that answers at once, then holds its prompt open until the
        // release file appears.
        QFile script(helper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "read op; read service; read key\n"
                     "key=$(printf %s \"$key\" | base64 -d)\n"
                     "if [ \"$key\" = silent ]; then exec sleep 600; fi\n"
                     "echo alive\n"
                     "while [ ! -e '" + QFile::encodeName(release) + "' ]; do sleep 0.02; done\n"
                     "echo ok\n"
                     "printf %s \"unlocked $key\" | base64\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void promptOutlastsTheTimeout()
    {
        QFile::remove(release);
        VKeychainSecretStore store;
        store.setHelperProgram(helper);
        // Long enough for the helper to say it is alive, however loaded the machine.
        store.setTimeout(scaledMs(1000));
        Answer prompted;
        store.read("alice", nullptr, into(&prompted));
        // A job started after the prompted one and never answered: once it
        // failed, the prompted one has been waiting longer than the time-out.
        Answer silent;
        store.read("silent", nullptr, into(&silent));
        QTRY_VERIFY_WITH_TIMEOUT(silent.done, 30000);
        QCOMPARE(int(silent.result), int(VSecretStore::Result::Failed));
        QVERIFY(!prompted.done);
        // The user unlocks: the answer comes, however long it took.
        QFile mark(release);
        QVERIFY(mark.open(QIODevice::WriteOnly));
        mark.close();
        QTRY_VERIFY_WITH_TIMEOUT(prompted.done, 30000);
        QCOMPARE(int(prompted.result), int(VSecretStore::Result::Ok));
        QCOMPARE(prompted.secret, QStringLiteral("unlocked alice"));
        QCOMPARE(int(store.state()), int(VSecretStore::State::Available));
        QTRY_VERIFY_WITH_TIMEOUT(store.findChildren<QProcess*>().isEmpty(), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSecretHelperWait)
#include "tst_secrethelperwait.moc"
