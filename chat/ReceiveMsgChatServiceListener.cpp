/*
 * Turns one message call into one signal: the C strings are copied into QStrings, and the numbers,
 * the locator and the read flag pass through unchanged.
 */
#include "ReceiveMsgChatServiceListener.h"

namespace {
// Null becomes an empty string, so receivers can't tell a missing text from an empty one.
QString text(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}
}  // namespace

ReceiveMsgChatServiceListener::ReceiveMsgChatServiceListener(QObject* parent) : QObject(parent) {}

void ReceiveMsgChatServiceListener::OnNewMessage(const char* peer, int conversationType,
                                                 int messageType, const char* message,
                                                 const char* filepath, const char* conversationPeer,
                                                 uint32_t messagetime, const VMsgLocator& locator,
                                                 bool isRead, uint64_t msgId)
{
    emit receiveNewMessage(text(peer), conversationType, messageType, text(message), text(filepath),
                           text(conversationPeer), messagetime, locator, isRead, msgId);
}
