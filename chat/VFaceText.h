#pragma once

#include <QString>

// The face pictures of chat texts: the image tag of face N and the display
// form of a face element, which carries only the face's number.
class VFaceText
{
public:
    // faceType "_small" gives the 18-pixel variant, anything else the 25-pixel one.
    static QString tag(const QString& number, const QString& faceType = QString());
    // A number without a picture (outside 0..97, or not a number) gives "[表情]".
    static QString elementToShowHtml(const QString& index);
};
