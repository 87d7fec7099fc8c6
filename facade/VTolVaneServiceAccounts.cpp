// The account side of the facade: registration, passwords, account details,
// tokens, QR codes, the remembered users and the latest-version answer.
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include "QRCodeImageCreate.h"
#include "VAccountFlows.h"
#include "VChatSdk.h"
#include "VFriendInfo.h"
#include "VGetQRCodeFlow.h"
#include "VGetTempTokenFlow.h"
#include "VGetUserInfoFlow.h"
#include "VGetVerifyCodeFlow.h"
#include "VHasAccountFlow.h"
#include "VModifyAccountFlow.h"
#include "VModifyPasswordFlow.h"
#include "VRegisterUserFlow.h"
#include "VResetPasswordFlow.h"
#include "VSafePath.h"
#include "VSaveUserInfoFlow.h"
#include "VSecretStore.h"
#include "VTolVaneService.h"
#include "VTolVaneUser.h"
#include "VUploadFileFlow.h"
#include "VUseInvitationCodeFlow.h"
#include "VUtility.h"
#include "VUtils.h"

namespace {
// compareProductVersion matches this piece by piece with the server's version, and
// onGetLastProductFileSuccess reports it as CurrentProductVersion. It has to stay plain integers
// separated by dots, because a piece that is no number ends the comparison with 0.
const char kProductVersion[] = "1.3.9.342";
const char kOfficialAccountId[] = "11111111-1111-1111-1111-11111111";
// Setting that holds the remembered users: commas between entries, dots between the fields of an
// entry. addLoginedUserInfo puts the latest entry in front.
const char kUserAccountKey[] = "user_account";
// Setting with the mobile number of the user remembered last, or with the account when there was
// no number. getAreaCodeByMainAccount therefore has to try both.
const char kMainAccountKey[] = "mainAccount";

// The empty default lets callers treat a setting that was not stored like an empty one.
QString setting(const char* key)
{
    return VUtility::instance()->value(QString::fromLatin1(key), QString()).toString();
}

// The stored text without every entry equal to the first entry of account.
bool takeOutEntries(QString* stored, const QString& account)
{
    // Example: with account "a", the text "a.1.x,b.2.y,a.1.x," splits into four pieces, the last
    // one empty. Both "a.1.x" pieces go, the empty one stays, and the result is "b.2.y," with its
    // closing comma.
    const QStringList pieces = stored->split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const QStringList fields = piece.split(QLatin1Char('.'));
        // A piece without a dot is not taken for an entry, even when its text equals the account.
        if (fields.size() > 1 && fields.first() == account) {
            QStringList kept;
            for (const QString& p : pieces) {
                // The whole piece is compared, so exact repeats of the found entry drop out in the
                // same pass.
                if (p != piece)
                    kept << p;
            }
            *stored = kept.join(QLatin1Char(','));
            return true;
        }
    }
    // Nothing matched and *stored is unchanged. removeLoginedUserInfo relies on this answer to
    // stop before it deletes anything.
    return false;
}

// One remembered entry in any of its forms: account.mobile.areaCode.hex,
// account.mobile.hex or account.hex (area code "86").
struct RememberedEntry
{
    // hex is the nickname as the hex digits of its UTF-8 bytes. Written this way, a comma or dot
    // in a name cannot be taken for a separator.
    QString account, mobile, areaCode, hex;
};

// The number of fields alone decides the form. "u7.4162" has two, so the account is u7, the mobile
// number is empty, the area code is 86 and the hex stands for "Ab". With any other count than two,
// three or four, *e is left as it was and the answer is false.
bool parseEntry(const QString& piece, RememberedEntry* e)
{
    const QStringList f = piece.split(QLatin1Char('.'));
    if (f.size() == 4)
        *e = {f.at(0), f.at(1), f.at(2), f.at(3)};
    else if (f.size() == 3)
        *e = {f.at(0), f.at(1), QStringLiteral("86"), f.at(2)};
    else if (f.size() == 2)
        *e = {f.at(0), QString(), QStringLiteral("86"), f.at(1)};
    else
        return false;
    return true;
}

QList<RememberedEntry> rememberedEntries()
{
    QList<RememberedEntry> entries;
    // One object serves all pieces. That is sound because each successful parse sets all four
    // fields, so nothing of the entry before can remain.
    RememberedEntry e;
    for (const QString& piece : setting(kUserAccountKey).split(QLatin1Char(','))) {
        if (!piece.isEmpty() && parseEntry(piece, &e))
            entries.append(e);
    }
    return entries;
}
}  // namespace

