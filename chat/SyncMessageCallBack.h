#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// Turns the SDK's result calls (on its threads) into signals; receivers on
// the GUI thread get them queued.
class SyncMessageCallBack : public VSdkReadCallBack, public IChatServiceCallBack
{
    Q_OBJECT
public:
    explicit SyncMessageCallBack(QObject* parent = nullptr);
    void OnSuccess() override;
    void OnError(int code, const char* desc) override;

signals:
    void success();
    void error(int errorCode, QString errorMessage);
};
