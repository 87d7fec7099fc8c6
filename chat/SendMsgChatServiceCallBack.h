#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// The SDK's answer to one sent message, as signals on the GUI thread.
class SendMsgChatServiceCallBack : public VSdkReadCallBack, public IChatServiceSendMsgCallBack
{
    Q_OBJECT
public:
    explicit SendMsgChatServiceCallBack(QObject* parent = nullptr);
    void onSuccess(const VMsgLocator& locator, uint64_t msgId) override;
    void onError(int code, const char* desc) override;

signals:
    void sendMsgSuccess(VMsgLocator locator, uint64_t msgId);
    void sendMsgError(int errorCode, QString errorMessage);
};
