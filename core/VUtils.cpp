/*
 * Gathers helpers without state of their own for JSON replies and their date tokens, folder trees,
 * disk space, numbered names, file types, thumbnails and hashes. The larger ones build on the
 * smaller: getFirstRow() goes through isSuccess() to readCode(), getUniqueFileName() collects
 * taken numbers through getFileNameIndexes() and matchNumberedName(), and createThumbImage() runs
 * makeThumbImage(), which may call cropToAspect(). Failure comes back as an empty value, zero or
 * false, in places with a debug line, so callers must test the result. The folder functions treat
 * a link as an entry of its own and do not walk through it below the starting folder.
 */
#include "VUtils.h"

#include <climits>
#include <cmath>

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QUrl>
#include <QUuid>
#include <algorithm>

#include "VDiskSpace.h"
#include "VFileDigest.h"
#include "VFileTypes.h"
#include "VNetworkJson.h"
#include "VSymLink.h"
#include "VSystemError.h"

namespace {
// A date travels as this prefix and the milliseconds since the epoch in decimal: @Date@1000 is one
// second after it.
const QString kDatePrefix = QStringLiteral("@Date@");
// Zero is reserved for no date, so the epoch instant itself also reads back as a null date.
const QString kNullDate = QStringLiteral("@Date@0");

// QFileInfo::exists() follows a link and is false for a dangling one; the second test counts such
// a link as taking the name.
bool existsOrLink(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}
}  // namespace

// ---- JSON, values and dates

QJsonObject VUtils::toJsonObject(const QString& text)
{
    return bytesToJsonObject(text.toUtf8());
}

// Every caller's text may come from the network: parsed with its bounds.
QJsonObject VUtils::bytesToJsonObject(const QByteArray& bytes)
{
    return VNetworkJson::parseObject(bytes);
}

