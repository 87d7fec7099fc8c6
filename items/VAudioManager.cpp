#include "VAudioManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLibrary>
#include <QTimer>

#include "VLibraryPath.h"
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
    delete m_devices;
}

void VAudioManager::init()
{
    connect(m_timer, &QTimer::timeout, this, &VAudioManager::timerService);
}

VAudioDevices* VAudioManager::devices()
{
    if (!m_devicesTried) {
        m_devicesTried = true;
        // Stays loaded: QLibrary only unloads when asked to.
        QLibrary library(VLibraryPath::libraryFile(QStringLiteral("VAudioDevices")));
        const auto create =
            reinterpret_cast<VAudioDevicesFactory>(library.resolve(kAudioDevicesCreate));
        if (create)
            m_devices = create(this);
        else
            qDebug().noquote() << "sound devices not loaded:" << library.errorString();
    }
    return m_devices;
}

QString VAudioManager::defaultInputName()
{
    VAudioDevices* sound = devices();
    return sound ? sound->defaultInputName() : QString();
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

    VAudioDevices* sound = devices();
    if (!sound) {
        m_recordFile->close();
        return false;
    }
    const VAudioDevices::InputResult started = sound->startInput(m_recordFile);
    if (started != VAudioDevices::InputResult::Started) {
        qDebug().noquote() << (started == VAudioDevices::InputResult::NoFormat
                                   ? QStringLiteral("audio format not supported")
                                   : QStringLiteral("audio input failed to start"));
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
        m_devices->stopInput();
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

    VAudioDevices* sound = devices();
    if (!sound) {
        m_playFile->close();
        emit playFinished();
        return;
    }
    m_playing = true;
    const VAudioDevices::OutputState state = sound->startOutput(
        m_playFile, [this](VAudioDevices::OutputState now) { onOutputStateChanged(now); });
    if (state == VAudioDevices::OutputState::Stopped)
        onOutputStateChanged(state);
}

void VAudioManager::stopPlay()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_devices->stopOutput();
    m_playFile->close();
    emit playFinished();
}

// The output runs dry at the end of the file; a device error stops it.
void VAudioManager::onOutputStateChanged(VAudioDevices::OutputState state)
{
    if (!m_playing)
        return;
    if (state == VAudioDevices::OutputState::Stopped ||
        (state == VAudioDevices::OutputState::Idle && m_playFile->atEnd()))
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
