#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// The outcome of a sound fetch, as signals on the GUI thread.
class ReceiveMsgGetSoundCallBack : public VSdkReadCallBack, public IGetSoundCallBack
{
    Q_OBJECT
public:
    explicit ReceiveMsgGetSoundCallBack(QObject* parent = nullptr);
    void onSuccess(const char* path, uint32_t duration) override;
    void onError(int code, const char* desc) override;

signals:
    void getSoundSuccess(QString filepath, uint duration);
    void getSoundError(int errorCode, QString errorMessage);
};
