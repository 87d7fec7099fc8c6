/*
 * Declares the receiver of incoming messages, which hands each call on as a signal with the same
 * values in the same order.
 */
#pragma once

#include <QObject>
#include <QString>

#include "VChatInterfaces.h"

// Incoming messages, one signal per readable element, on the GUI thread.
class ReceiveMsgChatServiceListener : public QObject, public IChatServiceListener
{
    Q_OBJECT
public:
    explicit ReceiveMsgChatServiceListener(QObject* parent = nullptr);
    void OnNewMessage(const char* peer, int conversationType, int messageType, const char* message,
                      const char* filepath, const char* conversationPeer, uint32_t messagetime,
                      const VMsgLocator& locator, bool isRead, uint64_t msgId) override;

signals:
    // Arguments go by value, so receivers don't depend on the caller's buffers. A queued
    // connection also needs every type here, VMsgLocator included, known to Qt's meta-type system.
    void receiveNewMessage(QString peer, int conversationType, int messageType, QString message,
                           QString filepath, QString conversationPeer, uint messagetime,
                           VMsgLocator locator, bool isRead, uint64_t msgId);
};
