// Name ordering by pinyin initials and the text-width helpers of VUtils.

#include "VUtils.h"

namespace {
const QString& punctuation()
{
    // Built once on first use and then shared. Characters not listed, such as '-' and '_', count
    // as ordinary text when names are ordered.
    static const QString chars = QStringLiteral(
        "`~!@#$^&*()=|{}':;,[].<>/?"
        "！￥…（）—【】‘；：”“。，、？");
    return chars;
}

// Looks at the first character only; empty text is not punctuation.
bool isPunctuation(const QString& text)
{
    return !text.isEmpty() && punctuation().contains(text.at(0));
}

bool startsChinese(const QString& text)
{
    return !text.isEmpty() && VUtils::isChineseChar(text.at(0));
}

// Chinese-led: head = initials of the leading Chinese run, tail as it is.
// Otherwise: head = leading non-Chinese run as it is, tail = initials of the rest.
void splitHeadTail(const QString& text, QString& head, QString& tail)
{
    // The first character decides which kind of run makes up the head. Empty text counts as not
    // Chinese and gives an empty head and tail.
    const bool chinese = startsChinese(text);
    int i = 0;
    while (i < text.size() && VUtils::isChineseChar(text.at(i)) == chinese)
        ++i;
    if (chinese) {
        head = VUtils::toPinyinInitials(text.left(i));
        tail = text.mid(i);
    } else {
        head = text.left(i);
        tail = VUtils::toPinyinInitials(text.mid(i));
    }
}

// Reduces a comparison result to -1, 0 or 1, since QString::compare promises only the sign of its
// result.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}
}  // namespace

bool VUtils::isChineseChar(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5;
}

QString VUtils::toPinyinInitials(const QString& text)
{
    bool hasChinese = false;
    for (const QChar c : text)
        if (isChineseChar(c)) {
            hasChinese = true;
            break;
        }
    // Text without Chinese comes back untouched, with its case, spaces and symbols. Once there is
    // one Chinese character, letters become upper case and everything but letters, digits and
    // Chinese is dropped: "a-1" stays "a-1", but the "a-" in front of a Chinese character becomes
    // "A".
    if (!hasChinese)
        return text;

    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            result += c.toUpper();
        else if (u >= '0' && u <= '9')
            result += c;
        else if (isChineseChar(c))
            result += pinyinInitialTable.at(u - 0x4E00);
    }
    return result;
}

// Settles the order by the class of the first character: punctuation, then other text, then
// Chinese. A result of 0 means undecided, and the caller must compare keyA with keyB.
int VUtils::comparePinyinKeys(const QString& a, const QString& b, QString& keyA, QString& keyB)
{
    const QString la = a.toLower();
    const QString lb = b.toLower();
    if (isPunctuation(la)) {
        if (!isPunctuation(lb))
            return -1;
        const int first = sign(QString::compare(la.left(1), lb.left(1), Qt::CaseInsensitive));
        if (first != 0)
            return first;
        const QString restA = la.mid(1);
        const QString restB = lb.mid(1);
        // Both texts are used up, so the keys stay as passed in; compareByPinyin passes empty
        // ones, which compare equal.
        if (restA.isEmpty() && restB.isEmpty())
            return 0;
        if (restA.isEmpty())
            return -1;
        if (restB.isEmpty())
            return 1;
        // Equal leading punctuation is peeled off one character per call, so "((a" against "((b"
        // is decided by "a" and "b".
        return comparePinyinKeys(restA, restB, keyA, keyB);
    }
    if (isPunctuation(lb))
        return 1;

    QString headA, tailA, headB, tailB;
    splitHeadTail(la, headA, tailA);
    splitHeadTail(lb, headB, tailB);
    const bool chineseA = startsChinese(la);
    const bool chineseB = startsChinese(lb);
    if (chineseA && !chineseB)
        return 1;
    if (chineseB && !chineseA)
        return -1;
    // The tails count only when the heads are equal.
    if (QString::compare(headA, headB, Qt::CaseInsensitive) != 0) {
        keyA = headA;
        keyB = headB;
    } else {
        keyA = tailA;
        keyB = tailB;
    }
    return 0;
}

int VUtils::compareByPinyin(const QString& a, const QString& b)
{
    QString keyA, keyB;
    const int first = comparePinyinKeys(a, b, keyA, keyB);
    if (first != 0)
        return first;
    return sign(QString::compare(keyA, keyB, Qt::CaseInsensitive));
}

int VUtils::getLocal8BitLength(const QString& text)
{
    return text.toLocal8Bit().size();
}

// Drops characters from the end until the width fits. With limit 3, "ab中" has width 4, loses the
// Chinese character and gives "ab" with width 2.
QString VUtils::truncateText(const QString& text, int limit)
{
    // Width: characters, each Chinese character counting twice.
    int width = 0;
    for (const QChar c : text)
        width += isChineseChar(c) ? 2 : 1;
    int length = text.size();
    while (length > 0 && width > limit) {
        --length;
        width -= isChineseChar(text.at(length)) ? 2 : 1;
    }
    // Reached with no characters left only when limit is negative.
    if (width > limit)
        return QString();
    // Never cut a surrogate pair in two.
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}