// An empty object gives a null string here, whereas toJsonBytes() writes it as {}.
QString VUtils::toJsonString(const QJsonObject& object)
{
    if (object.isEmpty())
        return QString();
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QByteArray VUtils::toJsonBytes(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Accepts a whole JSON number only: 0 passes, while "0" as text, 0.5 or a missing key fails. On
// failure *code is left as it was; code may be null when only the test matters.
bool VUtils::readCode(const QJsonObject& reply, int* code)
{
    const auto it = reply.constFind(QLatin1String("Code"));
    if (it == reply.constEnd() || !it.value().isDouble())
        return false;
    const double number = it.value().toDouble();
    // The range is tested before the cast, since converting a double that does not fit into an int
    // is undefined.
    if (number != std::floor(number) || number < INT_MIN || number > INT_MAX)
        return false;
    if (code)
        *code = int(number);
    return true;
}

// A reply without a readable Code is not a success.
bool VUtils::isSuccess(const QJsonObject& reply)
{
    int code = -1;
    return readCode(reply, &code) && code == 0;
}

QJsonObject VUtils::getFirstRow(const QJsonObject& reply)
{
    if (!isSuccess(reply))
        return QJsonObject();
    const QJsonValue dataValue = reply.value(QLatin1String("Data"));
    // A reply without a Data object is itself searched for Rows.
    const QJsonObject data = dataValue.isObject() ? dataValue.toObject() : reply;
    // Without a Rows array the whole object is the answer. With one, {"Rows":[{"Id":5},{"Id":6}]}
    // gives {"Id":5}, and an empty array gives an empty object.
    const QJsonValue rows = data.value(QLatin1String("Rows"));
    if (!rows.isArray())
        return data;
    const QJsonArray array = rows.toArray();
    if (array.isEmpty() || !array.first().isObject())
        return QJsonObject();
    return array.first().toObject();
}

QString VUtils::dateTimeToJson(const QDateTime& dateTime)
{
    // A null or invalid date-time is no date, never a made-up instant.
    if (!dateTime.isValid())
        return kNullDate;
    return kDatePrefix + QString::number(dateTime.toMSecsSinceEpoch(), 10);
}

// Reads strictly and returns a null date for anything else: @Date@-1000 is one second before the
// epoch, while @Date@, @Date@- and @Date@12a are refused. The result is in local time.
QDateTime VUtils::jsonToDateTime(const QString& token)
{
    if (!token.startsWith(kDatePrefix, Qt::CaseSensitive) || token == kNullDate)
        return QDateTime();
    const QStringRef number = token.midRef(kDatePrefix.size());
    const int start = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (number.size() <= start)
        return QDateTime();
    // toLongLong() alone would also take a leading plus sign, so the digits are checked one by one
    // first.
    for (int i = start; i < number.size(); ++i) {
        const ushort c = number.at(i).unicode();
        if (c < '0' || c > '9')
            return QDateTime();
    }
    bool ok = false;
    const qint64 ms = number.toLongLong(&ok, 10);
    // Digits alone can still be too many for 64 bits.
    if (!ok)
        return QDateTime();
    const QDateTime result = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    return result.isValid() ? result : QDateTime();
}

bool VUtils::isNullJsonDate(const QString& token)
{
    return token == kNullDate;
}

// A null, malformed or out-of-range token gives an empty text; an empty format means yyyy-MM-dd.
QString VUtils::formatJsonDate(const QString& token, const QString& format)
{
    if (token == kNullDate)
        return QString();
    const QDateTime dt = jsonToDateTime(token);
    if (!dt.isValid())
        return QString();
    return dt.toString(format.isEmpty() ? QStringLiteral("yyyy-MM-dd") : format);
}

bool VUtils::isNullDateTime(const QDateTime& dateTime)
{
    if (dateTime.isNull() || !dateTime.isValid())
        return true;
    // The whole local day counts as no date, whatever the time: the epoch read at UTC+8 is 08:00
    // on that day and is caught as well.
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) ==
           QLatin1String("1970-01-01");
}

QString VUtils::createUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// ---- paths and file facts

QString VUtils::getFileDir(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Only the part after the last dot, without the dot: a.tar.gz gives gz.
QString VUtils::getFileSuffix(const QString& path)
{
    return QFileInfo(path).suffix();
}

QString VUtils::getFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Zero stands for a missing file as well as an empty one.
qint64 VUtils::getFileSize(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() ? fi.size() : 0;
}

bool VUtils::isDir(const QString& path)
{
    return QFileInfo(path).isDir();
}

bool VUtils::isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

QString VUtils::pathToFileUrl(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString url = QUrl::fromLocalFile(path).toString();
    // A bare # would start the fragment and cut the path short when the text is parsed as a URL
    // again.
    url.replace(QLatin1Char('#'), QLatin1String("%23"));
    return url;
}

// Characters outside Latin-1 do not survive this conversion.
QByteArray VUtils::toLatin1Data(const QString& text)
{
    return text.toLatin1();
}

// ---- folders and drives

// The path with links resolved as far as it exists, the rest appended cleanly.
static QString resolvedPath(const QString& path)
{
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString tail;
    // Moves missing entries from the end of head to tail: with only /a on disk, /a/b/c ends as
    // head /a and tail /b/c.
    while (!head.isEmpty() && !QFileInfo::exists(head)) {
        const int slash = head.lastIndexOf(QLatin1Char('/'));
        // Nothing but the root is left to try, so the cleaned absolute path is used as it is.
        if (slash <= 0)
            return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        tail = head.mid(slash) + tail;
        head = head.left(slash);
    }
    // canonicalFilePath() is empty when it cannot resolve the path; head then stands in for it.
    const QString real = QFileInfo(head).canonicalFilePath();
    return QDir::cleanPath((real.isEmpty() ? head : real) + tail);
}

// Merges into a target that already exists and creates one that does not. A subfolder that returns
// false ends the copy at once, and what was copied up to then stays.
bool VUtils::copyFolder(const QString& source, const QString& target, bool overwrite)
{
    const QDir sourceDir(source);
    // QDir reads an empty path as the current folder, so an empty source is turned away here.
    if (source.isEmpty() || !sourceDir.exists())
        return false;
    // A target in the source would be copied into itself without end.
    const QString from = resolvedPath(source);
    // Both sides are resolved, so a link on the way to the target cannot hide that it lies in the
    // source.
    const QString to = resolvedPath(target);
    // The added slash keeps siblings apart: /a/bc is not inside /a/b.
    if (to == from || to.startsWith(from + QLatin1Char('/'))) {
        qDebug() << "VUtils::copyFolder"
                 << "目标目录位于源目录之内" << to;
        return false;
    }
    if (!QDir(target).exists() && !QDir().mkpath(target))
        return false;

    const QFileInfoList entries = sourceDir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::AllDirs | QDir::NoDotAndDotDot,
        QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const QString to = target + QLatin1Char('/') + entry.fileName();
        // Links are copied as links: following one could copy a tree outside the source.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyFolder(entry.absoluteFilePath(), to, overwrite))
                return false;
            continue;
        }
        if (existsOrLink(to)) {
            // Without overwrite an entry already at the target wins, and the copy goes on with the
            // next one.
            if (!overwrite)
                continue;
            // QFile::copy() does not replace an existing file, so the old entry has to go first.
            if (!QFile::remove(to))
                qDebug() << "file: " << entry.absoluteFilePath() << " remove failed";
        }
        const bool copied = entry.isSymLink()
                                ? VSymLink::create(VSymLink::target(entry.filePath()), to)
                                : QFile::copy(entry.absoluteFilePath(), to);
        if (!copied)
            qDebug() << "copy failed file: " << entry.absoluteFilePath() << ",to:" << to;
    }
    return true;
}

