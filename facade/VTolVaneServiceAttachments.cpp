/*
 * Moves files, pictures, clipboard content and voice recordings between the chat and the local
 * disk. acceptFile checks the user and the target folder and starts the receive flow;
 * onGetFileSuccess then announces the file and, if another place was chosen, has the copy manager
 * put a copy there. connectAttachments must have run for these answers to arrive. Clipboard
 * pictures and screenshots both go through savePixmapToCache, which writes them to the user's
 * cache. The folders chosen in acceptFile are kept, because isReceivedFileOpenable accepts only
 * files below them or below the file cache. Sound calls go to the audio manager and do nothing
 * without one.
 */
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>

#include "VAudioManager.h"
#include "VChatMessageInfo.h"
#include "VChatRoom.h"
#include "VChatSdk.h"
#include "VCopyFileManager.h"
#include "VDownloadImageFlow.h"
#include "VMessageText.h"
#include "VRecvFileFlow.h"
#include "VSafePath.h"
#include "VTolVaneFlow.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUtility.h"
#include "VUtils.h"
#include "fullScreenWidget.h"

namespace {

// Marks clipboard content the client put there itself.
const char kClipboardMime[] = "application/x-tolvane-clipboard";

// These texts are UTF-8 bytes, so they are read with QString::fromUtf8 where they are reported.
const char kOffline[] = "您当前处于离线状态,请检查网络";
const char kNoFolder[] = "创建本地目录失败";
const char kCannotMove[] = "文件无法移动至目标驱动器或目录";

// Accepts a null message, so the handlers below can report a result even when no message comes
// with it.
QString roomIdOf(VChatMessageInfo* msgInfo)
{
    return msgInfo ? msgInfo->roomId() : QString();
}

QString messageIdOf(VChatMessageInfo* msgInfo)
{
    return msgInfo ? msgInfo->messageId() : QString();
}

// Resolves links and gives an empty text for a folder that does not exist. The closing slash makes
// a prefix test respect whole names: "/c/files/" does not match "/c/files2/x", which "/c/files"
// would.
QString canonicalFolder(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + QLatin1Char('/');
}

}  // namespace

// May be called again: the receive flow and the audio manager use unique connections, and the copy
// manager is connected only while mCopyFileManager is still null. mFlows has to exist before the
// first call.
void VTolVaneService::connectAttachments()
{
    VRecvFileFlow* files = mFlows->getRecvFileFlow();
    connect(files, &VRecvFileFlow::getFileSuccess, this, &VTolVaneService::onGetFileSuccess,
            Qt::UniqueConnection);
    connect(files, &VRecvFileFlow::getFileError, this, &VTolVaneService::onGetFileError,
            Qt::UniqueConnection);
    if (!mCopyFileManager) {
        mCopyFileManager = VCopyFileManager::instance();
        connect(this, &VTolVaneService::beginCopy, mCopyFileManager, &VCopyFileManager::beginCopy);
        connect(mCopyFileManager, &VCopyFileManager::copyFileSuccess, this,
                &VTolVaneService::onCopySuccess);
        connect(mCopyFileManager, &VCopyFileManager::copyFileError, this,
                &VTolVaneService::onCopyError);
    }
    // The audio manager may be absent. A later call, made once it exists, adds this connection.
    if (!mAudioManager)
        return;
    connect(mAudioManager, &VAudioManager::playFinished, this, &VTolVaneService::playSoundFinished,
            Qt::UniqueConnection);
}

// Replaces the system time in the names of screenshots and recordings. With an empty function the
// current time is used.
void VTolVaneService::setAttachmentClock(std::function<QDateTime()> clock)
{
    mAttachmentClock = std::move(clock);
}

// Replaces the audio manager's default input name in startRecordSound, which uses it to decide
// whether there is a recording device.
void VTolVaneService::setAudioInputName(std::function<QString()> name)
{
    mAudioInputName = std::move(name);
}

