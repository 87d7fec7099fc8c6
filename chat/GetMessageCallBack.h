#pragma once

#include <QString>

#include "VChatInterfaces.h"
#include "VSdkReadCallBack.h"

// A list read of the SDK (history, last messages, paging back), as signals on
// the GUI thread. The records are copied, unless given up: a page given up on
// another thread is carried to this object's thread and signalled there.
class GetMessageCallBack : public VSdkReadCallBack, public IGetLocalMsgCallBack
{
    Q_OBJECT
public:
    explicit GetMessageCallBack(QObject* parent = nullptr);
    void OnSuccess(const std::vector<LocalMessage>& localMsgs) override;
    void OnSuccess(std::vector<LocalMessage>&& localMsgs) override;
    void OnError(int code, const char* desc) override;

signals:
    void getMessageSuccess(const std::vector<LocalMessage>& localMsgs);
    void getMessageError(int errorCode, QString errorMessage);
};