// Deletes depth first and carries on after a failure, so as much as possible is gone even when the
// result is false. A folder that does not exist counts as removed.
bool VUtils::removeFolder(const QString& dir)
{
    const QFileInfo self(dir);
    if (self.isSymLink()) {
        // A link to a folder goes, not what it points to.
        if (QFile::remove(dir))
            return true;
        qDebug() << "remove file" << dir << " faild!";
        return false;
    }
    const QDir d(dir);
    // The empty path must stop here: QDir would take it for the current folder, and the loop below
    // would delete its content.
    if (dir.isEmpty() || !d.exists())
        return true;

    bool ok = true;
    QString base = QDir::toNativeSeparators(d.path());
    if (!base.endsWith(QDir::separator()))
        base += QDir::separator();
    // System entries too, so that dangling links, sockets and pipes do not keep the folder.
    const QFileInfoList entries = d.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = base + entry.fileName();
        // A link to a folder takes the other branch and is removed like a file, which leaves its
        // target's content alone.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeFolder(path))
                ok = false;
        } else if (!QFile::remove(path)) {
            qDebug() << "remove file" << path << " faild!";
            ok = false;
        }
    }
    // rmdir() removes only an empty folder, so an entry that stayed behind makes this fail too,
    // and so on up to the top.
    if (!QDir().rmdir(d.absolutePath())) {
        qDebug() << "remove dir" << d.absolutePath() << " faild!";
        ok = false;
    }
    return ok;
}

