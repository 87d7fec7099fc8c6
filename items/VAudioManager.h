#pragma once

#include <QJSValue>
#include <QObject>

#include "VAudioDevices.h"

class QFile;
class QTimer;

// Records voice messages from the default microphone into a raw sample file
// and plays such files on the default speaker. The devices load at the first
// use (VAudioDevices).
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

    // The default microphone's name; empty without one or without the devices.
    QString defaultInputName();

    // One tick adds one to soundTime; 1000 ms unless a test shortens it.
    void setTickInterval(int msec) { m_tickInterval = msec; }

signals:
    // A playback ended: played to its end, stopped, or it could not start.
    void playFinished();

public slots:
    void timerService();

private:
    static QString checkedRecordPath(const QString& path);
    // Null when the devices library does not load.
    VAudioDevices* devices();
    void onOutputStateChanged(VAudioDevices::OutputState state);

    QTimer* m_timer;
    QFile* m_recordFile;
    QFile* m_playFile;
    VAudioDevices* m_devices = nullptr;
    bool m_devicesTried = false;
    qint32 m_soundTime = 0;
    bool m_recording = false;
    bool m_playing = false;
    int m_tickInterval = 1000;
};
