/*
 * Turns download requests from script functions or object slots into tasks, sends each URL through
 * a request manager, and writes the finished body to disk before reporting a result code, a path
 * and a name. Both kinds of request end in enqueue, which adds the task and issues the get
 * together. The finish slots take the oldest task, so replies must finish in the order the
 * requests were made. Images get their suffix from the body, while plain files keep the name
 * given.
 */
#include "VDownloadImage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QRegularExpression>

#include "VHttpLimits.h"
#include "VHttpRequestManager.h"
#include "VNetworkAccessManagerFactory.h"
#include "VSafePath.h"

VDownloadImage::VDownloadImage(QObject* parent) : QObject(parent)
{
    // Lets the result code be queued as a slot argument when the caller lives in another thread.
    qRegisterMetaType<VDownloadImage::ErrorType>("VDownloadImage::ErrorType");
    // A manager of its own, made as the engine's are (shared cookie jar,
    // agent): it lives as long as the downloader, which the engine's,
    // released before the application object, does not.
    VNetworkAccessManagerFactory pictures;
    pictures.setBodyLimit(VHttpLimits::PictureBody);
    m_requests = new VHttpRequestManager(pictures.create(this), this);
}

VDownloadImage::~VDownloadImage()
{
    // Requests in flight end on the manager still alive.
    delete m_requests;
}

int VDownloadImage::pendingCount() const
{
    return m_tasks.size();
}