// Adds up file lengths, not the blocks they take on disk; an empty or missing path gives 0.
qint64 VUtils::getFolderSize(const QString& dir)
{
    const QDir d(dir);
    if (dir.isEmpty() || !d.exists())
        return 0;
    qint64 total = 0;
    // Links are not followed: a link loop would never end, and its target lies elsewhere.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::NoSymLinks))
        total += f.size();
    for (const QFileInfo& sub :
         d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        total += getFolderSize(sub.absoluteFilePath());
    return total;
}

// Looks only at the top level of each drive and stops at the first drive with a match. The listing
// is unsorted, so with several matches on one drive the choice among them is not fixed.
QString VUtils::findFolderOnDrives(const QString& wildcard)
{
    if (wildcard.isEmpty())
        return QString();
    for (const QFileInfo& drive : QDir::drives()) {
        const QFileInfoList found =
            QDir(drive.absoluteFilePath())
                .entryInfoList(QStringList{wildcard}, QDir::Dirs | QDir::NoDotAndDotDot,
                               QDir::Unsorted);
        if (!found.isEmpty())
            return found.first().absoluteFilePath();
    }
    return QString();
}

// Zero also stands for a missing path or a failed query, so it does not prove that the disk is
// full.
quint64 VUtils::getDiskFreeSpace(const QString& path)
{
    quint64 available = 0;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    return VDiskSpace::query(path, &available, nullptr) ? available : 0;
}

quint64 VUtils::getDiskTotalFreeSpace(const QString& path)
{
    quint64 totalFree = 0;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    return VDiskSpace::query(path, nullptr, &totalFree) ? totalFree : 0;
}

// Asks for the file's folder, so the file need not exist yet but its folder must: a missing one
// counts as 0 free bytes, enough only for a request of 0.
bool VUtils::isDiskSpaceEnough(const QString& filePath, quint64 bytes)
{
    return getDiskFreeSpace(getFileDir(filePath)) >= bytes;
}

QString VUtils::getMaxFreeSpaceDrive()
{
    QString best;
    quint64 bestCount = 0;
    for (const QFileInfo& drive : QDir::drives()) {
        const QString root = drive.absoluteFilePath();
        quint64 available = 0;
        if (!VDiskSpace::query(root, &available, nullptr)) {
            qDebug() << "GetDiskFreeSpaceEx failed : " << VDiskSpace::lastError();
            continue;
        }
        // Strictly greater, so the first of two equal drives is kept, and a drive with no free
        // space is never chosen. If none qualifies the result is empty.
        if (available > bestCount) {
            bestCount = available;
            best = root;
        }
    }
    return best;
}

// ---- numbered names

QString VUtils::getUniqueFileName(const QString& dir, const QString& name)
{
    const QDir d(dir);
    // A free name is returned unchanged, as is a name for a folder that does not exist.
    if (name.isEmpty() || dir.isEmpty() || !d.exists() || !existsOrLink(d.filePath(name)))
        return name;

    // The number goes before the last dot: a.tar.gz becomes a.tar (2).gz.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    const auto numbered = [&](int n) {
        return base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + suffix;
    };

    QList<int> numbers;
    // Lower case on both sides, because the listing is lowered too: A (2).TXT also uses up number
    // 2 for a.txt.
    getFileNameIndexes(dir, base.toLower(), suffix.toLower(), numbers);
    std::sort(numbers.begin(), numbers.end());
    // The name exists (perhaps as a folder, a hidden file or in other case), so it is
    // number 1 of the series whatever the listing found.
    if (numbers.isEmpty() || numbers.first() != 0)
        numbers.prepend(0);
    int n = 2;
    // Finds the first gap from 2 on. With a.txt, a (2).txt and a (4).txt present, numbers is 0, 2,
    // 4: the 2 raises n to 3, the 4 ends the loop, and the result is a (3).txt.
    for (int i = 1; i < numbers.size(); ++i) {
        if (numbers.at(i) > n)
            break;
        if (numbers.at(i) == n)
            ++n;
    }
    // Never hand out a name that is taken by an entry the listing does not show.
    while (existsOrLink(d.filePath(numbered(n))))
        ++n;
    return numbered(n);
}

// Adds to numbers without clearing it. Entries are lowered before the compare, so base and suffix
// must arrive in lower case.
void VUtils::getFileNameIndexes(const QString& dir, const QString& base, const QString& suffix,
                                QList<int>& numbers)
{
    const QDir d(dir);
    if (dir.isEmpty() || !d.exists())
        return;
    // Every file is passed on: matchNumberedName does the filtering, and a wildcard
    // would misread names holding [ ] * or ?.
    for (const QString& entry : d.entryList(QDir::Files, QDir::Name))
        matchNumberedName(entry.toLower(), base, suffix, numbers);
}