// 5 March 2024, 14:07:09.042 gives "cln20240305140709042.jpg". The milliseconds keep two pictures
// of the same second apart, and the suffix makes QPixmap::save write JPEG.
QString VTolVaneService::screenshotFileName(const QDateTime& time)
{
    return QStringLiteral("cln") + time.toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
           QStringLiteral(".jpg");
}

// The last path piece of the sender's name; a name that is still no plain
// entry gets a generated one.
QString VTolVaneService::safeReceivedFileName(const QString& name)
{
    QString base = name;
    // The sender may use another system, so both kinds of slash count as separators here:
    // "C:\docs\plan.txt" becomes "plan.txt" on every platform.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    base.remove(QChar(0));
    // A drive prefix without a slash survives the cut above; "C:plan.txt" becomes "plan.txt".
    if (base.size() >= 2 && base.at(1) == QLatin1Char(':') && base.at(0).isLetter())
        base = base.mid(2);
    if (!VSafePath::isSafeName(base))
        base = QStringLiteral("file_") +
               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    return base;
}

// The cache folder of the message's peer, or empty when the peer's id is no
// plain folder name.
QString VTolVaneService::receivedFileFolder(VChatMessageInfo* msgInfo) const
{
    QString folder;
    // msgInfo must not be null here; both callers check it first. The folder is named after the
    // room's peer, then after the sender's peer record, and last after the plain sender id.
    VChatRoom* room = msgInfo->getParent();
    if (VPeerInfo* peer = room ? room->getPeer() : nullptr)
        folder = peer->txUserId();
    if (folder.isEmpty()) {
        // doGetPeerInfo is not const, while this method is.
        auto* self = const_cast<VTolVaneService*>(this);
        if (VPeerInfo* sender = self->doGetPeerInfo(msgInfo->senderId(), VPeerInfo::Common, false))
            folder = sender->txUserId();
    }
    if (folder.isEmpty())
        folder = msgInfo->senderId();
    QString error;
    // The id comes from outside, so it is accepted only as a name inside mFileCacheDir. Callers
    // treat the empty answer as a folder that cannot be created.
    const QString resolved = VSafePath::resolve(mFileCacheDir, folder, &error);
    if (resolved.isEmpty())
        qDebug() << "VTolVaneService::receivedFileFolder" << error;
    return resolved;
}

// Sends two signals: recvFileError names the message that failed, and sendMessageError carries the
// code and the text to show.
void VTolVaneService::reportRecvFileError(VChatMessageInfo* msgInfo, int code, const QString& text)
{
    const QString roomId = roomIdOf(msgInfo);
    const QString messageId = messageIdOf(msgInfo);
    emit recvFileError(roomId, messageId);
    emit sendMessageError(code, text, QString(), roomId, messageId);
}

// Makes the checks for receiving a file and creates its folder without starting a transfer. Each
// refusal is reported, except for a null message, which has no ids to report.
bool VTolVaneService::prepareAcceptFile(VChatMessageInfo* msgInfo)
{
    if (!msgInfo)
        return false;
    if (!mUser || !mUser->isOnline()) {
        reportRecvFileError(msgInfo, 2108, QString::fromUtf8(kOffline));
        return false;
    }
    // A message without a room counts as expired or deleted.
    if (!msgInfo->getParent()) {
        reportRecvFileError(msgInfo, 2109, QStringLiteral("此消息已过期或被删除"));
        return false;
    }
    const QString folder = receivedFileFolder(msgInfo);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        reportRecvFileError(msgInfo, 2109, QString::fromUtf8(kNoFolder));
        return false;
    }
    return true;
}