// Builds all account flows on the first call and returns the same set afterwards. init and connect
// therefore run once: each flow is initialised with the mUser and mNetworkDBService held at that
// moment, and a handler is not called twice for one signal. Reach the flows through this method,
// not through m_accountFlows, which is null until then.
VAccountFlows* VTolVaneService::accountFlows()
{
    if (m_accountFlows)
        return m_accountFlows;
    auto* f = new VAccountFlows(this);
    f->getVerifyCode = new VGetVerifyCodeFlow(this);
    f->getVerifyCode->init(mNetworkDBService);
    f->registerUser = new VRegisterUserFlow(this);
    f->registerUser->init(mNetworkDBService);
    f->resetPassword = new VResetPasswordFlow(this);
    f->resetPassword->init(mNetworkDBService);
    f->getTempToken = new VGetTempTokenFlow(this);
    f->getTempToken->init(mUser, mNetworkDBService);
    f->getQRCode = new VGetQRCodeFlow(this);
    f->getQRCode->init(mNetworkDBService);
    f->useInvitationCode = new VUseInvitationCodeFlow(this);
    f->useInvitationCode->init(mUser, mNetworkDBService);
    f->hasAccount = new VHasAccountFlow(this);
    f->hasAccount->init(mUser, mNetworkDBService);
    f->modifyAccount = new VModifyAccountFlow(this);
    f->modifyAccount->init(mUser, mNetworkDBService);
    f->modifyPassword = new VModifyPasswordFlow(this);
    f->modifyPassword->init(mUser, mNetworkDBService);
    f->saveUserInfo = new VSaveUserInfoFlow(this);
    f->saveUserInfo->init(mUser, mNetworkDBService);
    f->getUserInfo = new VGetUserInfoFlow(this);
    f->getUserInfo->init(mUser, mNetworkDBService);
    f->uploadFile = new VUploadFileFlow(this);
    f->uploadFile->init(mUser, mNetworkDBService);

    // Only flows that answer by signal are connected here. Those for verify codes, registration,
    // password reset, tokens and QR codes are handed the script callback with each call instead.
    connect(f->hasAccount, &VHasAccountFlow::hasAccountSuccess, this,
            &VTolVaneService::onHasAccountSuccess);
    connect(f->hasAccount, &VHasAccountFlow::hasAccountError, this,
            &VTolVaneService::hasAccountError);
    connect(f->modifyAccount, &VModifyAccountFlow::modifyAccountSuccess, this,
            &VTolVaneService::onModifyAccountSuccess);
    connect(f->modifyAccount, &VModifyAccountFlow::modifyAccountError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->modifyPassword, &VModifyPasswordFlow::modifyPasswordSuccess, this,
            &VTolVaneService::onModifyPasswordSuccess);
    connect(f->modifyPassword, &VModifyPasswordFlow::modifyPasswordError, this,
            &VTolVaneService::onErrorOccurred);
    connect(f->useInvitationCode, &VUseInvitationCodeFlow::useInvitationCodeSuccess, this,
            &VTolVaneService::onUseInvitationCodeSuccess);
    connect(f->useInvitationCode, &VUseInvitationCodeFlow::useInvitationCodeError, this,
            &VTolVaneService::onUseInvitationCodeError);
    connect(f->saveUserInfo, &VSaveUserInfoFlow::saveUserInfoError, this,
            &VTolVaneService::onSaveUserInfoError);
    connect(f->uploadFile, &VUploadFileFlow::uploadFileSuccess, this,
            &VTolVaneService::onUploadFileSuccess);
    // QOverload names the form of onUploadFileError that takes the params object; the handler
    // needs that object to tell a face image from a project record's file.
    connect(f->uploadFile, &VUploadFileFlow::uploadFileError, this,
            QOverload<int, QString, QString, QJsonObject>::of(&VTolVaneService::onUploadFileError));
    // Stored last, when every flow is initialised and connected.
    m_accountFlows = f;
    return f;
}

void VTolVaneService::getVerifyCode(QString mobilePhone, QString areaCode, int codeType,
                                    QJSValue getVerifyCodeFinished)
{
    accountFlows()->getVerifyCode->execute(mobilePhone, areaCode, codeType, getVerifyCodeFinished);
}

void VTolVaneService::registerUser(QString mobilePhone, QString verifyCode,
                                   QJSValue registerFinished)
{
    accountFlows()->registerUser->registerUser(mobilePhone, verifyCode, registerFinished);
}