// The same for folders, with an empty suffix: a dot in a folder name is part of the name, so the
// number stands at the very end.
void VUtils::getFolderNameIndexes(const QString& dir, const QString& base, QList<int>& numbers)
{
    const QDir d(dir);
    if (dir.isEmpty() || !d.exists())
        return;
    for (const QString& entry : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        matchNumberedName(entry.toLower(), base, QString(), numbers);
}

// True says only that the entry begins with base, not that a number was added; the result of the
// match is in numbers.
bool VUtils::matchNumberedName(const QString& entry, const QString& base, const QString& suffix,
                               QList<int>& numbers)
{
    if (!entry.startsWith(base, Qt::CaseSensitive))
        return false;
    const int k = base.size();
    if (entry.size() <= k + 1 || entry.at(k + 1) != QLatin1Char('(')) {
        // The plain name without a number is recorded as 0, once and at the front.
        if (entry.mid(k) == suffix && (numbers.isEmpty() || numbers.first() != 0))
            numbers.prepend(0);
        return true;
    }
    const int close = entry.indexOf(QLatin1Char(')'), k + 2);
    if (close < 0)
        return true;
    if (entry.mid(close + 1) != suffix)
        return true;
    // For a (2).txt with base a, k is 1 and close is 4, so this takes one character from index 3:
    // the 2.
    const QString digits = entry.mid(k + 2, close - k - 2);
    if (digits.isEmpty())
        return true;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    // A number too large for int is dropped, and so is 0, which stands for the plain name.
    if (ok && n > 0 && !numbers.contains(n))
        numbers.append(n);
    return true;
}

// ---- file types and icons

namespace {
// Built at the first call and shared afterwards; the entries carry no dot.
const QStringList& imageSuffixes()
{
    static const QStringList list{"jpg", "gif", "bmp", "png", "jpeg"};
    return list;
}

const QStringList& compressedWords()
{
    static const QStringList list{"rar", "7z",    "zip", "tar", "cab", "uue",  "jar", "iso",
                                  "z",   "7-zip", "ace", "lzh", "arj", "gzip", "bz2"};
    return list;
}
}  // namespace

bool VUtils::isImageFile(const QString& nameOrSuffix)
{
    if (nameOrSuffix.isEmpty())
        return false;
    // Takes a full name or a bare suffix: photo.JPG and jpg both match, since a text without a dot
    // is compared whole.
    const int dot = nameOrSuffix.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? nameOrSuffix : nameOrSuffix.mid(dot + 1);
    return imageSuffixes().contains(suffix, Qt::CaseInsensitive);
}

// Compares without case and treats jpeg as jpg, so a.jpeg and b.JPG agree; two names without a
// suffix agree as well.
bool VUtils::isSameSuffix(const QString& a, const QString& b)
{
    const auto norm = [](const QString& path) {
        const QString s = getFileSuffix(path).toLower();
        return s == QLatin1String("jpeg") ? QStringLiteral("jpg") : s;
    };
    return norm(a) == norm(b);
}

bool VUtils::isScriptSuffix(const QString& suffix)
{
    static const QStringList list{"js", "py", "sh", "bat"};
    return list.contains(suffix, Qt::CaseInsensitive);
}

// A non-empty fileName wins over suffix, and one without a dot is never compressed.
bool VUtils::isCompressedFile(const QString& fileName, const QString& suffix)
{
    QString text = suffix;
    if (!fileName.isEmpty()) {
        const int dot = fileName.indexOf(QLatin1Char('.'));
        if (dot < 0)
            return false;
        // Taken from the first dot, so that a.tar.gz is searched as .tar.gz and found by its tar.
        text = fileName.mid(dot);
    }
    for (const QString& word : compressedWords())
        if (text.contains(word, Qt::CaseSensitive))
            return true;
    return false;
}

// Expects the suffix without its dot. The checks run from fixed names to general ones: the texts
// below, then scripts, libraries and archives, then what the system has registered, and last the
// suffix with a general word. The compare uses lower case, while the returned text shows the
// suffix as given.
QString VUtils::getFileTypeName(const QString& suffix)
{
    const QString s = suffix.toLower();
    const auto is = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (s == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"folder"}))
        return QStringLiteral("文件夹");
    if (is({"exe", "dmg", "out"}))
        return QStringLiteral("应用程序");
    if (is({"ini", "cfg"}))
        return QStringLiteral("配置文件");
    if (is({"xls", "xlsx"}))
        return QStringLiteral("Microsoft Excel 工作表");
    if (is({"doc", "docx"}))
        return QStringLiteral("Microsoft Word 文档");
    if (is({"jpg"}))
        return QStringLiteral("JPEG 图像");
    if (is({"txt"}))
        return QStringLiteral("文本文档");
    if (is({"jnt"}))
        return QStringLiteral("日记本文档");
    if (is({"ppt", "pptx"}))
        return QStringLiteral("Microsoft PowerPoint 幻灯片");
    if (is({"lnk"}))
        return QStringLiteral("快捷方式");
    if (is({"h"}))
        return QStringLiteral("头文件");
    if (is({"c"}))
        return QStringLiteral("C Source");
    if (is({"cpp"}))
        return QStringLiteral("C++ Source");
    if (isScriptSuffix(suffix))
        return suffix + QStringLiteral(" 脚本文件");
    if (is({"dll", "lib", "so"}))
        return QStringLiteral("库文件");
    // The empty file name makes isCompressedFile() look at the suffix.
    if (isCompressedFile(QString(), suffix))
        return suffix + QStringLiteral(" 压缩文件");
    const QString registered = getRegistryTypeName(QLatin1Char('.') + suffix);
    return registered.isEmpty() ? suffix + QStringLiteral(" 文件") : registered;
}