void VTolVaneService::acceptFile(VChatMessageInfo* msgInfo, QString saveAsPath)
{
    if (!msgInfo)
        return;
    if (!mUser || !mUser->isOnline()) {
        reportRecvFileError(msgInfo, 2108, QString::fromUtf8(kOffline));
        return;
    }
    const QString folder = receivedFileFolder(msgInfo);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        reportRecvFileError(msgInfo, 2110, QString::fromUtf8(kNoFolder));
        return;
    }
    // The message text is the file name the sender gave. It is cleaned first and then made unique
    // in the folder, so a second "plan.txt" does not replace the first.
    const QString name =
        VUtils::getUniqueFileName(folder, safeReceivedFileName(msgInfo->origMessage()));
    // Checked once more, because getUniqueFileName may have changed the name since it was cleaned.
    const QString target = VSafePath::resolve(folder, name);
    if (target.isEmpty()) {
        reportRecvFileError(msgInfo, 2110, QString::fromUtf8(kNoFolder));
        return;
    }
    // Remembers the folder the user picked so that the copy can be opened later. For
    // "/home/u/docs/a.pdf" that is "/home/u/docs/"; a folder that does not exist yet is not
    // recorded.
    if (!saveAsPath.isEmpty()) {
        const QString chosen = canonicalFolder(QFileInfo(saveAsPath).absolutePath());
        if (!chosen.isEmpty())
            mSaveAsFolders.insert(chosen);
    }
    // The flow receives into the cache. saveAsPath only travels along and comes back in
    // onGetFileSuccess.
    mFlows->getRecvFileFlow()->execute(msgInfo, target, saveAsPath);
}

bool VTolVaneService::isReceivedFileOpenable(QString path)
{
    const QFileInfo info(path);
    // The canonical path is judged, so a link inside an accepted folder counts by the file it
    // points to. A missing file has no such path and is refused.
    const QString file = info.canonicalFilePath();
    if (file.isEmpty() || !info.isFile())
        return false;
    QStringList roots = mSaveAsFolders.values();
    roots << canonicalFolder(mFileCacheDir);
    for (const QString& root : roots) {
        // Every path starts with an empty text. Without the first test, a cache folder that does
        // not exist would make every file openable.
        if (!root.isEmpty() && file.startsWith(root))
            return true;
    }
    return false;
}

void VTolVaneService::saveDownloadedSharedMsgInfo(VChatMessageInfo* msg, QString localPath)
{
    if (!msg)
        return;
    msg->setFilePath(localPath);
    VChatRoom* room = msg->getParent();
    // The stored row learns the path too.
    if (msg->recordState() == 0)
        msg->setRecordState(2);
    scheduleRoomSave(room);
    // The chat service keeps the local path with its own copy of the message, in addition to the
    // saved room.
    if (room && mChatSdk)
        mChatSdk->setMsgCustomStr(room->chatRoomType(), room->chatRoomTxUserId(),
                                  msg->getMsgLocator(), localPath);
}

void VTolVaneService::onGetFileSuccess(VChatMessageInfo* msgInfo, QString saveAsPath,
                                       QString filepath)
{
    // The message is reported as received before any copying, since the cached file is complete
    // whatever becomes of the copy.
    emit recvFileSuccess(roomIdOf(msgInfo), messageIdOf(msgInfo));
    // No copy is needed when no other place was chosen or when both paths name the same file.
    if (saveAsPath.isEmpty() ||
        QFileInfo(saveAsPath).absoluteFilePath() == QFileInfo(filepath).absoluteFilePath())
        return;
    // The old file at the place stays until the copy has replaced it.
    if (!VUtils::isDiskSpaceEnough(saveAsPath, quint64(QFileInfo(filepath).size()))) {
        emit sendMessageError(2107, QStringLiteral("目标驱动器或目录剩余空间不足"), QString(),
                              roomIdOf(msgInfo), messageIdOf(msgInfo));
        return;
    }
    // Reaches the copy manager through the connection made in connectAttachments; the result comes
    // back in onCopySuccess or onCopyError.
    emit beginCopy(filepath, saveAsPath, msgInfo);
}

void VTolVaneService::onGetFileError(int code, QString errorMsg, VChatMessageInfo* msgInfo)
{
    emit recvFileError(roomIdOf(msgInfo), messageIdOf(msgInfo));
    // 2032 goes to the general error handler, without room and message ids. Other codes are shown
    // at the message they belong to.
    if (code == 2032)
        onErrorOccurred(code, errorMsg, QString());
    else
        emit sendMessageError(code, VUtils::shownErrorText(code, errorMsg), QString(),
                              roomIdOf(msgInfo), messageIdOf(msgInfo));
}

