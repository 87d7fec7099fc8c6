#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// Turns the SDK's result calls (on its threads) into signals; receivers on
// the GUI thread get them queued. The owner counts each call it hands over
// (expect) and lets go of the object with release(), never by deleting it.
class LogoutChatServiceCallBack : public VSdkReadCallBack, public IChatServiceCallBack
{
    Q_OBJECT
public:
    explicit LogoutChatServiceCallBack(QObject* parent = nullptr);
    void OnSuccess() override;
    void OnError(int code, const char* desc) override;

signals:
    void logoutSuccess();
    void logoutError(int errorCode, QString errorMessage);
};