QString VUtils::getRegistryTypeName(const QString& dotSuffix)
{
    return VFileTypes::description(dotSuffix);
}

QStringList VUtils::getShellNewTypes()
{
    QStringList result;
    for (const QString& entry : VFileTypes::newFileSuffixes()) {
        // The entry, dot included, goes in as the file name, so .zip is searched whole and left
        // out.
        if (!entry.startsWith(QLatin1Char('.')) || isCompressedFile(entry, QString()) ||
            entry.contains(QLatin1String("contact")) || entry.contains(QLatin1String("link")))
            continue;
        result << entry;
    }
    return result;
}

QPixmap VUtils::getDefaultFileIcon(int width, int height)
{
    const QPixmap icon = QFileIconProvider().icon(QFileIconProvider::File).pixmap(width, height);
    // QIcon keeps the icon's proportions; the result is always width by height.
    const qreal ratio = icon.devicePixelRatio();
    // Pixmap sizes are in device pixels: 32 by 32 at a ratio of 2 needs 64 by 64.
    const QSize size = QSize(width, height) * ratio;
    if (icon.isNull() || width <= 0 || height <= 0 || icon.size() == size)
        return icon;
    QPixmap out(size);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const QSizeF shown = QSizeF(icon.size()) / ratio;
    // Centred in logical units: an icon 24 wide in a width of 32 starts at 4.
    painter.drawPixmap(QPointF((width - shown.width()) / 2, (height - shown.height()) / 2), icon);
    return out;
}

// ---- images

QString VUtils::getImageFormat(const QString& path)
{
    // Goes by the first bytes of the content, not by the file's suffix. An unreadable or unknown
    // file gives an empty string.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = file.read(64);
    if (file.error() != QFileDevice::NoError)
        return QString();
    const QByteArray hex = head.toHex();
    if (hex.startsWith("89504e47"))
        return QStringLiteral("png");
    if (hex.startsWith("474946"))
        return QStringLiteral("gif");
    if (hex.startsWith("424d"))
        return QStringLiteral("bmp");
    // Two hex digits make one byte, so this is bytes 6 to 9 of the file.
    const QByteArray marker = hex.mid(12, 8);
    if (marker == "4a464946" || marker == "45786966" || hex.startsWith("ffd8"))
        return QStringLiteral("jpg");
    return QString();
}

bool VUtils::isValidImage(const QString& path)
{
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || fi.size() == 0 || !fi.isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.read().isNull())
        return true;
    // A file that Qt cannot decode still counts as an image when its first bytes match a known
    // format.
    return !getImageFormat(path).isEmpty();
}

