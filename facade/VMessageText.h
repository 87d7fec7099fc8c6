#pragma once

#include <QString>

// The conversions between the forms a chat text takes: plain text with face
// codes ("[face:N]"), the display and edit HTML of the chat views, the
// one-line summary of a room, and the editors' HTML back to face codes,
// texts and pictures. Pure text work; texts from peers are escaped before
// they reach rich text.
class VMessageText
{
public:
    static QString getShowMessage(int messageType, const QString& message,
                                  const QString& faceType = QString());
    static QString getEditMessage(int messageType, const QString& message,
                                  const QString& faceType = QString(), bool skipReturn = false);
    static QString getShowChatRoomMessage(int messageType, const QString& message);
    static QString getShowMessageOfHtmlToFace(const QString& message,
                                              const QString& faceType = QString());
    static QString getShowMessageOfHtmlToImage(const QString& message);
    static QString htmlToText(const QString& data);
    static QString highlightKeyword(const QString& text, const QString& keyword);

    static QString textToEditHtml(const QString& text, const QString& faceType, bool skipReturn);
    static QString editTextToHtml(const QString& text, bool skipReturn);
    static QString imageToShowHtml(const QString& path);
    static QString imageTag(const QString& urlText);
    static QString faceImagesToLabel(const QString& text, const QString& pattern);
    static QString fileNameOf(const QString& path);
};
