#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// The outcome of a file fetch, as signals on the GUI thread.
class ReceiveMsgGetFileCallBack : public VSdkReadCallBack, public IGetFileCallBack
{
    Q_OBJECT
public:
    explicit ReceiveMsgGetFileCallBack(QObject* parent = nullptr);
    void OnSuccess(const char* path) override;
    void OnError(int code, const char* desc) override;

signals:
    void getFileSuccess(QString filepath);
    void getFileError(int errorCode, QString errorMessage);
};