// Cuts the centre out in the target's proportions and does not scale: 400 by 200 for a 100 by 100
// target gives 200 by 200, starting at x 100.
QImage VUtils::cropToAspect(const QImage& image, int targetWidth, int targetHeight)
{
    if (image.isNull() || targetWidth <= 0 || targetHeight <= 0)
        return image;
    const int w = image.width();
    const int h = image.height();
    if (w == targetWidth && h == targetHeight)
        return image;
    const float rw = float(w) / float(targetWidth);
    const float rh = float(h) / float(targetHeight);
    // The side with the larger ratio has too much and is trimmed. Here rw is 4 and rh is 2 for
    // that example, so the new width is 100 * 2 = 200.
    if (rw > rh) {
        const int newWidth = int(float(targetWidth) * rh);
        const int left = (w - newWidth) / 2;
        return left == 0 ? image : image.copy(left, 0, newWidth, h);
    }
    const int newHeight = int(float(targetHeight) * rw);
    const int top = (h - newHeight) / 2;
    return top == 0 ? image : image.copy(0, top, w, newHeight);
}

// Makes a square picture of at most size pixels a side: 800 by 600 with size 100 is cropped to 600
// by 600 and then scaled to 100 by 100.
bool VUtils::makeThumbImage(const QString& source, const QString& target, int size)
{
    if (source.isEmpty() || target.isEmpty() || size <= 0)
        return false;
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (image.width() != image.height()) {
        image = cropToAspect(image, size, size);
        if (image.isNull())
            return false;
    }
    // Only ever scales down; a 50 by 50 source stays as it is for size 100.
    if (image.width() > size || image.height() > size) {
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
        if (image.isNull())
            return false;
    }
    if (existsOrLink(target) && !QFile::remove(target)) {
        qDebug() << "VUtils::makeThumbImage"
                 << "目标图片已存在，无法覆盖，生成缩略图失败。";
        return false;
    }
    // QImage takes the file format from the target's suffix.
    return image.save(target);
}

QString VUtils::createThumbImage(const QString& source, const QString& thumbDir)
{
    if (source.isEmpty() || thumbDir.isEmpty())
        return QString();
    if (!isImageFile(source))
        return QString();
    QDir().mkpath(thumbDir);
    // baseName() ends at the first dot, so a.b.png is stored as a.jpg; makeThumbImage() replaces a
    // file of that name.
    const QString target =
        QDir(thumbDir).filePath(QFileInfo(source).baseName() + QStringLiteral(".jpg"));
    return makeThumbImage(source, target, 100) ? target : QString();
}

// Shrinks by a whole factor and reports the factors: 1000 by 500 gives 4 and 2, and the width's 4
// applies to both sides, leaving 250 by 125. Both factors are written even when the size already
// fits and stays unchanged.
void VUtils::fitImageSize(unsigned* width, unsigned* height, unsigned* widthFactor,
                          unsigned* heightFactor)
{
    if (!width || !height || !widthFactor || !heightFactor)
        return;
    *widthFactor = *width / 256 + 1;
    *heightFactor = *height / 256 + 1;
    // The + 1 above makes the divided side come out below 256. The height's factor is used only
    // when the width already fits: 200 by 600 becomes 66 by 200.
    if (*width > 255) {
        *width /= *widthFactor;
        *height /= *widthFactor;
    } else if (*height > 255) {
        *width /= *heightFactor;
        *height /= *heightFactor;
    }
}

QString VUtils::getPreviewExt(const QString& fileName)
{
    Q_UNUSED(fileName)
    return QStringLiteral("jpg");
}

// ---- hashes and system texts

QByteArray VUtils::getFileSha1(const QString& path)
{
    // An empty result means no digest; the two debug texts tell a missing path from a failed read.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qDebug() << "VUtils::getFileSha1" << path << " not exits";
        return QByteArray();
    }
    const QByteArray digest = VFileDigest::ofFile(path);
    if (digest.isEmpty())
        qDebug() << "VUtils::getFileSha1" << path << "can not open <readonly>";
    return digest;
}

// Gives 32 lower-case hex digits, also for empty input.
QString VUtils::getMd5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString VUtils::getSystemErrorText(int number)
{
    return VSystemError::text(number);
}

// The host is required, so a bare scheme or a relative address fails, and so does a file URL.
bool VUtils::isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
