#include "VAudioManager.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QAudioOutput>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTimer>

#include "VSafePath.h"
#include "VUtils.h"

VAudioManager::VAudioManager(QObject* parent)
    : QObject(parent),
      m_timer(new QTimer(this)),
      m_recordFile(new QFile(this)),
      m_playFile(new QFile(this))
{
    m_timer->setInterval(1000);
    // A coarse timer may tick up to 5% early, counting a second not yet recorded.
    m_timer->setTimerType(Qt::PreciseTimer);
}

VAudioManager::~VAudioManager()
{
    // Devices first: they still read from or write into the files.
    delete m_input;
    delete m_output;
}

void VAudioManager::init()
{
    connect(m_timer, &QTimer::timeout, this, &VAudioManager::timerService);
}

QAudioFormat VAudioManager::sampleFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    // 16-bit PCM is signed: what the input delivers and what a player expects.
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

// The path itself when it names one plain file in an absolute, clean folder;
// empty when the name or a ".." in the folder would lead elsewhere.
QString VAudioManager::checkedRecordPath(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    const QString folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
    if (!QDir::isAbsolutePath(folder) || QDir::cleanPath(folder) != folder)
        return QString();
    const QString resolved = VSafePath::resolve(folder, path.mid(slash + 1));
    return resolved == path ? resolved : QString();
}

bool VAudioManager::startRecord(const QString& path)
{
    m_recordFile->setFileName(path);
    if (checkedRecordPath(path).isEmpty() ||
        !m_recordFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qDebug().noquote() << QStringLiteral("打开失败");
        return false;
    }

    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
    QAudioFormat format = sampleFormat();
    if (!device.isFormatSupported(format)) {
        format = device.nearestFormat(format);
        if (!device.isFormatSupported(format)) {
            format = device.nearestFormat(format);
            if (!device.isFormatSupported(format)) {
                qDebug().noquote() << QStringLiteral("audio format not supported");
                m_recordFile->close();
                return false;
            }
        }
    }

    delete m_input;
    m_input = new QAudioInput(device, format, this);
    m_input->start(m_recordFile);
    if (m_input->state() == QAudio::StoppedState) {
        // The device or its server went away after the format check.
        qDebug().noquote() << QStringLiteral("audio input failed to start");
        m_recordFile->close();
        return false;
    }

    m_recording = true;
    m_soundTime = 0;
    m_timer->start(m_tickInterval);
    return true;
}

void VAudioManager::stopRecord(QJSValue callback)
{
    if (m_recording) {
        m_recording = false;
        m_input->stop();
        m_recordFile->close();
        m_timer->stop();
    }
    if (callback.isUndefined())
        return;
    QJsonObject result;
    result.insert(QStringLiteral("fileName"), m_recordFile->fileName());
    result.insert(QStringLiteral("soundTime"), m_soundTime);
    callback.call({QJSValue(0), QJSValue(VUtils::toJsonString(result))});
}

void VAudioManager::startPlay(const QString& path)
{
    stopPlay();
    m_playFile->setFileName(path);
    if (!m_playFile->open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("打开失败");
        emit playFinished();
        return;
    }

    if (m_output)
        m_output->disconnect(this);
    delete m_output;
    m_output = new QAudioOutput(QAudioDeviceInfo::defaultOutputDevice(), sampleFormat(), this);
    connect(m_output, &QAudioOutput::stateChanged, this, &VAudioManager::onOutputStateChanged);
    m_playing = true;
    m_output->start(m_playFile);
    if (m_output->state() == QAudio::StoppedState)
        onOutputStateChanged(QAudio::StoppedState);
}

void VAudioManager::stopPlay()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_output->stop();
    m_playFile->close();
    emit playFinished();
}

// The output runs dry at the end of the file; a device error stops it.
void VAudioManager::onOutputStateChanged(QAudio::State state)
{
    if (!m_playing)
        return;
    if (state == QAudio::StoppedState || (state == QAudio::IdleState && m_playFile->atEnd()))
        stopPlay();
}

void VAudioManager::stopAll()
{
    stopPlay();
    stopRecord(QJSValue());
}

void VAudioManager::timerService()
{
    ++m_soundTime;
}
