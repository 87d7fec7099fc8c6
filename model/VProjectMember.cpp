/*
 * Adds role, phone and face image to a group member and keeps a local copy of the image for the
 * signed-in user. A new image address runs from setFaceImageCache through updateFaceImage to
 * downloadFaceImage, unless the user's settings already name that address. The download reports
 * back to getFaceImageFinished, which stores address and file in those settings or schedules
 * another attempt.
 */
#include "VProjectMember.h"

#include <QDebug>
#include <QTimer>
#include <QUrl>

#include "VEntityHost.h"
#include "VEntityList.h"
#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VServiceUrl.h"
#include "VTolVaneUser.h"
#include "VUtility.h"

namespace {
// Shared by all members, in milliseconds; a new value counts from the next retry that is
// scheduled.
int g_retryDelayMs = 1000;
// Keys in the signed-in user's settings. They contain no member id, so all members share one
// stored address and one file.
const QString kUrlKey = QStringLiteral("informalitycommonfaceimageurl");
const QString kFileKey = QStringLiteral("informalitycommonfaceimage");

VTolVaneUser* signedInUser()
{
    VEntityHost* host = VEntityHost::instance();
    return host ? host->user() : nullptr;
}
}  // namespace

VProjectMember::VProjectMember(VGroupInfo* group) : VGroupMember(group) {}

void VProjectMember::setRetryDelay(int ms)
{
    g_retryDelayMs = ms;
}

int VProjectMember::role() const
{
    return m_role;
}
QString VProjectMember::mobilePhone() const
{
    return m_mobilePhone;
}
QString VProjectMember::faceImageCache() const
{
    return m_faceImageCache;
}
int VProjectMember::faceImageRetries() const
{
    return m_faceImageRetries;
}

QString VProjectMember::faceImageUrl() const
{
    return peer() ? peer()->faceImageCache() : m_faceImageCache;
}

QJsonObject VProjectMember::getJson()
{
    QJsonObject json = VGroupMember::getJson();
    json.insert(QStringLiteral("Role"), m_role);
    if (memberType() == 0) {
        json.insert(QStringLiteral("MobilePhone"), m_mobilePhone);
        json.insert(QStringLiteral("FaceImage"), faceImageUrl());
    }
    return json;
}

void VProjectMember::fillInfo(QJsonObject json)
{
    VGroupMember::fillInfo(json);
    // A row without Role sets it to 1, while a missing MobilePhone or FaceImage below keeps the
    // present value.
    setRole(json.contains(QLatin1String("Role")) ? json.value(QLatin1String("Role")).toInt() : 1);
    if (memberType() == 0) {
        if (json.contains(QLatin1String("MobilePhone")))
            setMobilePhone(json.value(QLatin1String("MobilePhone")).toString());
        if (json.contains(QLatin1String("FaceImage")))
            setFaceImageCache(json.value(QLatin1String("FaceImage")).toString());
    }
    // Comes last because setRole marks the member modified when the role differs.
    markLoaded();
}

void VProjectMember::setRole(int role)
{
    if (!VEntityList::assign(m_role, role))
        return;
    markModified();
    emit roleChanged();
}

void VProjectMember::setMobilePhone(QString mobilePhone)
{
    VEntityList::set(this, m_mobilePhone, mobilePhone, &VProjectMember::mobilePhoneChanged);
}

void VProjectMember::setFaceImageCache(QString faceImageCache)
{
    QString resolved;
    // A full address is kept and a relative path gets the file service's base in front: base B/
    // and a.png give B/a.png. Without a host or service the bare path remains.
    if (faceImageCache.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        faceImageCache.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        resolved = faceImageCache;
    } else if (!faceImageCache.isEmpty()) {
        VEntityHost* host = VEntityHost::instance();
        VServiceUrl* urls = host ? host->serviceUrl() : nullptr;
        resolved = (urls ? urls->tolvaneCloudFileUrl() : QString()) + faceImageCache;
    }
    // Compared after resolving, so the relative and the full form of one address count as no
    // change.
    if (resolved == m_faceImageCache)
        return;
    m_faceImageCache = resolved;
    updateFaceImage();
    emit faceImageCacheChanged(faceImageCache);
}

void VProjectMember::updateFaceImage()
{
    const QString url = faceImageUrl();
    if (url.isEmpty() || url == getFaceImageUrlCache())
        return;
    // Allows three retries after the first attempt: the counter passes the check in
    // getFaceImageFinished at 3, 2 and 1 and stops at 0, which makes four downloads at most.
    m_faceImageRetries = 3;
    downloadFaceImage();
}

QString VProjectMember::getFaceImageUrlCache()
{
    VTolVaneUser* user = signedInUser();
    // The empty result differs from any address updateFaceImage compares it with, so unready
    // settings lead to a download, not to a skip.
    if (!user || !user->isSettingsReady())
        return QString();
    return user->value(kUrlKey).toString();
}

void VProjectMember::downloadFaceImage()
{
    VTolVaneUser* user = signedInUser();
    if (!user)
        return;
    const QString folder = VPeerInfo::localCachePath(user->loginAccount(), user->account());
    if (folder.isEmpty())
        return;
    // The leading 1 is what Qt's SLOT() macro puts before a slot signature. The text must match
    // getFaceImageFinished exactly; the compiler does not notice when a rename breaks it.
    VUtility::instance()->downloadImage(
        this, "1getFaceImageFinished(VDownloadImage::ErrorType,QString,QString)",
        QUrl(faceImageUrl()), folder, kFileKey);
}

void VProjectMember::getFaceImageFinished(VDownloadImage::ErrorType error, QString path,
                                          QString name)
{
    if (error == VDownloadImage::NoError) {
        VTolVaneUser* user = signedInUser();
        if (user && user->isSettingsReady()) {
            user->setValue(kUrlKey, faceImageUrl());
            user->setValue(kFileKey, path + QLatin1Char('/') + name);
        }
        return;
    }
    qDebug() << "getFaceImage_error" << error << faceImageUrl() << path << name << this->name()
             << "重试次数" << m_faceImageRetries;
    // Other errors end the attempts at once, with the retry counter left as it is.
    if (error != VDownloadImage::DownloadError)
        return;
    // A timer keeps the event loop going; a member deleted meanwhile is never touched.
    if (m_faceImageRetries-- >= 1)
        QTimer::singleShot(g_retryDelayMs, this, [this]() { downloadFaceImage(); });
}
