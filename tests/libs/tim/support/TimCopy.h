#pragma once
// A private copy of libtim loaded side by side with any other: the library
// file is copied under a new name and opened with its own symbols, so one
// process can hold several independent signed-in SDKs.

#include <QByteArray>
#include <QList>
#include <QString>

#include "libtim.h"

#define TIM_COPY_FUNCTIONS(X)                                                                      \
    X(TIMSetMode)                                                                                  \
    X(TIMSetPath) X(TIMSetMessageCallBack) X(TIMSetUserSigExpiredCallBack) X(                      \
        TIMSetConnCallBack) X(TIMSetKickOfflineCallBack) X(TIMGetKickOfflineCallBack) X(TIMInit)   \
        X(TIMLogin) X(TIMLogout) X(TIMGetLoginUser) X(TIMGetNetWorkStatus) X(TIMSetNickName) X(    \
            TIMUninit) X(TIMSetRequestTimeout) X(TIMSetReconnectDelay) X(TIMSetGatewayCAFile) X(CreateConversation)        \
            X(DestroyConversation)                                                               \
            X(TIMGetConversation) X(TIMGetConversationCount) X(TIMGetConversationByIndex) X(       \
                GetConversationType) X(GetConversationPeer) X(GetUnreadMessageNum) X(SetReadMsg)   \
                X(GetLocalMsgs) X(GetMsgs) X(FindMessages) X(CreateTIMMessage)                     \
                    X(DestroyTIMMessage) X(AddElem) X(SendMsg) X(DelMsgFromStorage) X(             \
                        GetConversationFromMsg) X(GetMsgSender) X(GetMsgTime) X(IsMsgFromSelf)     \
                        X(IsMsgRead) X(GetMsgUniqueID) X(GetMsgLocator) X(GetMsgCustomStr) X(      \
                            SetMsgCustomStr) X(SetMsgPriority) X(GetElemCount) X(GetElem)          \
                            X(GetElemType) X(DestroyElem) X(CreateMsgTextElem) X(SetContent) X(    \
                                GetContentLen) X(GetContent) X(CreateMsgImageElem)                 \
                                X(SetImageElemPath) X(SetImageCompressLeval) X(GetImageNum) X(     \
                                    GetImages) X(GetImageType) X(GetImageSize) X(GetImageWidth)    \
                                    X(GetImageHeight) X(GetImageURLLen) X(GetImageURL) X(          \
                                        GetImageElemUUID) X(GetImageElemFormat) X(GetImageFile)    \
                                        X(CreateSoundElemHandle) X(SetSoundElemPath) X(            \
                                            SetSoundElemDuration) X(GetSoundElemDuration)          \
                                            X(GetSoundFromSoundElem) X(CreateFileElemHandle) X(    \
                                                SetFileElemFileName) X(SetFileElemFilePath)        \
                                                X(GetFileElemFileName) X(GetFileFromFileElem) X(   \
                                                    CreateCustomElemHandle) X(SetCustomElemData)   \
                                                    X(SetCustomElemDesc) X(GetCustomElemData) X(   \
                                                        GetCustomElemDesc) X(CreateFaceElemHandle) \
                                                        X(SetFaceElemIndex) X(GetFaceElemIndex)    \
                                                            X(GetGroupTipsInfoType)                \
                                                                X(GetGroupTipsInfoOperatorID)      \
                                                                    X(GetGroupTipsInfoUsersNum) X( \
                                                                        GetGroupTipsInfoUsers)     \
                                                                        X(GetGroupTipsUserInfoID)

struct TimCopy
{
#define TIM_COPY_MEMBER(name) decltype(&::name) name = nullptr;
    TIM_COPY_FUNCTIONS(TIM_COPY_MEMBER)
#undef TIM_COPY_MEMBER

    // Copies build/bin/libtim.so into folder as libtim_<tag>.so and opens it.
    bool load(const QString& folder, const QString& tag);
    void unload();
    // Sends elems (each destroyed) to peer in a conversation of convType and
    // waits for the answer; true when the message went out.
    bool send(int convType, const QByteArray& peer, const QList<TIMMsgElemHandle>& elems);
    // Elements of a local file: a picture, a recording (a duration of 0 is
    // left unset) and an attachment shown under name.
    TIMMsgElemHandle imageElem(const QString& path);
    TIMMsgElemHandle soundElem(const QString& path, uint32_t duration = 0);
    TIMMsgElemHandle fileElem(const QString& path, const QByteArray& name);
    QString error;

private:
    void* m_handle = nullptr;
};

// Loads copy from folder and signs identifier in on it at gateway, as another
// device would, its data under folder/other. Gives what failed, or nothing.
QString signInOnOtherDevice(TimCopy& copy, const QString& folder, const QByteArray& gateway,
                            const QString& identifier, const QString& sig);
