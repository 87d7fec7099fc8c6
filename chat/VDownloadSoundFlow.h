#pragma once

#include <QString>

#include "VChatMediaFlow.h"

// Fetches the recording of a received voice message; the message's text
// becomes the stored path, "|" and the duration in seconds.
class VDownloadSoundFlow : public VChatMediaFlow
{
    Q_OBJECT
public:
    explicit VDownloadSoundFlow(QObject* parent = nullptr);

    void init(VChatSdk* chatSdk);
    void execute(VChatMessageInfo* message);

public slots:
    void onGetSoundSuccess(QString filepath, uint duration);
    void onGetSoundError(int errorCode, QString errorMessage);

signals:
    void getSoundSuccess();
    void getSoundError();

protected:
    bool fetch(VChatRoom* room, const Request& request, QObject* adapter) override;
    VSdkReadCallBack* makeAdapter() override;
    void unanswered(const Request& request, bool timedOut) override;
};
