/*
 * Records from the default microphone and plays to the default speaker through Qt Multimedia,
 * behind the abstract class that the exported factory returns. One fixed voice format serves both
 * directions: input may fall back to a near one, output asks for exactly this one. At most one
 * input and one output exist at a time. A start replaces the former object, while a stop only
 * halts it and leaves it for the next start or the destructor to delete.
 */
#include "VAudioDevices.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QAudioOutput>

namespace {

QAudioFormat voiceFormat()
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

// Everything besides Active and Idle, SuspendedState for instance, is folded into Stopped, so
// callers deal with three states.
VAudioDevices::OutputState outputState(QAudio::State state)
{
    switch (state) {
    case QAudio::ActiveState:
        return VAudioDevices::OutputState::Active;
    case QAudio::IdleState:
        return VAudioDevices::OutputState::Idle;
    default:
        return VAudioDevices::OutputState::Stopped;
    }
}

class QtAudioDevices final : public VAudioDevices
{
public:
    explicit QtAudioDevices(QObject* owner) : m_owner(owner) {}
    ~QtAudioDevices() override
    {
        delete m_input;
        // Deleting an output can still emit stateChanged, and the callback may lead into a caller
        // that is itself being torn down.
        if (m_output)
            m_output->disconnect();
        delete m_output;
    }

    QString defaultInputName() const override
    {
        return QAudioDeviceInfo::defaultInputDevice().deviceName();
    }

    InputResult startInput(QIODevice* file) override
    {
        const QAudioDeviceInfo device = QAudioDeviceInfo::defaultInputDevice();
        QAudioFormat format = voiceFormat();
        // The nearest format is checked too, and a second try starts from the first answer. All
        // this comes before the delete below, so NoFormat leaves the former input as it was.
        if (!device.isFormatSupported(format)) {
            format = device.nearestFormat(format);
            if (!device.isFormatSupported(format)) {
                format = device.nearestFormat(format);
                if (!device.isFormatSupported(format))
                    return InputResult::NoFormat;
            }
        }
        delete m_input;
        m_input = new QAudioInput(device, format, m_owner);
        m_input->start(file);
        // The device or its server may go away after the format check.
        return m_input->state() == QAudio::StoppedState ? InputResult::NotStarted
                                                         : InputResult::Started;
    }

    void stopInput() override
    {
        if (m_input)
            m_input->stop();
    }

    OutputState startOutput(QIODevice* file,
                            std::function<void(OutputState)> stateChanged) override
    {
        // The old output says nothing more, not even while it is deleted.
        if (m_output)
            m_output->disconnect();
        delete m_output;
        m_output = new QAudioOutput(QAudioDeviceInfo::defaultOutputDevice(), voiceFormat(),
                                    m_owner);
        // Connected before start, so a change emitted by start itself also reaches the callback,
        // possibly before this function returns.
        QObject::connect(m_output, &QAudioOutput::stateChanged, m_output,
                         [stateChanged](QAudio::State state) { stateChanged(outputState(state)); });
        m_output->start(file);
        return outputState(m_output->state());
    }

    void stopOutput() override
    {
        if (m_output)
            m_output->stop();
    }

private:
    // Qt parent of both device objects. It must outlive this object: a QObject deletes its
    // children, and the destructor above deletes the same pointers.
    QObject* m_owner;
    QAudioInput* m_input = nullptr;
    QAudioOutput* m_output = nullptr;
};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up with kAudioDevicesCreate. The caller
// owns the result.
extern "C" Q_DECL_EXPORT VAudioDevices* VAudioDevicesCreate(QObject* owner)
{
    return new QtAudioDevices(owner);
}