// The copy stands where the user chose; the message already shows the file.
void VTolVaneService::onCopySuccess(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)
{
    Q_UNUSED(srcPath)
    Q_UNUSED(targetPath)
    Q_UNUSED(msgInfo)
}

void VTolVaneService::onCopyError(QString srcPath, QString targetPath, VChatMessageInfo* msgInfo)
{
    Q_UNUSED(srcPath)
    Q_UNUSED(targetPath)
    emit sendMessageError(2107, QString::fromUtf8(kCannotMove), QString(), roomIdOf(msgInfo),
                          messageIdOf(msgInfo));
}

void VTolVaneService::reloadImageMessage(VChatMessageInfo* msgInfo)
{
    if (!mUser || !mUser->isOnline()) {
        qDebug() << "VTolVaneService::reloadImageMessage"
                 << "离线";
        return;
    }
    // Nothing is loaded while the image state is 1 or when the file is on disk. A message with an
    // empty path passes, because an empty path does not exist.
    if (!msgInfo || msgInfo->imageState() == 1 || QFileInfo::exists(msgInfo->filePath()))
        return;
    mFlows->getDownloadImageFlow()->execute(msgInfo);
}

bool VTolVaneService::saveImage(QString sourceFile, QString destFile)
{
    if (!QFileInfo::exists(sourceFile))
        return false;
    // Saving through QImage converts to the format the target's suffix asks for, so a PNG saved as
    // "a.jpg" becomes a JPEG and an existing target is replaced.
    QImage image(sourceFile);
    if (!image.isNull() && image.save(destFile))
        return true;
    // When the picture cannot be decoded or written in that format, the bytes are copied as they
    // are. QFile::copy does not overwrite, so an existing target gives false.
    return QFile::copy(sourceFile, destFile);
}

void VTolVaneService::downloadImage(int senderType, QUrl url, QString account, QJSValue callbackFun)
{
    const QString own = mUser ? mUser->userAccount() : QString();
    QString error;
    // The target is .tolvane/<own account>/<account> in the home folder. Each name is resolved by
    // itself, so neither can lead out of its parent folder.
    const QString userFolder =
        VSafePath::resolve(QDir::homePath() + QStringLiteral("/.tolvane"), own, &error);
    const QString folder =
        userFolder.isEmpty() ? QString() : VSafePath::resolve(userFolder, account, &error);
    if (folder.isEmpty()) {
        qDebug() << "VTolVaneService::downloadImage" << error;
        // The script still gets an answer when the folder is refused: code 2 and two empty texts.
        if (callbackFun.isCallable())
            callbackFun.call({QJSValue(2), QJSValue(QString()), QJSValue(QString())});
        return;
    }
    VUtility::instance()->downloadImage(callbackFun, url, folder,
                                        VPeerInfo::getDefaultImageName(senderType));
}

// ---- clipboard