// Only the leading bytes count, not the URL or a content type: a body starting with GIF89a gives
// "gif", one starting with <html> gives an empty string.
QString VDownloadImage::detectImageSuffix(const QByteArray& body)
{
    if (body.isEmpty())
        return QString();
    if (body.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (body.startsWith("GIF"))
        return QStringLiteral("gif");
    if (body.startsWith("BM"))
        return QStringLiteral("bmp");
    // A body that is no picture (a text, a page) is never saved as one.
    if (body.startsWith("\xff\xd8\xff"))
        return QStringLiteral("jpg");
    return QString();
}

bool VDownloadImage::accepts(const QUrl& url) const
{
    // Only the web: a peer's or server's address never reads local files.
    const QString scheme = url.scheme().toLower();
    return !url.toString().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The task is stored before the get, so a finish raised during that call already finds it. The
// slots are named by text, so renaming either one, or changing its parameter, must be matched
// here; the compiler does not check it.
void VDownloadImage::enqueue(const PendingDownload& task, const QUrl& url, bool image)
{
    m_tasks.append(task);
    m_requests->get(this,
                    image ? QByteArray("downloadFinished(QNetworkReply*)")
                          : QByteArray("downloadFileFinished(QNetworkReply*)"),
                    url);
}

void VDownloadImage::getImage(QJSValue callbackFun, QUrl url, QString savePath, QString saveName)
{
    enqueueScript(callbackFun, url, savePath, saveName, true);
}

void VDownloadImage::getFile(QJSValue callbackFun, QUrl url, QString savePath, QString saveName)
{
    enqueueScript(callbackFun, url, savePath, saveName, false);
}

void VDownloadImage::enqueueScript(const QJSValue& callback, const QUrl& url,
                                   const QString& savePath, const QString& saveName, bool image)
{
    // A value that is not a function, or a refused URL, ends here without a report, and the task
    // list stays as it was.
    if (!callback.isCallable() || !accepts(url))
        return;
    enqueue({PendingDownload::Script, callback, nullptr, QByteArray(), savePath, saveName}, url,
            image);
}

// Takes the first identifier in the text, so a plain name and the SLOT() form both work:
// "1onDone(int)" gives "onDone". Text without a letter or underscore, such as "123", gives an
// empty name.
static QByteArray bareSlotName(const QByteArray& slotName)
{
    static const QRegularExpression identifier(QStringLiteral("[_A-Za-z][_A-Za-z0-9]*"));
    const QRegularExpressionMatch match = identifier.match(QString::fromLatin1(slotName));
    return match.hasMatch() ? match.captured(0).toLatin1() : QByteArray();
}

void VDownloadImage::getImage(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                              QString saveName)
{
    enqueueCaller(caller, slotName, url, savePath, saveName, true);
}

void VDownloadImage::getFile(QObject* caller, QByteArray slotName, QUrl url, QString savePath,
                             QString saveName)
{
    enqueueCaller(caller, slotName, url, savePath, saveName, false);
}

void VDownloadImage::enqueueCaller(QObject* caller, const QByteArray& slotName, const QUrl& url,
                                   const QString& savePath, const QString& saveName, bool image)
{
    // These cases return silently; a slot text that holds no identifier is logged below.
    if (!caller || slotName.isEmpty() || !accepts(url))
        return;
    const QByteArray name = bareSlotName(slotName);
    if (name.isEmpty()) {
        qDebug() << "DownloadImage:" << slotName << "不是槽函数";
        return;
    }
    enqueue({PendingDownload::Caller, QJSValue(), caller, name, savePath, saveName}, url, image);
}

void VDownloadImage::abortAll()
{
    // Cleared before the abort, so a finish slot that runs because of it finds no task and
    // returns. The requesters are not told.
    m_tasks.clear();
    m_requests->abortAll();
}

// A script function is called directly with the code as a number. A slot is found by name at run
// time and must accept an ErrorType and two QStrings; if the caller has been deleted or no such
// slot exists, only a log line is left.
void VDownloadImage::report(const PendingDownload& task, ErrorType result, const QString& path,
                            const QString& name, const char* where)
{
    if (task.kind == PendingDownload::Script) {
        QJSValue callback = task.callback;
        callback.call(QJSValueList{QJSValue(int(result)), QJSValue(path), QJSValue(name)});
        return;
    }
    const bool called =
        task.caller && QMetaObject::invokeMethod(task.caller, task.slotName.constData(),
                                                 Qt::AutoConnection,
                                                 Q_ARG(VDownloadImage::ErrorType, result),
                                                 Q_ARG(QString, path), Q_ARG(QString, name));
    if (!called)
        qDebug() << where << "DownloadImage:调用槽" << task.slotName << "出错";
}

void VDownloadImage::downloadFinished(QNetworkReply* replys)
{
    if (m_tasks.isEmpty())
        return;
    // Removed before the report, so a requester that starts another download from its callback
    // adds to a list that no longer holds this task.
    const PendingDownload task = m_tasks.takeFirst();
    QString suffix = QStringLiteral(".");
    ErrorType result = NoError;
    QString error;
    // The real suffix is known only once the body is read, so the name is checked with ".x" in its
    // place. The result serves only as a yes or no; the path written is put together below.
    const QString file = VSafePath::resolve(task.savePath, task.saveName + QStringLiteral(".x"),
                                            &error);
    // A null reply counts as a failed download and is logged with code -1.
    if (!replys || replys->error() != QNetworkReply::NoError) {
        qDebug() << "VDownloadImage::downloadFinished" << "图片下载失败"
                 << (replys ? int(replys->error()) : -1)
                 << (replys ? replys->errorString() : QString());
        result = DownloadError;
    } else if (file.isEmpty()) {
        // A name that would leave the folder is never written.
        qDebug() << "VDownloadImage::downloadFinished" << "图片保存失败" << error;
        result = SaveError;
    } else {
        // A folder that cannot be made shows up as a failed open further down.
        QDir().mkpath(task.savePath);
        const QByteArray body = replys->readAll();
        const QString base = task.savePath + QLatin1Char('/') + task.saveName;
        suffix += detectImageSuffix(body);
        // Still a bare dot means no signature matched, so nothing is written.
        if (suffix == QLatin1String(".")) {
            qDebug() << "VDownloadImage::downloadFinished" << "DownloadImage:未知的图片格式"
                     << body.left(64) << base;
            result = NotSupportFormat;
        } else {
            // An existing file of the same name is overwritten: saveName "cat" with a PNG body
            // writes "cat.png".
            QFile out(base + suffix);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.write(body);
                out.close();
            } else {
                qDebug() << "VDownloadImage::downloadFinished" << "图片保存失败"
                         << out.errorString() << out.fileName();
                result = SaveError;
            }
        }
    }
    // The path reported here is the folder, and the name carries the suffix. After a failure
    // before detection, or an unknown format, "cat" is reported as "cat.".
    report(task, result, task.savePath, task.saveName + suffix, "VDownloadImage::downloadFinished");
}

void VDownloadImage::downloadFileFinished(QNetworkReply* replys)
{
    if (m_tasks.isEmpty())
        return;
    const PendingDownload task = m_tasks.takeFirst();
    // Stays empty when the download fails or the name is refused. Unlike the image case, the path
    // reported is that of the file itself, and it is also set when opening the file fails.
    QString savedPath;
    ErrorType result = NoError;
    if (!replys || replys->error() != QNetworkReply::NoError) {
        qDebug() << "VDownloadImage::downloadFileFinished" << "文件下载失败"
                 << (replys ? int(replys->error()) : -1)
                 << (replys ? replys->errorString() : QString());
        result = DownloadError;
    } else {
        QString error;
        const QString file = VSafePath::resolve(task.savePath, task.saveName, &error);
        if (file.isEmpty()) {
            qDebug() << "VDownloadImage::downloadFileFinished" << "文件保存失败" << error;
            result = SaveError;
        } else {
            QDir().mkpath(task.savePath);
            savedPath = task.savePath + QLatin1Char('/') + task.saveName;
            QFile out(savedPath);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.write(replys->readAll());
                out.close();
            } else {
                qDebug() << "VDownloadImage::downloadFileFinished" << "文件保存失败"
                         << out.errorString() << savedPath;
                result = SaveError;
            }
        }
    }
    report(task, result, savedPath, task.saveName, "VDownloadImage::downloadFileFinished");
}
