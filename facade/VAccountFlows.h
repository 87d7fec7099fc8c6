/*
 * Gathers pointers to the account flows in one QObject, so the facade can reach them through a
 * single member. The struct runs no logic: it inherits QObject's constructors, and the flow
 * classes are only declared, which keeps their headers out of files that include this one.
 */
#pragma once

#include <QObject>

class VGetQRCodeFlow;
class VGetTempTokenFlow;
class VGetUserInfoFlow;
class VGetVerifyCodeFlow;
class VHasAccountFlow;
class VModifyAccountFlow;
class VModifyPasswordFlow;
class VRegisterUserFlow;
class VResetPasswordFlow;
class VSaveUserInfoFlow;
class VUploadFileFlow;
class VUseInvitationCodeFlow;

// The account flows the facade drives; a child of the facade, as are the flows.
struct VAccountFlows : public QObject
{
    using QObject::QObject;

    VGetVerifyCodeFlow* getVerifyCode;
    VRegisterUserFlow* registerUser;
    VResetPasswordFlow* resetPassword;
    VGetTempTokenFlow* getTempToken;
    VGetQRCodeFlow* getQRCode;
    VUseInvitationCodeFlow* useInvitationCode;
    VHasAccountFlow* hasAccount;
    VModifyAccountFlow* modifyAccount;
    VModifyPasswordFlow* modifyPassword;
    VSaveUserInfoFlow* saveUserInfo;
    VGetUserInfoFlow* getUserInfo;
    VUploadFileFlow* uploadFile;
};