void VTolVaneService::registerUserByInvitationCode(QString mobilePhone, QString verifyCode,
                                                   QString invitationCode,
                                                   QJSValue registerFinished)
{
    accountFlows()->registerUser->registerUserByInvitationCode(mobilePhone, verifyCode,
                                                               invitationCode, registerFinished);
}

void VTolVaneService::registerUserByRow(QString mobilePhone, QString passwd, QString verifyCode,
                                        QString invitationCode, QString nickName, QString areaCode,
                                        QJSValue registerFinished)
{
    // The fixed "1" after the password is the same one registerUserSetPassword passes; callers of
    // either method cannot choose it.
    accountFlows()->registerUser->registerUserByRow(mobilePhone, passwd, QStringLiteral("1"),
                                                    verifyCode, invitationCode, nickName, areaCode,
                                                    registerFinished);
}

void VTolVaneService::registerUserSetPassword(QString mobilePhone, QString passwd,
                                              QString verifyCode, QString invitationCode,
                                              QJSValue registerFinished)
{
    accountFlows()->registerUser->registerUserSetPassword(
        mobilePhone, passwd, QStringLiteral("1"), verifyCode, invitationCode, registerFinished);
}

void VTolVaneService::resetPassword(QString mobilePhone, QString areaCode, QString verifyCode,
                                    QString passwd, QJSValue resetPasswordFinished)
{
    accountFlows()->resetPassword->execute(mobilePhone, areaCode, verifyCode, passwd,
                                           resetPasswordFinished);
}

void VTolVaneService::getTempToken(QJSValue registerFinished, QString json)
{
    // The JSON text is turned into an object here, so the flow receives its parameters already
    // parsed.
    accountFlows()->getTempToken->execute(registerFinished, VUtils::toJsonObject(json));
}

void VTolVaneService::getQRCode(int QRType, QString value, QJSValue getQRCodeFinished)
{
    accountFlows()->getQRCode->execute(QRType, value, getQRCodeFinished);
}

void VTolVaneService::useInvitationCode(QString code)
{
    // Signed in, the user's own account; after a refused sign-in, the account
    // the refusal named.
    QString userId = mUser ? mUser->id() : QString();
    if (userId.isEmpty())
        userId = mRefusedUserId;
    if (userId.isEmpty()) {
        // The error is emitted from the event loop, after this call has returned, so a caller can
        // still prepare for the signal. With this as context object, the timer does nothing once
        // the service is destroyed.
        QTimer::singleShot(0, this, [this] {
            emit useInvitationCodeError(QStringLiteral("无法确认要激活的帐号，请重新登录后再输入邀请码"));
        });
        return;
    }
    accountFlows()->useInvitationCode->execute(1, code, userId);
}

// True only says that the question was sent. The answer comes later through hasAccountSuccess, as
// 1 or 0, or through hasAccountError; false means there is no user or the user is offline, and
// then no signal follows from here.
bool VTolVaneService::hasAccount(QString newAccount)
{
    if (!mUser || !mUser->isOnline())
        return false;
    accountFlows()->hasAccount->execute(newAccount);
    return true;
}

bool VTolVaneService::modifyAccount(QString newAccount)
{
    if (!mUser || !mUser->isOnline())
        return false;
    // Any value but 0 means the account was changed before, and it may be changed only once. The
    // refusal is reported through onErrorOccurred, and the result is still true because false
    // stands for a missing or offline user.
    if (mUser->accountSeted() != 0) {
        onErrorOccurred(-1, QStringLiteral("帐号只能修改一次"), QStringLiteral("修改帐号失败"));
        return true;
    }
    accountFlows()->modifyAccount->execute(newAccount);
    return true;
}

bool VTolVaneService::modifyPassword(QString newPasswd)
{
    if (!mUser || !mUser->isOnline())
        return false;
    accountFlows()->modifyPassword->execute(newPasswd);
    return true;
}

bool VTolVaneService::saveUserInfo()
{
    // Stricter than the other calls here: being online is not enough, the user must also be logged
    // in.
    if (!mUser || !mUser->isOnline() || !mUser->isLogined())
        return false;
    accountFlows()->saveUserInfo->execute();
    // Sent right after the flow was started, not from a success handler, so it does not prove that
    // the server has taken the new name.
    emit nickNameChanged_toCloud(mUser->id(), mUser->name());
    return true;
}