QVariant VTolVaneService::getClipboardDataInfo(bool display)
{
    // Tries a picture first, then a list of files, then JSON text. Anything else, ordinary text
    // included, gives an invalid QVariant, and the caller has to fetch the text by other means.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime)
        return QVariant();
    if (mime->hasImage()) {
        const QPixmap pixmap = qvariant_cast<QPixmap>(mime->imageData());
        // Clipboard pixels have no file, so they are saved first; the row then refers to that
        // file.
        const QString path = savePixmapToCache(pixmap);
        if (path.isEmpty())
            return QVariant();
        QVariantMap info{{QStringLiteral("SourceType"), 0}};
        // With display set, the rows are HTML ready to show and the type is 2; otherwise they are
        // plain paths and the type is 3.
        info.insert(QStringLiteral("DataType"), display ? 2 : 3);
        info.insert(QStringLiteral("Rows"),
                    QVariantList{display ? VMessageText::imageToShowHtml(path) : path});
        return info;
    }
    const QString text = mime->text();
    if (text.startsWith(QLatin1String("file:///"))) {
        const QStringList pieces = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            return QVariant();
        QVariantList rows;
        for (const QString& piece : pieces)
            rows << piece;
        int dataType = 3;
        if (display) {
            QVariantList pictures;
            // All or nothing: of three files with a PDF in second place, only one picture is
            // gathered. One is not three, so the rows stay file addresses and the type stays 3.
            for (const QString& piece : pieces) {
                const QString path = QUrl(piece).toLocalFile();
                if (!VUtils::isValidImage(path))
                    break;
                pictures << VMessageText::imageToShowHtml(path);
            }
            if (pictures.size() == pieces.size()) {
                rows = pictures;
                dataType = 2;
            }
        }
        return QVariantMap{{QStringLiteral("DataType"), dataType},
                           {QStringLiteral("SourceType"), 0},
                           {QStringLiteral("Rows"), rows}};
    }
    if (text.isEmpty())
        return QVariant();
    const QJsonObject json = VUtils::toJsonObject(text);
    if (json.isEmpty())
        return QVariant();
    // Only the client's own copies name internal items; text of other
    // programs is outside content whatever it claims.
    const bool own = mime->hasFormat(QLatin1String(kClipboardMime)) &&
                     QString::fromUtf8(mime->data(QLatin1String(kClipboardMime))) == text;
    return QVariantMap{
        {QStringLiteral("DataType"), 3},
        {QStringLiteral("SourceType"), own ? json.value(QLatin1String("SourceType")).toInt() : 0},
        {QStringLiteral("Rows"), json.value(QLatin1String("Rows")).toArray().toVariantList()}};
}

// Stores the text twice, as plain text and under the client's own format. getClipboardDataInfo
// accepts a SourceType only when both are present and equal.
void VTolVaneService::setClipboardDataInfo(QString text)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setData(QLatin1String(kClipboardMime), text.toUtf8());
    // The clipboard takes ownership of mime, so it must not be deleted here.
    clipboard->setMimeData(mime);
}

// Returns nothing, but rebuilds the clipboard from its text, colour, image and addresses. Other
// formats are dropped, the client's own mark among them, so getClipboardDataInfo afterwards
// reports SourceType 0.
void VTolVaneService::getClipboardText()
{
    QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* current = clipboard->mimeData();
    if (!current ||
        !(current->hasText() || current->hasColor() || current->hasImage() || current->hasUrls()))
        return;
    // current belongs to the clipboard and is gone once new data is set, so everything is copied
    // into a new object first.
    auto* mime = new QMimeData;
    if (current->hasText())
        mime->setText(current->text());
    if (current->hasColor())
        mime->setColorData(current->colorData());
    if (current->hasImage())
        mime->setImageData(current->imageData());
    if (current->hasUrls())
        mime->setUrls(current->urls());
    clipboard->setMimeData(mime);
}

QString VTolVaneService::getTextFromClipBoard()
{
    return QApplication::clipboard()->text();
}

bool VTolVaneService::hasTextInClipBoard()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

bool VTolVaneService::hasDataInClipBoard()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    return mime && (mime->hasHtml() || mime->hasImage() || mime->hasText() || mime->hasUrls());
}

void VTolVaneService::saveImageToClipBoard(QString imgPath)
{
    QApplication::clipboard()->setImage(QImage(imgPath));
}

void VTolVaneService::saveTextToClipBoard(QString text)
{
    QApplication::clipboard()->setText(text);
}

// Returns the path of the written file, or an empty text when there is no picture, no user, no
// cache folder or the writing fails. Callers have to test for that.
QString VTolVaneService::savePixmapToCache(QPixmap pixmap)
{
    if (pixmap.isNull() || !mUser)
        return QString();
    const QString cache = mUser->localCachePath();
    if (cache.isEmpty())
        return QString();
    const QString folder = cache + QStringLiteral("/.screenshot/");
    if (!QDir().mkpath(folder)) {
        qDebug() << "创建目录失败:" << folder;
        return QString();
    }
    const QDateTime now = mAttachmentClock ? mAttachmentClock() : QDateTime::currentDateTime();
    const QString path = folder + screenshotFileName(now);
    if (!pixmap.save(path)) {
        qDebug() << "保存剪贴板图片失败";
        return QString();
    }
    return path;
}

