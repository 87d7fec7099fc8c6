#pragma once

#include <QString>
#include <functional>

class QIODevice;
class QObject;

// The sound devices behind voice messages. They live in a library of their own
// (libVAudioDevices.so beside the program, loaded at the first recording or
// playback), so that Qt Multimedia and the sound server's client do not load
// with the program. GUI thread only.
class VAudioDevices
{
public:
    enum class InputResult { Started, NoFormat, NotStarted };
    enum class OutputState { Active, Idle, Stopped };

    virtual ~VAudioDevices() = default;

    // The default microphone's name; empty without one.
    virtual QString defaultInputName() const = 0;
    // Records from the default microphone into file: 44100 Hz, mono, 16-bit
    // little-endian PCM, or the nearest format the microphone takes.
    virtual InputResult startInput(QIODevice* file) = 0;
    virtual void stopInput() = 0;
    // Plays file, in the recording format, on the default speaker. The
    // output's later states go to stateChanged until the next startOutput;
    // the state right after the start is returned.
    virtual OutputState startOutput(QIODevice* file,
                                    std::function<void(OutputState)> stateChanged) = 0;
    virtual void stopOutput() = 0;
};

// The library's one export: devices whose Qt objects are children of owner.
using VAudioDevicesFactory = VAudioDevices* (*)(QObject* owner);
inline constexpr char kAudioDevicesCreate[] = "VAudioDevicesCreate";
