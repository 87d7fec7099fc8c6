/*
 * Keeps the data of one peer and a local copy of its face image. fillInfo copies a JSON row
 * through the setters; setFaceImage completes the address, derives the thumbnail address and
 * starts a download when no cached copy exists or the saved address differs. The thumbnail comes
 * first and the full-size image after it, with getFaceImageFinished driving the retries and
 * writing the paths to a per-peer settings file that faceImageCache reads back. That file is
 * chosen from login account and account together, so set the login account before the account, or
 * call initSettings afterwards.
 */
#include "VPeerInfo.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include "VEntityHost.h"
#include "VSafePath.h"
#include "VServiceUrl.h"
#include "VUtility.h"
#include "VUtils.h"

namespace {
// Shared by all peers of the process; a timer that is already running keeps the wait it was
// started with.
int g_thumbRetryDelayMs = 300;
int g_faceRetryDelayMs = 1000;

// Serves twice, as the settings key of the full-size path and as the base name of the downloaded
// file.
const QString kFaceImage = QStringLiteral("faceimage");
const QString kFaceImageUrl = QStringLiteral("faceimageurl");
const QString kThumbImage = QStringLiteral("thumbimage");
const QString kThumbImageUrl = QStringLiteral("thumbimageurl");
// Marks the thumbnail both in its URL and in its local file name; getFaceImageFinished tells the
// two downloads apart by it, so the full-size name must not contain it.
const QString kThumbMark = QStringLiteral("_ka");

// "_ka" before the file suffix of the URL's last path segment, else at the end.
QString thumbUrlOf(const QString& url)
{
    if (url.isEmpty())
        return QString();
    const int slash = url.lastIndexOf(QLatin1Char('/'));
    const int dot = url.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder, not to a suffix. "faces/a.png" has slash 5
    // and dot 7 and gives "faces/a_ka.png"; "v1.2/face" has slash 4 and dot 2 and gives
    // "v1.2/face_ka". With neither character both are -1 and the mark also goes to the end.
    if (dot <= slash)
        return url + kThumbMark;
    return url.left(dot) + kThumbMark + url.mid(dot);
}
}  // namespace

VPeerInfo::VPeerInfo(QObject* parent) : VPeerInfo(Common, parent) {}