// ---- screenshot

fullScreenWidget* VTolVaneService::screenCapture()
{
    // One capture window is made on first use and kept. Once mScreenCaptureEnded is set no new one
    // is made, so the result can be null.
    if (mScreenCapture || mScreenCaptureEnded)
        return mScreenCapture;
    mScreenCapture = new fullScreenWidget;
    // This connection is made by name and checked only at run time; renaming the signal or the
    // slot breaks it without a compile error.
    connect(this, SIGNAL(setPixmap(QPixmap)), mScreenCapture, SLOT(loadBackgroundPixmap(QPixmap)));
    connect(mScreenCapture, &fullScreenWidget::finishPixmap, this,
            &VTolVaneService::onFinishPixmap);
    return mScreenCapture;
}

void VTolVaneService::screenShot()
{
    fullScreenWidget* capture = screenCapture();
    if (!capture)
        return;
    // The screen is grabbed before the capture window is shown, or the window would be in its own
    // picture. The grab then becomes its background through setPixmap.
    const QPixmap grab = capture->grabFullScreen();
    capture->show();
    emit setPixmap(grab);
}

void VTolVaneService::onFinishPixmap(QPixmap shotPixmap)
{
    const QString path = savePixmapToCache(shotPixmap);
    if (path.isEmpty())
        return;
    // The clipboard receives the picture as read back from the saved file, so it and the path in
    // finishPixmap show the same image.
    QApplication::clipboard()->setImage(QImage(path));
    emit finishPixmap(path);
}

// ---- voice

void VTolVaneService::startRecordSound(QString peerCachePath, QJSValue openDeviceFinished)
{
    if (!mAudioManager)
        return;
    const QString device = mAudioInputName ? mAudioInputName() : mAudioManager->defaultInputName();
    // Captures by reference, which holds only because it is called before this method returns.
    auto answer = [&](int code, const QString& text) {
        if (openDeviceFinished.isCallable())
            openDeviceFinished.call({QJSValue(code), QJSValue(text)});
    };
    // The name only tells whether there is a device; it is not passed to startRecord.
    if (device.isEmpty()) {
        answer(-1, QStringLiteral("未发现录音设备或驱动程序未安装"));
        return;
    }
    const QString folder = peerCachePath + QStringLiteral("/sound");
    if (!QDir().mkpath(folder)) {
        answer(2040, QStringLiteral("录音缓存目录创建失败，请检查用户权限"));
        return;
    }
    // The script hears of success before startRecord is called, so code 0 means that device and
    // folder were found, not that sound is already being written.
    answer(0, QStringLiteral("录音设备已开启"));
    const QDateTime now = mAttachmentClock ? mAttachmentClock() : QDateTime::currentDateTime();
    mAudioManager->startRecord(QDir::cleanPath(folder) + QLatin1Char('/') +
                               now.toString(QStringLiteral("yyyyMMddhhmmss")) +
                               QStringLiteral(".raw"));
}

void VTolVaneService::finishRecordSound(QJSValue recordFinished)
{
    if (!mAudioManager)
        return;
    // The callback is handed on, and the audio manager answers it.
    mAudioManager->stopRecord(recordFinished);
}

bool VTolVaneService::isRecording()
{
    return mAudioManager && mAudioManager->isRecording();
}

void VTolVaneService::playSound(QString soundFileName)
{
    if (!mAudioManager)
        return;
    // Stops the current sound first, so that a new one does not play over it.
    mAudioManager->stopPlay();
    mAudioManager->startPlay(soundFileName);
}

void VTolVaneService::stopPlaySound()
{
    if (!mAudioManager)
        return;
    mAudioManager->stopPlay();
}

bool VTolVaneService::isPlaying()
{
    return mAudioManager && mAudioManager->isPlaying();
}
