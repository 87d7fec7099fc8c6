/*
 * Converts message texts between their stored, shown, edited and sent forms, choosing by message
 * type: 1 and 4 are texts, 2 voice, 3 a picture, 5 a file, 7 a notice and 8 a shared card. Showing
 * and editing turn stored text into HTML, with faces handled by VFaceText and pictures measured
 * from disk. Sending goes back from HTML to face marks, plain text and a list of rows. The
 * functions keep no state between calls.
 */
#include "VMessageText.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegExp>
#include <QUrl>

#include "VFaceText.h"
#include "VUtils.h"

QString VMessageText::getShowMessage(int messageType, const QString& message,
                                     const QString& faceType)
{
    switch (messageType) {
        case 1:
            return VFaceText::textToShowHtml(message, faceType);
        case 3:
            return imageToShowHtml(message);
        case 4:
            // Type 4 ignores the caller's faceType and passes an empty one.
            return VFaceText::textToShowHtml(message, QString());
        case 5:
            // The message is a path; only its last component is shown.
            return fileNameOf(message).toHtmlEscaped();
        case 2:
        case 8:
            // A voice path and a card's JSON are read by their views, not drawn.
            return message;
        default:
            // Notices and any other type a peer posts are its text, escaped.
            return editTextToHtml(message, false);
    }
}

QString VMessageText::getEditMessage(int messageType, const QString& message,
                                     const QString& faceType, bool skipReturn)
{
    // Only the text types are turned into HTML; other types go back to the caller unchanged.
    if (messageType == 1 || messageType == 4)
        return textToEditHtml(message, faceType, skipReturn);
    return message;
}

// Gives the short text for a room's entry in the list: voice, pictures and files become a fixed
// label whatever the message holds.
QString VMessageText::getShowChatRoomMessage(int messageType, const QString& message)
{
    switch (messageType) {
        case 1:
        case 4:
            // Matches only classic face pictures written at 25 by 25, whatever their number; each
            // becomes one fixed label.
            return faceImagesToLabel(
                message, QStringLiteral("<img width=\"25\" height=\"25\" "
                                        "src=\"qrc:/resources/faces/classic/\\d+.png\">"));
        case 2:
            return QStringLiteral("[语音消息]");
        case 3:
            return QStringLiteral("[图片]");
        case 5:
            return QStringLiteral("[文件]");
        case 8: {
            // A missing Data or Title reads as empty, which leaves the label alone.
            const QJsonObject data =
                VUtils::toJsonObject(message).value(QLatin1String("Data")).toObject();
            // The title is the sender's text.
            return QStringLiteral("[分享]") +
                   data.value(QLatin1String("Title")).toString().toHtmlEscaped();
        }
        case 7:
            // Notices are rich text the client built, their outside names escaped.
            return message;
        default:
            // Texts shown as stored come from peers.
            return message.toHtmlEscaped();
    }
}

// Turns face pictures back into marks: "a", the picture of face 12, then "b" gives "a[face:12]b".
// Only pictures of the size that belongs to faceType match; others stay as they are.
QString VMessageText::getShowMessageOfHtmlToFace(const QString& message, const QString& faceType)
{
    const QString prefix = QStringLiteral("<img src=\"qrc:/resources/faces/classic/");
    const QString suffix = faceType == QLatin1String("_small")
                               ? QStringLiteral("_small.png\" width=\"18\" height=\"18\" />")
                               : QStringLiteral(".png\" width=\"25\" height=\"25\" />");
    QRegExp pattern(prefix + QStringLiteral("\\d+") + suffix);
    QString out;
    int from = 0;
    int at = 0;
    while ((at = pattern.indexIn(message, from)) >= 0) {
        out += message.mid(from, at - from);
        const QString match = pattern.cap(0);
        // The number is what remains between prefix and suffix. Cutting by length works because
        // the one wildcard in the suffix, its dot, matches exactly one character.
        out += QStringLiteral("[face:%1]")
                   .arg(match.mid(prefix.size(), match.size() - prefix.size() - suffix.size()));
        from = at + match.size();
    }
    return out + message.mid(from);
}

