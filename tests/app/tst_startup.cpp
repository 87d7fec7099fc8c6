#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "TestEmulator.h"

// Runs the real program headless and reads what it logged.
class TestStartup : public QObject
{
    Q_OBJECT
private:
    QString binDir() const { return QString(TOLVANE_BINARY_DIR) + "/bin"; }

    QString readLog(const QString& home) const
    {
        QDir logs(home + "/.tolvane/logs");
        QString all;
        for (const QString& name : logs.entryList({"log*.txt"}, QDir::Files)) {
            QFile f(logs.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll());
        }
        return all;
    }

    QProcessEnvironment environment(const QString& home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        QDir(home).mkpath("run");
        QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        return env;
    }

private slots:
    // Where no display can be opened the program ends and says why on the
    // terminal, not only in its log.
    void noDisplaySaysWhyOnTheTerminal()
    {
        QTemporaryDir home;
        QProcessEnvironment env = environment(home.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(binDir() + "/TolvaneEE", QStringList());
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForFinished(60000));
        QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(said.contains("could not connect to display"), qPrintable(said));
        QVERIFY2(said.contains("Fatal: "), qPrintable(said));
    }

    void normalStartReachesRootDocument()
    {
        QTemporaryDir home;
        // No service: the version check fails at once and the sign-in window shows.
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", "http://127.0.0.1:9/tolvane/services/");
        settings.setValue("defaultWebHost", "http://127.0.0.1:9");
        settings.sync();
        QProcess program;
        program.setProcessEnvironment(environment(home.path()));
        program.setWorkingDirectory(home.path());
        program.start(binDir() + "/TolvaneEE", QStringList());
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readLog(home.path()).contains("MainApp: loaded"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(readLog(home.path()).contains("main: root document loaded true"),
                                 30000);
        // The heavy parts load when first used, not with the program.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
#ifndef TOLVANE_SANITIZE_BUILD
        // Not in the sanitizer build: its shared folder libraries bring their own links.
        for (const char* library : {"libQt5WebEngineCore.so", "libQt5Multimedia.so", "libpulse.so"})
            QVERIFY2(!mapped.contains(library), library);
#endif
        // The program's access managers ask nothing of network bearers.
        QVERIFY2(!mapped.contains("/bearer/"), mapped.constData());
        program.kill();
        program.waitForFinished();
    }

    // A second start on the same home shows the first program and ends,
    // signing nobody in; the first goes on.
    void secondStartOnTheSameHome()
    {
        QTemporaryDir home;
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", "http://127.0.0.1:9/tolvane/services/");
        settings.setValue("defaultWebHost", "http://127.0.0.1:9");
        settings.sync();
        QProcess first;
        first.setProcessEnvironment(environment(home.path()));
        first.setWorkingDirectory(home.path());
        first.start(binDir() + "/TolvaneEE", QStringList());
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(readLog(home.path()).contains("main: root document loaded true"),
                                 30000);
        QProcess second;
        second.setProcessEnvironment(environment(home.path()));
        second.setWorkingDirectory(home.path());
        second.start(binDir() + "/TolvaneEE", QStringList());
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            readLog(home.path()).contains("main: shown for a second start on this home"), 30000);
        QCOMPARE(readLog(home.path()).count("main: root document loaded"), 1);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    // Started as main starts it against the service, the sign-in window
    // draws its first frame: the answers to the requests queued at set-up
    // (service addresses, then the latest version, which releases the
    // window) reach the loaded root document, whether they come while the
    // documents load or long after. The program is the start-up benchmark's,
    // which ends at that frame.
    void signInWindowShowsAgainstTheService_data()
    {
        QTest::addColumn<QString>("lateService");
        QTest::addColumn<QString>("lateMethod");
        QTest::newRow("answers at once") << QString() << QString();
        QTest::newRow("service addresses late") << "UserService" << "getServiceURL";
        QTest::newRow("latest version late") << "DVProductFileService" << "getLastProductFile";
    }
    void signInWindowShowsAgainstTheService()
    {
        QFETCH(QString, lateService);
        QFETCH(QString, lateMethod);
        TestEmulator emulator;
        QVERIFY2(emulator.start(QStringLiteral("demo.json")), qPrintable(emulator.lastError()));
        // Past the documents' load, which takes a fraction of this.
        if (!lateService.isEmpty())
            QVERIFY(emulator.setFault(lateService, lateMethod,
                                      QJsonObject{{"action", "delay"}, {"delayMs", 1500}}));
        QTemporaryDir home;
        QSettings settings(home.path() + "/.config/Corlan/Tolvane.conf", QSettings::IniFormat);
        settings.setValue("defaultServiceUrl", emulator.serviceUrl());
        settings.setValue("defaultWebHost", emulator.webHost());
        settings.setValue("imGatewayUrl", emulator.gatewayUrl());
        settings.sync();
        QProcess program;
        QProcessEnvironment env = environment(home.path());
        // The dynamic loader lists every library it loads.
        env.insert("LD_DEBUG", "files");
        env.insert("LD_DEBUG_OUTPUT", home.path() + "/loads");
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(binDir() + "/bench_startup_program", QStringList());
        QVERIFY(program.waitForStarted());
        const qint64 pid = program.processId();
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, qPrintable(readLog(home.path()).right(4000)));
        QVERIFY(program.readAllStandardOutput().startsWith("frame "));
        // The keychain's first use waits for that frame: no keychain helper
        // (nor any other program) started, no secret service client loaded.
        const QString own = QStringLiteral("loads.%1").arg(pid);
        QCOMPARE(QDir(home.path()).entryList({"loads.*"}, QDir::Files), QStringList{own});
        QFile loaded(home.path() + "/" + own);
        QVERIFY(loaded.open(QIODevice::ReadOnly));
        const QByteArray files = loaded.readAll();
        QVERIFY(files.contains("libQt5Quick.so"));
        QVERIFY(!files.contains("libsecret"));
#ifndef TOLVANE_SANITIZE_BUILD
        // libcurl and its own libraries load after main (app/VCurlLibrary):
        // a libcurl function the program calls and that file does not
        // forward links libcurl into the program again. (The sanitizer
        // build's shared http library links libcurl itself.)
        QVERIFY2(files.contains("file=libcurl.so.4 [0];  dynamically loaded by"),
                 files.constData());
        QVERIFY2(!files.contains("file=libcurl.so.4 [0];  needed by"), files.constData());
#endif
    }

    // Without the agent library beside the program, start-up ends with -1
    // and never loads the root document.
    void missingAgentLibraryEndsWithMinusOne()
    {
        QTemporaryDir home;
        QTemporaryDir programDir;
        const QString copy = programDir.path() + "/TolvaneEE";
        QVERIFY(QFile::copy(binDir() + "/TolvaneEE", copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(binDir() + "/libvdbaccess.so", programDir.path() + "/libvdbaccess.so");
        QProcess program;
        program.setProcessEnvironment(environment(home.path()));
        program.setWorkingDirectory(home.path());
        program.start(copy, QStringList());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 255);
        const QString log = readLog(home.path());
        QVERIFY2(log.contains("加载即时通讯代理dll失败"), qPrintable(log));
        QVERIFY(log.contains("2035"));
        QVERIFY(!log.contains("MainApp: loaded"));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
