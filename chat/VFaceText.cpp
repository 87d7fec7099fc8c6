#include "VFaceText.h"

namespace {

const char* const kFaceFolder = "qrc:/resources/faces/classic/";
const int kFaceCount = 98;

}  // namespace

QString VFaceText::tag(const QString& number, const QString& faceType)
{
    if (faceType == QLatin1String("_small"))
        return QStringLiteral("<img width=\"18\" height=\"18\" src=\"%1%2_small.png\">")
            .arg(QLatin1String(kFaceFolder), number);
    return QStringLiteral("<img width=\"25\" height=\"25\" src=\"%1%2.png\">")
        .arg(QLatin1String(kFaceFolder), number);
}

QString VFaceText::elementToShowHtml(const QString& index)
{
    bool ok = false;
    const int number = index.trimmed().toInt(&ok);
    if (!ok || number < 0 || number >= kFaceCount)
        return QStringLiteral("[表情]");
    return tag(QString::number(number));
}
