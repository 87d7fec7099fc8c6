#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Stateless helpers called from every part of the client. Bad input gives a
// neutral result (empty object or text, false, 0, a null date-time); nothing throws.
namespace VUtils {

// ---- ordered lists

// Where object belongs in list (kept sorted by compare): an insertion index when
// it is not in the list, the target index of a move when it is. compare(a, b) < 0
// means a sorts before b. Among equals the placed object comes first.
template <typename T, typename Compare>
int getSortedInsertIndex(const QList<T*>& list, const T* object, Compare compare)
{
    bool found = false;
    const int count = list.count();
    for (int i = 0; i < count; ++i) {
        if (list.at(i) == object) {
            found = true;
            continue;
        }
        if (compare(list.at(i), const_cast<T*>(object)) >= 0)
            return found ? i - 1 : i;
    }
    return found ? count - 1 : count;
}

// Binary search in a list kept in compare's order: the index of an element that
// compares equal, else the insertion index (lower bound). compare(list[mid], object)
// > 0 continues in the lower half.
template <typename T, typename Compare>
int binarySearchIndex(const QList<T*>& list, const T* object, Compare compare)
{
    int low = 0;
    int high = list.count() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int result = compare(list.at(mid), const_cast<T*>(object));
        if (result == 0)
            return mid;
        if (result > 0)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return low;
}

// ---- JSON, values and dates

QJsonObject toJsonObject(const QString& text);
QJsonObject bytesToJsonObject(const QByteArray& bytes);
QString toJsonString(const QJsonObject& object);  // empty text for an empty object
QByteArray toJsonBytes(const QJsonObject& object);
// True when "Code" is present and a whole JSON number in int range; the number
// goes to code (when not null).
bool readCode(const QJsonObject& reply, int* code);
// True only when "Code" is present and is the number 0.
bool isSuccess(const QJsonObject& reply);
QJsonObject getFirstRow(const QJsonObject& reply);

// "@Date@<ms since epoch>"; "@Date@0" is no date.
QString dateTimeToJson(const QDateTime& dateTime);
QDateTime jsonToDateTime(const QString& token);
bool isNullJsonDate(const QString& token);
QString formatJsonDate(const QString& token, const QString& format = QString());
bool isNullDateTime(const QDateTime& dateTime);
QString createUuid();

// ---- paths and file facts

QString getFileDir(const QString& path);
QString getFileSuffix(const QString& path);
QString getFileName(const QString& path);
qint64 getFileSize(const QString& path);
bool isDir(const QString& path);
bool isFile(const QString& path);
QString pathToFileUrl(const QString& path);
QByteArray toLatin1Data(const QString& text);

// ---- folders and drives

bool copyFolder(const QString& source, const QString& target, bool overwrite);
bool removeFolder(const QString& dir);
qint64 getFolderSize(const QString& dir);
QString findFolderOnDrives(const QString& wildcard);
quint64 getDiskFreeSpace(const QString& path);
quint64 getDiskTotalFreeSpace(const QString& path);
bool isDiskSpaceEnough(const QString& filePath, quint64 bytes);
QString getMaxFreeSpaceDrive();

// ---- numbered names

QString getUniqueFileName(const QString& dir, const QString& name);
void getFileNameIndexes(const QString& dir, const QString& base, const QString& suffix,
                        QList<int>& numbers);
void getFolderNameIndexes(const QString& dir, const QString& base, QList<int>& numbers);
bool matchNumberedName(const QString& entry, const QString& base, const QString& suffix,
                       QList<int>& numbers);

// ---- file types and icons

bool isImageFile(const QString& nameOrSuffix);
bool isSameSuffix(const QString& a, const QString& b);
bool isScriptSuffix(const QString& suffix);
bool isCompressedFile(const QString& fileName, const QString& suffix);
QString getFileTypeName(const QString& suffix);
QString getRegistryTypeName(const QString& dotSuffix);
QStringList getShellNewTypes();
QPixmap getDefaultFileIcon(int width, int height);

// ---- images

QString getImageFormat(const QString& path);
bool isValidImage(const QString& path);
QImage cropToAspect(const QImage& image, int targetWidth, int targetHeight);
bool makeThumbImage(const QString& source, const QString& target, int size);
QString createThumbImage(const QString& source, const QString& thumbDir);
void fitImageSize(unsigned* width, unsigned* height, unsigned* widthFactor, unsigned* heightFactor);
QString getPreviewExt(const QString& fileName);

// ---- hashes and system texts

QByteArray getFileSha1(const QString& path);  // 40 lower-case hex digits, empty on failure
QString getMd5(const QByteArray& bytes);
QString getSystemErrorText(int number);

// ---- text compare, pinyin initials, text width

// One letter per code point U+4E00..U+9FA5.
extern const QString pinyinInitialTable;
bool isChineseChar(QChar c);
int compareByPinyin(const QString& a, const QString& b);
int comparePinyinKeys(const QString& a, const QString& b, QString& keyA, QString& keyB);
QString toPinyinInitials(const QString& text);
int getLocal8BitLength(const QString& text);
QString truncateText(const QString& text, int limit);

// ---- instant-messaging SDK error texts

QString getTXErrorText(const int& code);
QList<int> txErrorCodes();  // every code with a text of its own, ascending
// The text shown for a failure: above 6000 the code is the SDK's or its
// gateway's, whose own texts are for the log; the table's text then.
QString shownErrorText(int code, const QString& text);
// An address the program may open or fetch: valid, with a host, http or https.
bool isWebUrl(const QUrl& url);

}  // namespace VUtils
