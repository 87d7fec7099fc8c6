#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// The outcome of an image fetch, as signals on the GUI thread.
class ReceiveMsgGetImageCallBack : public VSdkReadCallBack, public IGetImageCallBack
{
    Q_OBJECT
public:
    explicit ReceiveMsgGetImageCallBack(QObject* parent = nullptr);
    void OnSuccess(const char* path, uint64_t msgId, const ImageMetaData& meta,
                   const VMsgLocator& locator) override;
    void OnError(int code, const char* desc) override;

signals:
    void getImageSuccess(QString filepath, uint64_t msgId, ImageMetaData imageMetaData,
                         VMsgLocator msgLocator);
    void getImageError(int errorCode, QString errorMessage);
};