bool VTolVaneService::uploadFacceImage(QString filePath)
{
    if (!mUser || !mUser->isOnline())
        return false;
    // No picture was chosen. That is not a failure, so the answer is true and nothing is uploaded.
    if (filePath.isEmpty())
        return true;
    mUser->setUploadFaceImage(filePath);
    // The server learns from Token and UserId whose picture it is. The 1 and the empty object
    // passed below mark a face image: onUploadFileSuccess reads the record again for target 1, and
    // onUploadFileError takes empty params as an ordinary error.
    const QJsonObject params{{QStringLiteral("Token"), mUser->getToken()},
                             {QStringLiteral("UserId"), mUser->id()}};
    accountFlows()->uploadFile->execute(filePath, VUtils::toJsonBytes(params), 1, QJsonObject());
    return true;
}

// A new face: the user's record is read again, so the new picture address
// arrives and its download replaces the face. A project record's file takes
// the server's row.
void VTolVaneService::onUploadFileSuccess(QString filePath, QJsonObject json, int targetServer,
                                          QJsonObject params)
{
    Q_UNUSED(filePath)
    if (targetServer == 2) {
        updateProjectFileState(json, params);
        return;
    }
    // Targets other than 1 and 2 end here without a signal.
    if (targetServer != 1)
        return;
    accountFlows()->getUserInfo->execute();
    emit uploadFaceImageSuccess(VUtils::toJsonBytes(json));
}

void VTolVaneService::onUploadFileError(int code, QString error, QString data, QJsonObject params)
{
    // Without params there is no project record to look after, so the error is passed on
    // unchanged.
    if (params.isEmpty()) {
        onErrorOccurred(code, error, data);
        return;
    }
    // For 2044 the server's text is replaced by one that names the file, since several files of a
    // record may be on their way.
    const QString text = code == 2044 ? QStringLiteral("图片上传失败，可能图片格式不正确：") +
                                            params.value(QStringLiteral("FilePath")).toString()
                                      : error;
    onErrorOccurred(code, text, data);
    // A project record's file: its entry goes, a save that waited goes on.
    if (params.contains(QLatin1String("SourceId")))
        projectFileUploadFailed(params);
}

void VTolVaneService::addLoginedUserInfo(QString account, QString mobile, QString areaCode,
                                         QString name)
{
    // The old entry is taken out before the new one goes in front. A user who signs in again moves
    // to the first place instead of being listed twice.
    QString stored = setting(kUserAccountKey);
    takeOutEntries(&stored, account);
    const QString entry = VSaveUserInfoFlow::rememberedEntry(account, mobile, areaCode, name);
    // No comma is added between the two parts. rememberedEntry has to end its text with one, or
    // the new entry and the next would be read as a single piece.
    VUtility::instance()->setValue(QString::fromLatin1(kUserAccountKey), entry + stored);
    // An account without a mobile number is shown by its name next time, not by nothing.
    VUtility::instance()->setValue(QString::fromLatin1(kMainAccountKey),
                                   mobile.isEmpty() ? account : mobile);
}

QVariant VTolVaneService::getLoginedUserInfo()
{
    // Keeps the stored order, so the user remembered last comes first in the list. With no stored
    // entries the list is empty, not invalid.
    QVariantList users;
    for (const RememberedEntry& e : rememberedEntries()) {
        // The account's own settings tell its cached face image.
        VFriendInfo peer;
        peer.setLoginAccount(e.account);
        peer.setAccount(e.account);
        QVariantMap m;
        m.insert(QStringLiteral("account"), e.account);
        m.insert(QStringLiteral("mobile"), e.mobile);
        m.insert(QStringLiteral("nickName"),
                 QString::fromUtf8(QByteArray::fromHex(e.hex.toLatin1())));
        m.insert(QStringLiteral("areaCode"), e.areaCode);
        m.insert(QStringLiteral("faceImage"), peer.faceImageCache());
        users.append(m);
    }
    return users;
}