// Splits edited HTML into rows to send in order, texts as type 1 and pictures as type 3. "a", a
// local picture and "b" give three rows and a Count of 3; with a web picture only the two texts
// remain. Text rows may be empty, as when the message starts with a picture.
QString VMessageText::getShowMessageOfHtmlToImage(const QString& message)
{
    const QStringList parts = message.split(QRegExp(QStringLiteral("<img src=\"")));
    QJsonArray rows;
    rows.append(QJsonObject{{"MessageType", 1}, {"Message", parts.first()}});
    for (int i = 1; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // A picture tag that is never closed has no text after it, so its text row is empty.
        const int end = part.indexOf(QLatin1String("/>"));
        const QString rest = end < 0 ? QString() : part.mid(end + 2);
        // Only a picture on this machine is sent; the text after any picture is kept.
        const QUrl url(part.left(part.indexOf(QLatin1Char('"'))));
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            rows.append(QJsonObject{{"MessageType", 3}, {"Message", url.toLocalFile()}});
        rows.append(QJsonObject{{"MessageType", 1}, {"Message", rest}});
    }
    return VUtils::toJsonString(QJsonObject{{"Rows", rows}, {"Count", rows.size()}});
}

QString VMessageText::htmlToText(const QString& data)
{
    QString text = data;
    // Break tags are replaced before entities are decoded, so a break tag the user typed, stored
    // escaped, comes out as its own text and not as a new line.
    text.replace(QLatin1String("<br />"), QLatin1String("\n"));
    text.replace(QLatin1String("<br>"), QLatin1String("\n"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // Last, so that every entity is decoded once ("&amp;lt;" stays "&lt;").
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Searches the raw text and escapes the pieces afterwards, so a keyword such as "amp" cannot match
// inside an entity. The search is case-sensitive and matches do not overlap: "aa" in "aaa" marks
// the first two letters.
QString VMessageText::highlightKeyword(const QString& text, const QString& keyword)
{
    // An empty keyword would match everywhere without advancing, and the loop below would not end.
    if (keyword.isEmpty())
        return text.toHtmlEscaped();
    QString out;
    int from = 0;
    int at = 0;
    while ((at = text.indexOf(keyword, from)) >= 0) {
        out += text.mid(from, at - from).toHtmlEscaped();
        out += QStringLiteral("<font color=\"red\">") + keyword.toHtmlEscaped() +
               QStringLiteral("</font>");
        from = at + keyword.size();
    }
    return out + text.mid(from).toHtmlEscaped();
}

QString VMessageText::textToEditHtml(const QString& text, const QString& faceType, bool skipReturn)
{
    return VFaceText::withFaces(text, faceType, [skipReturn](const QString& piece) {
        return editTextToHtml(piece, skipReturn);
    });
}

QString VMessageText::editTextToHtml(const QString& text, bool skipReturn)
{
    // Escaping comes first; done after the replacement it would escape the break tags too.
    QString html = text.toHtmlEscaped();
    if (!skipReturn) {
        // Each character is replaced by itself, so a carriage return followed by a line feed gives
        // two breaks.
        for (const QChar c : {QChar(0x2028), QChar(0x2029), QChar('\n'), QChar('\r')})
            html.replace(c, QLatin1String("<br>"));
    }
    return html;
}

QString VMessageText::imageToShowHtml(const QString& path)
{
    return QStringLiteral("<html><body>%1</body></html>")
        .arg(imageTag(VUtils::pathToFileUrl(path)));
}

QString VMessageText::imageTag(const QString& urlText)
{
    // The picture is loaded only to be measured; the tag keeps the URL as given. For loading,
    // "qrc:/a.png" loses its first three characters and becomes the resource path ":/a.png".
    const QUrl url(urlText);
    QString file;
    if (url.isLocalFile())
        file = url.toLocalFile();
    else if (urlText.startsWith(QLatin1String("qrc")))
        file = urlText.mid(3);
    else
        file = urlText;
    const QString format = VUtils::getImageFormat(file);
    QImage image;
    // An unknown format is not even loaded; like a failed load it ends in a fixed placeholder
    // picture.
    if (format.isEmpty() || !image.load(file, format.toLatin1().constData())) {
        qDebug() << "加载图片出错";
        return QStringLiteral("<img src=\"qrc:/resources/images/dud.png\">");
    }
    unsigned w = unsigned(image.width());
    unsigned h = unsigned(image.height());
    unsigned wf = 1;
    unsigned hf = 1;
    // All four values are passed by address, so the tag below gets what this call leaves in them,
    // not necessarily the picture's own size.
    VUtils::fitImageSize(&w, &h, &wf, &hf);
    return QStringLiteral(
               "<img src = \"%1\" width = \"%2\" height = \"%3\" widthScale = \"%4\" "
               "heightScale = \"%5\">")
        .arg(urlText.toHtmlEscaped())
        .arg(w)
        .arg(h)
        .arg(wf)
        .arg(hf);
}

QString VMessageText::faceImagesToLabel(const QString& text, const QString& pattern)
{
    QString out = text;
    out.replace(QRegExp(pattern), QStringLiteral("[表情]"));
    return out;
}

QString VMessageText::fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}
