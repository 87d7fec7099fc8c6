/*
 * Checks how VAudioManager behaves when recording or playback cannot start: return values, state,
 * files on disk and the reported text. Each test creates its own manager and provokes a failure;
 * several then call stopRecord(), which reports the path of the failed start. The script callback
 * appends its arguments to a global array that init() replaces before each test and data row.
 */
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "VAudioManager.h"

// The manager without any reachable audio server (the test's environment
// points PulseAudio at a socket that does not exist).
class TestAudioFailures : public QObject
{
    Q_OBJECT
private:
    // Declared before the callback, so that the callback is destroyed first and never outlives its
    // engine.
    QJSEngine m_engine;
    QJSValue m_callback;

    // Looked up anew each time, because init() replaces the array.
    QJSValue calls() { return m_engine.globalObject().property("calls"); }
    int callCount() { return calls().property("length").toInt(); }
    QString callText(int i) { return calls().property(i).property(1).toString(); }
    // A missing entry also reads as 0, so check callCount() first.
    int callCode(int i) { return calls().property(i).property(0).toInt(); }

private slots:
    void init()
    {
        m_engine.globalObject().setProperty("calls", m_engine.newArray());
        m_callback = m_engine.evaluate("(function(code, text) { calls.push([code, text]); })");
        QVERIFY(m_callback.isCallable());
    }

    void stopReportsThroughTheCallback()
    {
        VAudioManager manager;
        manager.init();
        // An undefined value is not callable, so the stop passes without a report.
        manager.stopRecord(QJSValue());
        QCOMPARE(callCount(), 0);
        manager.stopRecord(m_callback);
        QCOMPARE(callCount(), 1);
        QCOMPARE(callCode(0), 0);
        QCOMPARE(callText(0), QString(R"({"fileName":"","soundTime":0})"));
    }

    void unopenableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "missing/sound/a.raw";
        // Resolves from inner/sound through inner to the temporary folder, which exists and is
        // writable. The refusal must therefore come from the path itself.
        QTest::newRow("leaves the folder") << "sound/../../outside.raw";
        QTest::newRow("dot folder") << "sound/./a.raw";
    }

    // Nothing starts, nothing is written, and the given path is reported.
    void unopenableFile()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("inner/sound"));
        const QString path = dir.filePath("inner/" + name);
        VAudioManager manager;
        manager.init();
        // Must precede the call that logs. The test also fails if the message does not appear.
        QTest::ignoreMessage(QtDebugMsg, "打开失败");
        QVERIFY(!manager.startRecord(path));
        QVERIFY(!manager.isRecording());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(dir.filePath("outside.raw")));
        manager.stopRecord(m_callback);
        QCOMPARE(callText(0), QString(R"({"fileName":"%1","soundTime":0})").arg(path));
    }

    // A link in place of the file would send the samples wherever it points.
    void linkIsNotFollowed()
    {
        QTemporaryDir dir;
        // Never created, so opening the link for writing would create it, which the last check
        // would reveal.
        const QString target = dir.filePath("elsewhere.txt");
        const QString link = dir.filePath("a.raw");
        QVERIFY(QFile::link(target, link));
        VAudioManager manager;
        QTest::ignoreMessage(QtDebugMsg, "打开失败");
        QVERIFY(!manager.startRecord(link));
        QVERIFY(!QFileInfo::exists(target));
    }

    void relativePathIsRefused()
    {
        VAudioManager manager;
        QTest::ignoreMessage(QtDebugMsg, "打开失败");
        QVERIFY(!manager.startRecord("a.raw"));
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("a.raw")));
    }

    void noInputDevice()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.raw");
        VAudioManager manager;
        manager.init();
        // The path is usable here, so the failure comes from the device and brings a different
        // message.
        QTest::ignoreMessage(QtDebugMsg, "audio format not supported");
        QVERIFY(!manager.startRecord(path));
        QVERIFY(!manager.isRecording());
        manager.stopRecord(m_callback);
        QCOMPARE(callCount(), 1);
        QCOMPARE(callText(0), QString(R"({"fileName":"%1","soundTime":0})").arg(path));
    }

    // A playback that cannot run ends at once and says so, so that a voice
    // message does not show as playing; the process lives on.
    void noOutputDevice()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("a.raw"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // At 44100 Hz, 16-bit mono, 8820 bytes are 4410 samples, or 0.1 seconds.
        file.write(QByteArray(8820, '\0'));
        file.close();
        VAudioManager manager;
        // Attached before startPlay(), since the signal may come during that call.
        QSignalSpy finished(&manager, &VAudioManager::playFinished);
        manager.startPlay(file.fileName());
        QTRY_VERIFY(!manager.isPlaying());
        QCOMPARE(finished.count(), 1);
        manager.startPlay(dir.filePath("missing.raw"));
        QVERIFY(!manager.isPlaying());
        QCOMPARE(finished.count(), 2);
        // Leaves time for a late signal; stopAll() with nothing running must not add a third.
        QTest::qWait(50);
        manager.stopAll();
        QCOMPARE(finished.count(), 2);
        QVERIFY(!manager.isPlaying());
        QVERIFY(!manager.isRecording());
    }
};

QTEST_MAIN(TestAudioFailures)
#include "tst_audiofailures.moc"