void VTolVaneService::removeLoginedUserInfo(QString account, bool rmLocalCache)
{
    // The numbers are gathered before the entry is taken out, because afterwards the setting no
    // longer tells which number belonged to the account.
    QStringList mobiles;
    for (const RememberedEntry& e : rememberedEntries()) {
        if (e.account == account && !e.mobile.isEmpty())
            mobiles << e.mobile;
    }
    QString stored = setting(kUserAccountKey);
    // An account that is not remembered ends the call here: its passwords, settings and cache stay
    // untouched.
    if (!takeOutEntries(&stored, account))
        return;
    VUtility::instance()->setValue(QString::fromLatin1(kUserAccountKey), stored);
    // The keychain forgets its password too: under the account, and under
    // the number it may have been typed as.
    VSecretStore::instance()->remove(VTolVaneUser::passwordKeyOf(account, account));
    for (const QString& mobile : qAsConst(mobiles))
        VSecretStore::instance()->remove(VTolVaneUser::passwordKeyOf(mobile, mobile));
    VFriendInfo peer;
    peer.setLoginAccount(account);
    peer.setAccount(account);
    // Wipes the account's own settings, the remembered password among them.
    peer.clearSettings();
    if (rmLocalCache) {
        const QString path = peer.localCachePath();
        // An empty path must not reach removePath, which is meant to delete one account's cache
        // folder only.
        if (!path.isEmpty())
            VUtility::instance()->removePath(path, true, true);
    }
}

// The area code of the entry whose account or mobile number is the main account
// (the text in the entry's place of the mobile number was read before: obvious fault).
QString VTolVaneService::getAreaCodeByMainAccount()
{
    // Without a main account there is nothing to look up, and the caller gets an empty area code.
    const QString main = setting(kMainAccountKey);
    if (main.isEmpty())
        return QString();
    // The first match wins, which is the latest entry. Example: with main account "555", the entry
    // "a.555.44.4162" answers "44"; an entry in a shorter form answers "86".
    for (const RememberedEntry& e : rememberedEntries()) {
        if (e.account == main || (!e.mobile.isEmpty() && e.mobile == main))
            return e.areaCode;
    }
    return QString();
}

int VTolVaneService::compareProductVersion(QString serverVersion)
{
    const QStringList own = QString::fromLatin1(kProductVersion).split(QLatin1Char('.'));
    const QStringList server = serverVersion.split(QLatin1Char('.'));
    for (int i = 0; i < own.size() && i < server.size(); ++i) {
        bool ownOk = false, serverOk = false;
        const int a = own.at(i).toInt(&ownOk);
        const int b = server.at(i).toInt(&serverOk);
        // A version that cannot be read counts as not newer. Pieces after the deciding one are not
        // read: "1.4.x" still gives 1.
        if (!ownOk || !serverOk)
            return 0;
        if (b > a)
            return 1;
        if (b < a)
            return 0;
    }
    return 0;
}

QString VTolVaneService::getQRImg(QString codestring, QString filename, int size)
{
    if (filename.isEmpty() || size <= 0)
        return QString();
    // The name is made from an id: one plain entry under a folder without "..".
    const QString path = QDir::fromNativeSeparators(filename);
    // Whole path pieces are compared, so a name like "a..b" passes while a ".." step is refused.
    // The check stands before mkpath, so a refused path creates no folder.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        qDebug() << "VTolVaneService::getQRImg refused" << filename;
        return QString();
    }
    const QFileInfo info(path);
    QString error;
    if (!QDir().mkpath(info.path()))
        return QString();
    // The folder exists by now; the last piece is checked separately as a name inside it.
    const QString file = VSafePath::resolve(info.path(), info.fileName(), &error);
    if (file.isEmpty()) {
        qDebug() << "VTolVaneService::getQRImg refused" << error;
        return QString();
    }
    // An older picture of the same name has to go first. Otherwise the check for the file at the
    // end would succeed even when createImage wrote nothing.
    QFile::remove(file);
    QRCodeImageCreate image;
    image.createImage(codestring, file, size);
    return QFileInfo::exists(file) ? file : QString();
}

void VTolVaneService::updateNickName()
{
    // An empty nick is not sent, so it cannot replace the name the chat service already has.
    if (mUser && !mUser->nick().isEmpty() && mChatSdk)
        mChatSdk->setNickName(mUser->nick(), nullptr);
}

bool VTolVaneService::isDovrelTeam(QString id)
{
    return id == QLatin1String(kOfficialAccountId);
}

bool VTolVaneService::isReleaseMode()
{
    return true;
}

void VTolVaneService::onHasAccountSuccess(bool hasAccount)
{
    emit hasAccountSuccess(hasAccount ? 1 : 0);
}

