#pragma once

#include <QMetaMethod>
#include <QObject>

// The signals an object emits on an SDK thread, relayed (queued) to an object
// of the same class on the test's thread: a QSignalSpy on relay() records
// there, never on an SDK thread.
template <class T>
class SdkRelay
{
public:
    explicit SdkRelay(T* source) : m_relay(new T)
    {
        const QMetaObject& meta = T::staticMetaObject;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            if (method.methodType() == QMetaMethod::Signal)
                QObject::connect(source, method, m_relay, method, Qt::QueuedConnection);
        }
    }
    ~SdkRelay() { delete m_relay; }
    SdkRelay(const SdkRelay&) = delete;
    SdkRelay& operator=(const SdkRelay&) = delete;

    T* relay() const { return m_relay; }

private:
    T* m_relay;
};

// A callback object of the chat binding that a test hands to the SDK. The SDK
// answers on its own threads, so the object lives on the heap and is released
// (as its owners in the program release it), never destroyed while an SDK
// thread may still be in its emit. Spies go on relay().
template <class T>
class SdkCallBack
{
public:
    SdkCallBack() : m_callBack(new T), m_relay(m_callBack) {}
    ~SdkCallBack() { m_callBack->release(); }
    SdkCallBack(const SdkCallBack&) = delete;
    SdkCallBack& operator=(const SdkCallBack&) = delete;

    // For one call handed to the SDK, which answers it once.
    T* arm()
    {
        m_callBack->expect();
        return m_callBack;
    }
    // After a call the SDK refused without answering.
    void disarm() { m_callBack->cancel(); }
    T* relay() const { return m_relay.relay(); }
    T* get() const { return m_callBack; }

private:
    T* m_callBack;
    SdkRelay<T> m_relay;
};
