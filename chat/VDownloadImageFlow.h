#pragma once

#include <QString>

#include "VChatMediaFlow.h"
#include "VChatRecords.h"

// Fetches the picture of a received image message; the message's text
// becomes the snippet that shows the stored file at a fitted size.
class VDownloadImageFlow : public VChatMediaFlow
{
    Q_OBJECT
public:
    explicit VDownloadImageFlow(QObject* parent = nullptr);

    void init(VChatSdk* chatSdk);
    // Nothing for a null message or one whose picture is being fetched.
    void execute(VChatMessageInfo* message);

    // The display snippet of a stored picture of the given size.
    static QString imageSnippet(const QString& filepath, unsigned width, unsigned height);

public slots:
    void onGetImageSuccess(QString filepath, uint64_t msgId, ImageMetaData imageMetaData,
                           VMsgLocator msgLocator);
    void onGetImageError(int errorCode, QString errorMessage);

signals:
    void getImageSuccess();
    void getImageError();

protected:
    bool fetch(VChatRoom* room, const Request& request, QObject* adapter) override;
    VSdkReadCallBack* makeAdapter() override;
    void unanswered(const Request& request, bool timedOut) override;
    void dropped(const Request& request) override;

private:
    // The room's image-fetch count goes down once per request.
    void ended(const Request& request);
};