void VTolVaneService::onModifyAccountSuccess(QString newAccount)
{
    // Read before the signal and logout(false), either of which may change mUser. The folder names
    // below depend on the old account.
    const QString oldAccount = mUser ? mUser->account() : QString();
    const QString base = QDir::homePath() + QStringLiteral("/.tolvane") + QStringLiteral("/");
    emit modifyAccountSuccess(newAccount);
    logout(false);

    const QString prefix = QStringLiteral("修改帐号成功 ");
    // The account is already changed on the server when this runs. The errors from here on concern
    // only the local folders, which is why their texts begin by saying that the change succeeded.
    if (!QDir(base).exists()) {
        onErrorOccurred(2029, prefix + QStringLiteral("但帐号所对应的目录名不存在"),
                        QStringLiteral("修改帐号失败"));
        return;
    }
    // Both names come from outside; each must be one plain folder name.
    const QString oldPath = VSafePath::resolve(base, oldAccount);
    // Two renames follow, as the account names both a folder and one inside it. From "ann" to
    // "bea", .tolvane/ann becomes .tolvane/bea, and then .tolvane/bea/ann becomes
    // .tolvane/bea/bea. If the second fails, the first stays done.
    const QString newPath = VSafePath::resolve(base, newAccount);
    if (oldPath.isEmpty() || newPath.isEmpty() || !QDir().rename(oldPath, newPath)) {
        onErrorOccurred(2029, prefix + QStringLiteral("但帐号所对应的<登入>目录名重命名失败"),
                        QStringLiteral("修改帐号失败"));
        return;
    }
    QDir moved(newPath);
    // On Unix the execute right on a folder is the right to enter it, which the second rename
    // needs.
    if (!moved.exists() || !QFileInfo(newPath).isExecutable()) {
        onErrorOccurred(2029, prefix + QStringLiteral("但帐号所对应的目录权限不够无法进入"),
                        QStringLiteral("修改帐号失败"));
        return;
    }
    // Both inner paths start from newPath, since the outer folder already bears the new name.
    const QString innerOld = VSafePath::resolve(newPath, oldAccount);
    const QString innerNew = VSafePath::resolve(newPath, newAccount);
    if (innerOld.isEmpty() || innerNew.isEmpty() || !QDir().rename(innerOld, innerNew)) {
        onErrorOccurred(2029, prefix + QStringLiteral("但帐号所对应的<配置文件>目录名重命名失败"),
                        QStringLiteral("修改帐号失败"));
    }
}

void VTolVaneService::onModifyPasswordSuccess(QString newPassword)
{
    if (mUser) {
        // Remembering is switched off before the new password is set, so the user object receives
        // it with that choice already cleared.
        mUser->setRememberPassword(false);
        mUser->setUserPassword(newPassword);
    }
    emit modifyPasswordSuccess();
}

void VTolVaneService::onUseInvitationCodeSuccess()
{
    emit useInvitationCodeSuccess();
}

void VTolVaneService::onUseInvitationCodeError(int code, QString error, QString data)
{
    // The signal carries only the text, the same form useInvitationCode uses when it knows no
    // user.
    Q_UNUSED(code)
    Q_UNUSED(data)
    emit useInvitationCodeError(error);
}

void VTolVaneService::onSaveUserInfoError(int code, QString error, QString data)
{
    onErrorOccurred(code, error, data);
    // After a failed save the user's record is read again, except for 2032, which is only
    // reported.
    if (code != 2032)
        accountFlows()->getUserInfo->execute();
}

void VTolVaneService::onGetLastProductFileSuccess(QJsonObject json)
{
    const QJsonObject row = VUtils::getFirstRow(json);
    // No row means there is no version to offer: the code is 1 and the text empty. Otherwise the
    // code is 0 and the text is a JSON object.
    if (row.isEmpty()) {
        emit getLastProductFileSuccess(1, QString());
        return;
    }
    // Missing fields become empty texts, and IsForceUpdate becomes 0 unless the row holds a JSON
    // number. The client's own version goes along so that the receiver can show both.
    const QJsonObject result{
        {QStringLiteral("ProductVersion"), row.value(QLatin1String("ProductVersion")).toString()},
        {QStringLiteral("IsForceUpdate"), row.value(QLatin1String("IsForceUpdate")).toInt(0)},
        {QStringLiteral("FileDownloadUrl"), row.value(QLatin1String("FileDownloadUrl")).toString()},
        {QStringLiteral("UpdateLog"), row.value(QLatin1String("UpdateLog")).toString()},
        {QStringLiteral("CurrentProductVersion"), QString::fromLatin1(kProductVersion)}};
    emit getLastProductFileSuccess(0, VUtils::toJsonString(result));
}

void VTolVaneService::onGetLastProductFileError()
{
    qDebug() << "VTolVaneService::onGetLastProductFileError"
             << QStringLiteral(" : 版本信息检测出错");
    emit getLastProductFileError();
}