QString VPeerInfo::boundedText(const QJsonObject& json, const QString& key)
{
    static const QHash<QString, int> limits{{QStringLiteral("SignText"), 1024},
                                            {QStringLiteral("RemarkInfo"), 1024},
                                            {QStringLiteral("FaceImage"), 2048},
                                            {QStringLiteral("Params"), 4096}};
    const int limit = limits.value(key, 255);
    const QJsonValue value = json.value(key);
    // QJsonValue::toString does not convert, so a number, a null or a missing key comes out as an
    // empty text.
    if (!value.isString())
        return value.toString();
    QString text = value.toString();
    if (text.size() > limit) {
        qWarning().noquote() << "VPeerInfo::fillInfo:" << key << "of" << text.size()
                             << "characters cut to" << limit;
        // Sizes count UTF-16 units. If the last unit kept, index 254 for a limit of 255, opens a
        // surrogate pair, the cut moves to 254 units so that half a character is not left behind.
        text.truncate(text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
        // truncate keeps the old allocation; squeeze gives back the memory of an overlong value.
        text.squeeze();
    }
    return text;
}

VPeerInfo::VPeerInfo(VPeerType type, QObject* parent) : QObject(parent), m_peerType(type)
{
    init();
}

// The QSettings object has the peer as its QObject parent, so it is deleted with the peer and
// writes its pending changes then.
VPeerInfo::~VPeerInfo() = default;

void VPeerInfo::init()
{
    qRegisterMetaType<VPeerInfo::VPeerType>();
    qRegisterMetaType<VPeerInfo*>();
    m_typeWord = peerTypeWord(m_peerType);
}

// The face image is read from the settings file, so it changes with the file,
// and first, as through a connection made at construction; emitted directly
// because a connection costs a few hundred bytes on every peer.
void VPeerInfo::emitSettingsChanged()
{
    emit faceImageChanged();
    emit settingsChanged();
}

// Type and word change together because defaultFaceImage is built from the word. No
// peerTypeChanged is emitted, so call it before anyone has read the type.
void VPeerInfo::setPeerType(VPeerType type)
{
    m_peerType = type;
    m_typeWord = peerTypeWord(type);
}

QString VPeerInfo::peerTypeWord(VPeerType type)
{
    switch (type) {
        case Company:
            return QStringLiteral("Company");
        case Project:
            return QStringLiteral("Project");
        case Group:
            return QStringLiteral("Group");
        case Space:
            return QStringLiteral("Space");
        case ProjectGroup:
            return QStringLiteral("ProjectGroup");
        case Department:
            return QStringLiteral("Department");
        // Common, Friend, Member, BlackContact and AttentionSpace share this word, and with it the
        // default picture.
        default:
            return QStringLiteral("Friend");
    }
}

QString VPeerInfo::getDefaultImageName(int type)
{
    switch (type) {
        case 2:
            return QStringLiteral("company");
        case 3:
            return QStringLiteral("project");
        case 4:
            return QStringLiteral("group");
        case 6:
            return QStringLiteral("Space");
        case 8:
            return QStringLiteral("ProjectGroup");
        case 10:
            return QStringLiteral("Department");
        default:
            return QStringLiteral("friend");
    }
}

QString VPeerInfo::localCachePath(const QString& folder, const QString& name)
{
    QString error;
    const QString root = QDir::homePath() + QStringLiteral("/.tolvane");
    // Resolved one level at a time, so that the name is held to the account's folder and not
    // merely to the root.
    const QString first = VSafePath::resolve(root, folder, &error);
    if (first.isEmpty()) {
        qDebug() << "VPeerInfo::localCachePath refused" << error;
        return QString();
    }
    const QString path = VSafePath::resolve(first, name, &error);
    if (path.isEmpty())
        qDebug() << "VPeerInfo::localCachePath refused" << error;
    return path;
}

void VPeerInfo::setRetryDelays(int thumbImageMs, int faceImageMs)
{
    g_thumbRetryDelayMs = thumbImageMs;
    g_faceRetryDelayMs = faceImageMs;
}

QString VPeerInfo::getFaceImageUrl()
{
    VEntityHost* host = VEntityHost::instance();
    VServiceUrl* urls = host ? host->serviceUrl() : nullptr;
    // Without a host or its addresses the prefix is empty, and setFaceImage then keeps a relative
    // address as it came.
    if (!urls)
        return QString();
    if (m_peerType == Company)
        return urls->corporationCloudFileUrl();
    if (m_peerType == Space)
        return urls->spaceCloudFileUrl();
    return urls->tolvaneCloudFileUrl();
}

QString VPeerInfo::name() const
{
    return m_name;
}

// Missing keys reset most fields to 0 or an empty text, so pass a complete row. Exceptions are
// TXUserId, which ignores an empty value, Email, which needs its key, and QQ and phone, which need
// a non-empty "Params". The account goes in before the face image, because the image step looks up
// the cache folder and the settings file by account.
void VPeerInfo::fillInfo(QJsonObject json)
{
    if (json.isEmpty())
        return;
    setSex(json.value(QLatin1String("Sex")).toInt());
    setRole(boundedText(json, QStringLiteral("RoleIds")));
    setAddress(boundedText(json, QStringLiteral("Address")));
    setWorkingLife(json.value(QLatin1String("WorkingLife")).toInt());
    setAccount(boundedText(json, QStringLiteral("Account")));
    setName(boundedText(json, QStringLiteral("NickName")));
    setTXUserId(boundedText(json, QStringLiteral("TXUserId")));
    setSignText(boundedText(json, QStringLiteral("SignText")));
    setAccountSeted(json.value(QLatin1String("AccountSeted")).toInt());
    setFaceImage(boundedText(json, QStringLiteral("FaceImage")));
    if (json.contains(QLatin1String("Email")))
        setEmail(boundedText(json, QStringLiteral("Email")));
    const QString params = boundedText(json, QStringLiteral("Params"));
    if (!params.isEmpty()) {
        // The JSON text starts at the third character, so the first two are skipped, as
        // VProjectBaseInfo::embeddedObject does.
        const QJsonObject p = VUtils::toJsonObject(params.mid(2));
        setQq(p.value(QLatin1String("QQ")).toString());
        setPhone(p.value(QLatin1String("Phone")).toString());
    }
}

QString VPeerInfo::loginAccount() const
{
    return m_loginAccount;
}
QString VPeerInfo::id() const
{
    return m_id;
}
VPeerInfo::VPeerType VPeerInfo::peerType() const
{
    return m_peerType;
}
QString VPeerInfo::account() const
{
    return m_account;
}
QString VPeerInfo::txUserId() const
{
    return m_txUserId;
}
int VPeerInfo::workingLife() const
{
    return m_workingLife;
}
QString VPeerInfo::address() const
{
    return m_address;
}
QString VPeerInfo::role() const
{
    return m_role;
}
int VPeerInfo::sex() const
{
    return m_sex;
}
QString VPeerInfo::faceImage() const
{
    return m_faceImage;
}
QString VPeerInfo::thumbImage() const
{
    return m_thumbImage;
}
QString VPeerInfo::typeWord() const
{
    return m_typeWord;
}
QString VPeerInfo::signText() const
{
    return m_signText;
}
int VPeerInfo::accountSeted() const
{
    return m_accountSeted;
}
QString VPeerInfo::email() const
{
    return m_email;
}
QString VPeerInfo::qq() const
{
    return m_qq;
}
QString VPeerInfo::phone() const
{
    return m_phone;
}
int VPeerInfo::faceImageRetries() const
{
    return m_faceImageRetries;
}
int VPeerInfo::thumbImageRetries() const
{
    return m_thumbImageRetries;
}
QSettings* VPeerInfo::settings() const
{
    // Opened lazily from a const getter, hence the mutable pointer and the const_cast for the
    // parent.
    if (!m_settings && m_hasSettingsFile)
        m_settings = new QSettings(settingsFilePath(), QSettings::IniFormat,
                                   const_cast<VPeerInfo*>(this));
    return m_settings.data();
}

QString VPeerInfo::settingsFilePath() const
{
    // Built from the names remembered by initSettings, not from the current ones; a changed login
    // account does not redirect the file until initSettings runs again.
    return localCachePath(m_settingsLoginAccount, m_settingsFolder) +
           QStringLiteral("/.config.ini");
}

void VPeerInfo::releaseSettings()
{
    // Deletion is deferred, so a pointer obtained from settings() earlier in the same event stays
    // valid until control returns to the event loop. The member must be nulled by hand, as
    // QPointer would clear itself only at the real deletion.
    if (m_settings)
        m_settings->deleteLater();
    m_settings = nullptr;
    m_hasSettingsFile = false;
    m_settingsLoginAccount.clear();
    m_settingsFolder.clear();
}

QString VPeerInfo::defaultFaceImage() const
{
    // A peer with the word "ProjectGroup" gets "qrc:/resources/images/projectgroup.png".
    return QStringLiteral("qrc:/resources/images/%1.png").arg(m_typeWord.toLower());
}

QString VPeerInfo::localFileUrl(const QString& path) const
{
    if (path.startsWith(QLatin1String("qrc")))
        return path;
    return QUrl::fromLocalFile(path).toString();
}

// Prefers the thumbnail, then the full-size path, then the default picture. The default is a
// "qrc:" URL, which QFileInfo does not find as a file, so an unset thumbnail also leads on to the
// full-size entry.
QString VPeerInfo::faceImageCache() const
{
    if (!isSettingsReady())
        return defaultFaceImage();
    QString path = settings()->value(kThumbImage, defaultFaceImage()).toString();
    if (!QFileInfo::exists(path))
        path = settings()->value(kFaceImage, defaultFaceImage()).toString();
    return localFileUrl(path) + m_faceImageCacheSuffix;
}

void VPeerInfo::initSettings()
{
    // Until both names are known nothing is chosen; applyAccount calls again at each change of the
    // account.
    if (m_loginAccount.isEmpty() || folderName().isEmpty())
        return;
    const QString folder = localCachePath(m_loginAccount, folderName());
    if (folder.isEmpty()) {
        // Never keep writing to the file of an earlier account.
        if (m_hasSettingsFile) {
            releaseSettings();
            emitSettingsChanged();
        }
        return;
    }
    const QString path = folder + QStringLiteral("/.config.ini");
    // A repeated call for the same file keeps the open object and emits nothing.
    if (m_hasSettingsFile && QDir::cleanPath(settingsFilePath()) == QDir::cleanPath(path))
        return;
    releaseSettings();
    // All three fields are set before the signals, so that a listener can read values from the new
    // file at once. The QSettings object itself is made on first use.
    m_hasSettingsFile = true;
    m_settingsLoginAccount = m_loginAccount;
    m_settingsFolder = folderName();
    emitSettingsChanged();
}

bool VPeerInfo::isSettingsReady() const
{
    // Tests the current names as well as the chosen file: a peer whose account was emptied is not
    // ready, although the earlier choice is still recorded.
    return !m_loginAccount.isEmpty() && !folderName().isEmpty() && m_hasSettingsFile;
}

// A stored path counts only while its file still exists, so deleting the images from disk makes
// setFaceImage fetch them again.
bool VPeerInfo::hasFaceImageCache() const
{
    if (!isSettingsReady())
        return false;
    const QString thumb = settings()->value(kThumbImage).toString();
    if (!thumb.isEmpty() && QFileInfo::exists(thumb))
        return true;
    const QString face = settings()->value(kFaceImage).toString();
    return !face.isEmpty() && QFileInfo::exists(face);
}

QString VPeerInfo::savedFaceImageUrl() const
{
    if (!isSettingsReady())
        return QString();
    return settings()->value(kFaceImageUrl).toString();
}

void VPeerInfo::setName(QString arg)
{
    if (m_name == arg)
        return;
    m_name = arg;
    emit nameChanged();
}

void VPeerInfo::setFaceImageCache(QString arg, bool isThumbImage)
{
    if (!isSettingsReady())
        return;
    if (isThumbImage) {
        settings()->setValue(kThumbImageUrl, m_thumbImage);
        settings()->setValue(kThumbImage, arg);
    } else {
        // updateFaceImage compares this full-size address to decide whether the cache is current.
        // After a thumbnail alone it keeps its old value, so a later update still starts a
        // download.
        settings()->setValue(kFaceImageUrl, m_faceImage);
        settings()->setValue(kFaceImage, arg);
    }
    // The file name stays the same when its content is replaced; a new random query makes the URL
    // differ, so that a view caching images by URL loads it again.
    m_faceImageCacheSuffix =
        QStringLiteral("?%1").arg(QRandomGenerator::global()->bounded(1000000000));
    emit faceImageCacheChanged();
}

void VPeerInfo::setFaceImageCache(QString arg)
{
    setFaceImageCache(arg, true);
}

// Id, login account, email, QQ and phone are not copied. As in fillInfo, the account precedes the
// face image.
void VPeerInfo::assign(VPeerInfo* peerInfo)
{
    if (!peerInfo)
        return;
    setSex(peerInfo->sex());
    setRole(peerInfo->role());
    setAddress(peerInfo->address());
    setWorkingLife(peerInfo->workingLife());
    setAccount(peerInfo->account());
    setTXUserId(peerInfo->txUserId());
    setName(peerInfo->name());
    setSignText(peerInfo->signText());
    setAccountSeted(peerInfo->accountSeted());
    setFaceImage(peerInfo->faceImage());
}

void VPeerInfo::setLoginAccount(QString loginAccount)
{
    // Does not choose a settings file; that happens at the next account change or an explicit
    // initSettings.
    if (m_loginAccount == loginAccount)
        return;
    m_loginAccount = loginAccount;
    emit loginAccountChanged();
}

void VPeerInfo::setId(QString arg)
{
    if (m_id == arg)
        return;
    m_id = arg;
    emit idChanged(this);
}

void VPeerInfo::applyAccount(const QString& account)
{
    if (m_account == account)
        return;
    m_account = account;
    // Runs before accountChanged, so that listeners already find the settings of the new account.
    initSettings();
    emit accountChanged();
}

QString VPeerInfo::folderName() const
{
    return m_account;
}

void VPeerInfo::setAccount(QString account)
{
    applyAccount(account);
}

void VPeerInfo::setTXUserId(QString arg)
{
    // An empty id is ignored, so a row without one does not erase a known id.
    if (arg.isEmpty() || m_txUserId == arg)
        return;
    m_txUserId = arg;
    emit txUserIdChanged();
}

void VPeerInfo::setWorkingLife(int arg)
{
    // Notifies on each call, even for an equal value, as do the address, role and sex setters.
    m_workingLife = arg;
    emit workingLifeChanged();
}

void VPeerInfo::setAddress(QString arg)
{
    m_address = arg;
    emit addressChanged();
}

void VPeerInfo::setRole(QString arg)
{
    m_role = arg;
    emit roleChanged();
}

void VPeerInfo::setSex(int arg)
{
    m_sex = arg;
    emit sexChanged();
}

void VPeerInfo::setFaceImage(QString arg)
{
    QString url = arg;
    // A relative address gets the prefix for the peer's type before the comparison below;
    // otherwise a repeated relative address would never equal the stored absolute one and would
    // restart the work each time.
    if (!url.isEmpty() && !url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        url = getFaceImageUrl() + url;
    if (url == m_faceImage)
        return;
    m_faceImage = url;
    m_thumbImage = thumbUrlOf(url);
    // With no cached file the download is forced, even if the settings still name this address.
    updateFaceImage(true, !hasFaceImageCache());
    emit faceImageChanged();
}

void VPeerInfo::setThumbImage(QString thumbImage)
{
    if (m_thumbImage == thumbImage)
        return;
    m_thumbImage = thumbImage;
    emit thumbImageChanged(thumbImage);
}

void VPeerInfo::setSignText(QString signText)
{
    if (m_signText == signText)
        return;
    m_signText = signText;
    emit signTextChanged();
}

void VPeerInfo::setAccountSeted(int arg)
{
    if (m_accountSeted == arg)
        return;
    m_accountSeted = arg;
    emit accountSetedChanged(arg);
}

void VPeerInfo::setEmail(QString email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void VPeerInfo::setQq(QString qq)
{
    if (m_qq == qq)
        return;
    m_qq = qq;
    emit qqChanged();
}

void VPeerInfo::setPhone(QString phone)
{
    if (m_phone == phone)
        return;
    m_phone = phone;
    emit phoneChanged();
}

void VPeerInfo::updateFaceImage(bool isThumbImage, bool isForce)
{
    // Nothing to load, or already loaded: the signal is still sent so that views read
    // faceImageCache again, for example after the address was emptied. The isThumbImage argument
    // matters only in this test.
    if (m_faceImage.isEmpty() || (isThumbImage && m_thumbImage.isEmpty()) ||
        (savedFaceImageUrl() == m_faceImage && !isForce)) {
        emit faceImageCacheChanged();
        return;
    }
    if (folderName().isEmpty())
        return;
    // A download always starts with the thumbnail; the full-size image follows.
    m_thumbImageRetries = 3;
    downloadFaceImage(true);
}

void VPeerInfo::updateFaceImage(bool isThumbImage)
{
    updateFaceImage(isThumbImage, false);
}

void VPeerInfo::updateFaceImage()
{
    updateFaceImage(true, false);
}

void VPeerInfo::checkFaceImage()
{
    updateFaceImage(true, true);
}

void VPeerInfo::downloadFaceImage(bool isThumbImage)
{
    const QString folder = localCachePath(m_loginAccount, folderName());
    if (folder.isEmpty())
        return;
    const QString url = isThumbImage ? m_thumbImage : m_faceImage;
    const QString fileName = isThumbImage ? kFaceImage + kThumbMark : kFaceImage;
    // The slot is named by its signature in text, so renaming it or changing its parameters needs
    // the same change here.
    VUtility::instance()->downloadImage(
        this, "getFaceImageFinished(VDownloadImage::ErrorType,QString,QString)", QUrl(url), folder,
        fileName);
}

// Steps through one download sequence: thumbnail, up to three repeats, then the full-size image
// with up to three repeats of its own. A thumbnail that finally fails does not stop the full-size
// image.
void VPeerInfo::getFaceImageFinished(VDownloadImage::ErrorType error, QString path, QString name)
{
    const bool isThumbImage = name.contains(kThumbMark);
    if (error == VDownloadImage::NoError) {
        setFaceImageCache(path + QLatin1Char('/') + name, isThumbImage);
        if (isThumbImage) {
            m_faceImageRetries = 3;
            downloadFaceImage(false);
        }
        return;
    }
    // Waits run on a timer, so the event loop goes on and a peer deleted meanwhile
    // is never touched again.
    if (isThumbImage) {
        // The counter starts at 3, so failures at 3, 2 and 1 are retried and the fourth moves on:
        // four attempts in all. Other kinds of error skip the waiting and leave the counter as it
        // is.
        if (error == VDownloadImage::DownloadError && m_thumbImageRetries-- > 0) {
            QTimer::singleShot(g_thumbRetryDelayMs, this, [this]() { downloadFaceImage(true); });
            return;
        }
        m_faceImageRetries = 3;
        downloadFaceImage(false);
        return;
    }
    if (error == VDownloadImage::DownloadError && m_faceImageRetries-- > 0)
        QTimer::singleShot(g_faceRetryDelayMs, this, [this]() { downloadFaceImage(false); });
}

// Falls back to the remote address while no full-size path is stored.
QString VPeerInfo::getOriginalFaceImage()
{
    if (isSettingsReady()) {
        const QString path = settings()->value(kFaceImage).toString();
        if (!path.isEmpty())
            return localFileUrl(path);
    }
    return m_faceImage;
}

QString VPeerInfo::localCachePath()
{
    return localCachePath(m_loginAccount, folderName());
}

void VPeerInfo::clearSettings()
{
    // Empties the file but leaves it chosen, and the image files stay on disk. The saved address
    // is gone too, so the next update of a non-empty address downloads again.
    if (isSettingsReady())
        settings()->clear();
}

QVariant VPeerInfo::value(QString key, QVariant defaultValue)
{
    if (!isSettingsReady())
        return defaultValue;
    return settings()->value(key, defaultValue);
}

QVariant VPeerInfo::value(QString key)
{
    return value(key, QVariant());
}

void VPeerInfo::setValue(QString key, QVariant value)
{
    // A value written before the settings are ready is dropped without notice.
    if (isSettingsReady())
        settings()->setValue(key, value);
}
