#include <QAudioOutput>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtMath>
#include <QtTest>

#include "VAudioManager.h"

namespace {

const char* const kSink = "tolvane_null";
const int kRate = 44100;
const int kAmplitude = 12000;

QByteArray tone(double seconds, double frequency)
{
    const int count = int(seconds * kRate);
    QByteArray data(count * 2, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const auto s = qint16(qRound(kAmplitude * qSin(2 * M_PI * frequency * i / kRate)));
        qToLittleEndian<qint16>(s, data.data() + 2 * i);
    }
    return data;
}

struct Analysis
{
    double frequency = 0;
    int peak = 0;
    double loudSeconds = 0;
};

// Reads the data as signed 16-bit samples and measures the loud part.
Analysis analyse(const QByteArray& data)
{
    const int count = data.size() / 2;
    auto sample = [&](int i) { return qFromLittleEndian<qint16>(data.constData() + 2 * i); };
    int first = -1, last = -1;
    Analysis a;
    for (int i = 0; i < count; ++i) {
        const int v = qAbs(int(sample(i)));
        a.peak = qMax(a.peak, v);
        if (v > kAmplitude / 4) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0 || last <= first)
        return a;
    int crossings = 0;
    for (int i = first + 1; i <= last; ++i) {
        if ((sample(i - 1) < 0) != (sample(i) < 0))
            ++crossings;
    }
    a.loudSeconds = double(last - first) / kRate;
    a.frequency = crossings / 2.0 / a.loudSeconds;
    return a;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Recording and playback through a private PulseAudio daemon with a null sink:
// the sink's monitor is the default input, so what is played is recorded.
class TestAudioManager : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir{QDir::tempPath() + "/tolvane-audio-XXXXXX"};
    QProcess m_daemon;
    QProcess m_keeper;
    QJSEngine m_engine;
    QJSValue m_callback;

    QJSValue calls() { return m_engine.globalObject().property("calls"); }
    int callCount() { return calls().property("length").toInt(); }
    QString callText(int i) { return calls().property(i).property(1).toString(); }

    QString pulseTool(const char* name)
    {
        const QString tool = QStandardPaths::findExecutable(name);
        if (tool.isEmpty())
            qWarning("%s is missing (pulseaudio-utils)", name);
        return tool;
    }

    QString soundPath(const QString& name)
    {
        QDir(m_dir.path()).mkpath("peer/sound");
        return m_dir.filePath("peer/sound/" + name);
    }

    // Runs pactl against the test's daemon; its output, empty on failure.
    QString pactl(const QStringList& arguments)
    {
        QProcess process;
        process.start(pulseTool("pactl"), arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QString();
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        return out.isEmpty() ? QStringLiteral("ok") : out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
        if (pulseaudio.isEmpty())
            QSKIP("No audio backend: pulseaudio is not installed (scripts/deps.sh installs it)");

        const QString socket = m_dir.filePath("native");
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", m_dir.filePath("runtime").toLocal8Bit());
        qputenv("PULSE_STATE_PATH", m_dir.filePath("state").toLocal8Bit());
        const QString log = m_dir.filePath("pulseaudio.log");
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.setStandardOutputFile(log);
        m_daemon.start(
            pulseaudio,
            {"-n", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--realtime=no", "--high-priority=no", "--log-target=stderr",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket, "-L",
             QString("module-null-sink sink_name=%1 format=s16le rate=44100 channels=1")
                 .arg(kSink)});
        QVERIFY2(m_daemon.waitForStarted(30000), qPrintable(m_daemon.errorString()));
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socket) || m_daemon.state() == QProcess::NotRunning,
                                  "pulseaudio did not start", 30000);
        QVERIFY2(m_daemon.state() == QProcess::Running, readFile(log).constData());
        QVERIFY(!pulseTool("pactl").isEmpty());
        QVERIFY(!pulseTool("parec").isEmpty());

        // An idle null sink wakes only every two seconds, and a new stream waits
        // for that wake-up; a steady low-latency reader keeps it awake.
        const QString kept = m_dir.filePath("keeper.raw");
        m_keeper.setStandardOutputFile(kept);
        m_keeper.start(pulseTool("parec"),
                       {"--raw", "--latency-msec=10", QString("--device=%1.monitor").arg(kSink)});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(kept).size() > 0, 30000);
    }

    void init()
    {
        m_engine.globalObject().setProperty("calls", m_engine.newArray());
        m_callback = m_engine.evaluate("(function(code, text) { calls.push([code, text]); })");
    }

    void cleanupTestCase()
    {
        if (m_keeper.state() != QProcess::NotRunning) {
            m_keeper.terminate();
            m_keeper.waitForFinished(5000);
        }
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }

    // The file is the bare 16-bit mono stream for as long as the recording ran.
    void recordsTheTone()
    {
        const QString path = soundPath("20260101120000.raw");
        VAudioManager manager;
        manager.init();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(manager.startRecord(path));
        QVERIFY(manager.isRecording());
        QTest::qWait(200);
        // The server itself plays a 440 Hz sine into the sink for a while; the
        // tone lasts at least from the load's answer to the unload's call, and at
        // most from the load's call to the unload's answer.
        const qint64 loadAsked = clock.elapsed();
        const QString sine =
            pactl({"load-module", "module-sine", QString("sink=") + kSink, "frequency=440"});
        const qint64 loaded = clock.elapsed();
        QVERIFY(!sine.isEmpty());
        QTest::qWait(500);
        const qint64 unloadAsked = clock.elapsed();
        pactl({"unload-module", sine});
        const qint64 unloaded = clock.elapsed();
        QTest::qWait(200);
        manager.stopRecord(m_callback);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(!manager.isRecording());

        const QByteArray data = readFile(path);
        const double expected = elapsed / 1000.0 * kRate * 2;
        QVERIFY2(data.size() % 2 == 0, "whole 16-bit samples");
        QVERIFY2(data.size() > expected * 0.8 && data.size() <= expected * 1.05,
                 qPrintable(QString("%1 bytes in %2 ms").arg(data.size()).arg(elapsed)));
        const Analysis a = analyse(data);
        QVERIFY2(qAbs(a.frequency - 440) < 440 * 0.02, qPrintable(QString::number(a.frequency)));
        const double shortest = (unloadAsked - loaded) / 1000.0;
        const double longest = (unloaded - loadAsked) / 1000.0;
        QVERIFY2(a.loudSeconds > shortest * 0.8 && a.loudSeconds < longest + 0.2,
                 qPrintable(QString("%1 s loud, between %2 s and %3 s")
                                .arg(a.loudSeconds)
                                .arg(shortest)
                                .arg(longest)));

        // Whole seconds of ticks: 0 for under a second; a loaded machine can
        // stretch the waits past one, and the tick may then have fired once.
        QCOMPARE(callCount(), 1);
        // The callback gets the code (0) and the result's text.
        QCOMPARE(calls().property(0).property(0).toInt(), 0);
        const int seconds =
            QJsonDocument::fromJson(callText(0).toUtf8()).object().value("soundTime").toInt(-1);
        QVERIFY2(seconds == 0 || (elapsed >= 1000 && seconds <= elapsed / 1000),
                 qPrintable(QString("%1 s after %2 ms").arg(seconds).arg(elapsed)));
        QCOMPARE(callText(0),
                 QString(R"({"fileName":"%1","soundTime":%2})").arg(path).arg(seconds));
    }

    void soundTimeIsWholeTicks()
    {
        VAudioManager manager;
        manager.setTickInterval(20);
        manager.init();
        auto* timer = manager.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(timer);
        int ticks = 0;
        // Stops between the third and the fourth tick, like a stop at 3.9 s.
        connect(timer, &QTimer::timeout, this, [&] {
            if (++ticks == 3)
                manager.stopRecord(m_callback);
        });
        const QString path = soundPath("ticks.raw");
        QVERIFY(manager.startRecord(path));
        QTRY_COMPARE(callCount(), 1);
        QCOMPARE(callText(0), QString(R"({"fileName":"%1","soundTime":3})").arg(path));
        QVERIFY(!manager.isRecording());
        QCOMPARE(ticks, 3);

        // A failed start reports the given path with the last count.
        const QString missing = m_dir.filePath("nowhere/sound/a.raw");
        QTest::ignoreMessage(QtDebugMsg, "打开失败");
        QVERIFY(!manager.startRecord(missing));
        manager.stopRecord(m_callback);
        QCOMPARE(callText(1), QString(R"({"fileName":"%1","soundTime":3})").arg(missing));

        // The next recording counts from 0 again.
        QVERIFY(manager.startRecord(path));
        manager.stopRecord(m_callback);
        QCOMPARE(callText(2), QString(R"({"fileName":"%1","soundTime":0})").arg(path));
    }

    // Playback reaches the speaker as the same signed 16-bit samples; the end of
    // the file is not signalled, playing stays set until it is stopped.
    void playsTheFile()
    {
        const QString file = soundPath("play660.raw");
        QVERIFY(writeFile(file, tone(0.4, 660)));
        const QString heard = m_dir.filePath("heard.raw");
        QProcess parec;
        parec.setStandardOutputFile(heard);
        parec.start(pulseTool("parec"),
                    {"--raw", "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=20",
                     QString("--device=%1.monitor").arg(kSink)});
        QVERIFY(parec.waitForStarted(30000));
        QTest::qWait(300);

        VAudioManager manager;
        manager.init();
        QSignalSpy finished(&manager, &VAudioManager::playFinished);
        manager.startPlay(file);
        QVERIFY(manager.isPlaying());
        QPointer<QAudioOutput> output = manager.findChild<QAudioOutput*>();
        QVERIFY(output);
        // The end of the file ends the playback and says so once.
        QVERIFY(finished.wait(30000));
        QVERIFY(!manager.isPlaying());
        QVERIFY(output);
        QCOMPARE(output->state(), QAudio::StoppedState);
        QVERIFY(output->processedUSecs() >= 390000);
        QTest::qWait(200);
        parec.terminate();
        QVERIFY(parec.waitForFinished(30000));

        manager.stopPlay();
        QCOMPARE(finished.count(), 1);
        // A file that cannot be read ends at once.
        manager.startPlay(m_dir.filePath("missing.raw"));
        QVERIFY(!manager.isPlaying());
        QCOMPARE(finished.count(), 2);

        const Analysis a = analyse(readFile(heard));
        QVERIFY2(qAbs(a.frequency - 660) < 660 * 0.03, qPrintable(QString::number(a.frequency)));
        QVERIFY2(qAbs(a.peak - kAmplitude) < kAmplitude * 0.1, qPrintable(QString::number(a.peak)));
    }

    void startPlayReplacesAndStopAllStopsBoth()
    {
        const QString longFile = soundPath("long.raw");
        const QString shortFile = soundPath("short.raw");
        QVERIFY(writeFile(longFile, tone(3, 440)));
        QVERIFY(writeFile(shortFile, tone(0.2, 440)));
        VAudioManager manager;
        manager.init();
        manager.startPlay(longFile);
        QPointer<QAudioOutput> first = manager.findChild<QAudioOutput*>();
        QVERIFY(first);
        QTRY_COMPARE(first->state(), QAudio::ActiveState);
        QSignalSpy finished(&manager, &VAudioManager::playFinished);
        manager.startPlay(shortFile);
        QVERIFY(!first);
        // The replaced playback ended.
        QCOMPARE(finished.count(), 1);
        QVERIFY(manager.isPlaying());
        QCOMPARE(manager.findChildren<QAudioOutput*>().size(), 1);

        // A playback may run during a recording; stopAll ends both, calling nothing.
        QVERIFY(manager.startRecord(soundPath("both.raw")));
        QVERIFY(manager.isRecording());
        manager.stopAll();
        QVERIFY(!manager.isPlaying());
        QVERIFY(!manager.isRecording());
        QCOMPARE(callCount(), 0);
    }

    // Runs last: the server goes away; the manager fails, the process lives on.
    void serverGoesAway()
    {
        VAudioManager manager;
        manager.init();
        m_daemon.terminate();
        QVERIFY(m_daemon.waitForFinished(30000));
        QTest::qWait(200);
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("^audio (input failed to start|format not supported)$"));
        QVERIFY(!manager.startRecord(soundPath("gone.raw")));
        QVERIFY(!manager.isRecording());
        manager.startPlay(soundPath("short.raw"));
        QTest::qWait(50);
        manager.stopAll();
        QVERIFY(!manager.isPlaying());
    }
};

QTEST_MAIN(TestAudioManager)
#include "tst_audiomanager.moc"
