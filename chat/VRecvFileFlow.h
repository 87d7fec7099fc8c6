/*
 * Declares a media flow that downloads message files and answers each with a success or an error
 * signal carrying the message.
 */
#pragma once

#include <QString>

#include "VChatMediaFlow.h"

class VNetworkDBService;
class VTolVaneUser;

// Fetches the file of a received file message into a path the caller chose.
class VRecvFileFlow : public VChatMediaFlow
{
    Q_OBJECT
public:
    explicit VRecvFileFlow(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* service);
    // A null message is ignored without a signal. saveAsPath takes no part in the download; it is
    // handed back with getFileSuccess().
    void execute(VChatMessageInfo* message, QString downloadPath, QString saveAsPath);

public slots:
    void onGetFileSuccess(QString filepath);
    void onGetFileError(int errorCode, QString errorMessage);

signals:
    void getFileSuccess(VChatMessageInfo* msgInfo, QString saveAsPath, QString filepath);
    // The code is the SDK's own, TimeoutCode after a timeout, or -1 when the request failed
    // without an answer.
    void getFileError(int code, QString errorMsg, VChatMessageInfo* msgInfo);

protected:
    bool fetch(VChatRoom* room, const Request& request, QObject* adapter) override;
    VSdkReadCallBack* makeAdapter() override;
    void unanswered(const Request& request, bool timedOut) override;

private:
    VTolVaneUser* m_user = nullptr;
    VNetworkDBService* m_service = nullptr;
};
