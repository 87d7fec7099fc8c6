#include "VFaceText.h"

#include <QRegExp>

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

QString VFaceText::withFaces(const QString& text, const QString& faceType,
                             const std::function<QString(const QString&)>& piece)
{
    static const QRegExp token(QStringLiteral("\\[[^\\[\\]]+\\]"));
    QString out;
    int from = 0;
    int at = 0;
    while ((at = token.indexIn(text, from)) >= 0) {
        out += piece(text.mid(from, at - from));
        const QString match = token.cap(0);
        const QString number = faceNumberOf(match);
        out += number.isEmpty() ? piece(match) : tag(number, faceType);
        from = at + match.size();
    }
    return out + piece(text.mid(from));
}

QString VFaceText::textToShowHtml(const QString& text, const QString& faceType)
{
    return withFaces(text, faceType, &VFaceText::plainTextToHtml);
}

QString VFaceText::plainTextToHtml(const QString& text)
{
    QString html = text;
    for (const QChar c : {QChar(0x2028), QChar('\n'), QChar('\r')})
        html.replace(c, QChar(0x2029));
    html = html.toHtmlEscaped();
    html.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    return html;
}

QString VFaceText::faceNumberOf(const QString& token)
{
    const QString inner = token.mid(1, token.size() - 2);
    if (!inner.startsWith(QLatin1String("face:")))
        return QString();
    bool ok = false;
    const int number = inner.mid(5).toInt(&ok);
    return ok ? QString::number(number) : QString();
}
