#pragma once

#include <QAudio>
#include <QAudioFormat>
#include <QJSValue>
#include <QObject>

class QAudioInput;
class QAudioOutput;
class QFile;
class QTimer;

// Records voice messages from the default microphone into a raw sample file
// and plays such files on the default speaker.
class VAudioManager : public QObject
{
    Q_OBJECT
public:
    explicit VAudioManager(QObject* parent = nullptr);
    ~VAudioManager() override;

    void init();

    bool startRecord(const QString& path);
    // Calls callback(0, {"fileName", "soundTime"}) unless it is undefined.
    void stopRecord(QJSValue callback);
    void startPlay(const QString& path);
    void stopPlay();
    void stopAll();

    bool isRecording() const { return m_recording; }
    bool isPlaying() const { return m_playing; }

    // The recording and playback format: 44100 Hz, mono, 16-bit PCM, little-endian.
    static QAudioFormat sampleFormat();

    // One tick adds one to soundTime; 1000 ms unless a test shortens it.
    void setTickInterval(int msec) { m_tickInterval = msec; }

signals:
    // A playback ended: played to its end, stopped, or it could not start.
    void playFinished();

public slots:
    void timerService();

private slots:
    void onOutputStateChanged(QAudio::State state);

private:
    static QString checkedRecordPath(const QString& path);

    QTimer* m_timer;
    QFile* m_recordFile;
    QFile* m_playFile;
    QAudioInput* m_input = nullptr;
    QAudioOutput* m_output = nullptr;
    qint32 m_soundTime = 0;
    bool m_recording = false;
    bool m_playing = false;
    int m_tickInterval = 1000;
};
