#pragma once

#include <QObject>

// The one object through which the program calls the instant-messaging SDK.
class VChatSdk : public QObject
{
    Q_OBJECT
public:
    static VChatSdk* instance();

    bool isInit() const;
    void uninit();

private:
    explicit VChatSdk(QObject* parent = nullptr);
    bool m_init = false;
};
