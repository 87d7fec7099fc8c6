#include "VCloudUser.h"

#include "VEntityList.h"

VCloudUser::VCloudUser(QObject* parent) : QObject(parent) {}

void VCloudUser::fillFromJson(const QJsonObject& json)
{
    if (json.isEmpty())
        return;
    setId(json.value(QStringLiteral("Id")).toString());
    setToken(json.value(QStringLiteral("Token")).toString());
    setAccount(json.value(QStringLiteral("Account")).toString());
    setNickName(json.value(QStringLiteral("NickName")).toString());
    setSignText(json.value(QStringLiteral("SignText")).toString());
    setFaceImageCache(json.value(QStringLiteral("FaceImageCache")).toString());
}

void VCloudUser::copyFrom(VCloudUser* other)
{
    setId(other ? other->id() : QString());
    setToken(other ? other->token() : QString());
    setAccount(other ? other->account() : QString());
    setNickName(other ? other->nickName() : QString());
    setSignText(other ? other->signText() : QString());
    setFaceImageCache(other ? other->faceImageCache() : QString());
}

void VCloudUser::setId(QString id)
{
    VEntityList::set(this, m_id, id, &VCloudUser::idChanged);
}

void VCloudUser::setToken(QString token)
{
    VEntityList::set(this, m_token, token, &VCloudUser::tokenChanged);
}

void VCloudUser::setAccount(QString account)
{
    VEntityList::set(this, m_account, account, &VCloudUser::accountChanged);
}

void VCloudUser::setNickName(QString nickName)
{
    VEntityList::set(this, m_nickName, nickName, &VCloudUser::nickNameChanged);
}

void VCloudUser::setSignText(QString signText)
{
    VEntityList::set(this, m_signText, signText, &VCloudUser::signTextChanged);
}

void VCloudUser::setFaceImageCache(QString faceImageCache)
{
    VEntityList::set(this, m_faceImageCache, faceImageCache, &VCloudUser::faceImageCacheChanged);
}

void VCloudUser::setDefaultFaceImage(QString defaultFaceImage)
{
    VEntityList::set(this, m_defaultFaceImage, defaultFaceImage,
                     &VCloudUser::defaultFaceImageChanged);
}
