#pragma once

#include <QString>
#include <functional>

// The face pictures of chat texts: the image tag of face N, the display form
// of a face element, which carries only the face's number, and the display
// form of a text holding face codes ("[face:N]").
class VFaceText
{
public:
    // faceType "_small" gives the 18-pixel variant, anything else the 25-pixel one.
    static QString tag(const QString& number, const QString& faceType = QString());
    // A number without a picture (outside 0..97, or not a number) gives "[表情]".
    static QString elementToShowHtml(const QString& index);

    // Face codes become tags; the text around them goes through piece.
    static QString withFaces(const QString& text, const QString& faceType,
                             const std::function<QString(const QString&)>& piece);
    static QString textToShowHtml(const QString& text, const QString& faceType = QString());
    static QString plainTextToHtml(const QString& text);
    // The number of a face code "[face:N]", empty for any other token.
    static QString faceNumberOf(const QString& token);
};
