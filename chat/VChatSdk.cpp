#include "VChatSdk.h"

VChatSdk* VChatSdk::instance()
{
    static VChatSdk* sdk = new VChatSdk;
    return sdk;
}

VChatSdk::VChatSdk(QObject* parent) : QObject(parent) {}

bool VChatSdk::isInit() const
{
    return m_init;
}

void VChatSdk::uninit()
{
    m_init = false;
}
