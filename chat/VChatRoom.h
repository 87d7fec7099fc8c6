#pragma once

#include <QAtomicInt>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <limits>
#include <vector>

#include "VChatRecords.h"
#include "VCompanyInfo.h"
#include "VDepartment.h"
#include "VFriendInfo.h"
#include "VGroupInfo.h"
#include "VPeerInfo.h"
#include "VProjectGroup.h"
#include "VProjectInfo.h"

// One conversation of the signed-in user with one peer: the peer (and the one
// typed view of its kind), the unread count, the top mark, the last message
// shown in the chat list and the state of the room's own local record.
//
// Setters change and signal only on a change. A change of id, top mark or
// last-activity date marks a saved room (record state 0) as changed (2)
// before the value's own signal; a new room (1) stays new.
class GetMessageCallBack;
class SyncMessageCallBack;
class VChatMessageInfo;
class VChatMessageInfoList;

class VChatRoom : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ getId WRITE setId NOTIFY idChanged)
    Q_PROPERTY(VPeerInfo* peer READ getPeer NOTIFY peerChanged)
    Q_PROPERTY(VFriendInfo* peerToFriend READ peerToFriend NOTIFY friendChanged)
    Q_PROPERTY(VGroupInfo* peerToGroup READ peerToGroup NOTIFY groupChanged)
    Q_PROPERTY(VProjectInfo* peerToProject READ peerToProject NOTIFY projectChanged)
    Q_PROPERTY(VCompanyInfo* peerToCompany READ peerToCompany NOTIFY companyChanged)
    Q_PROPERTY(VProjectGroup* peerToProjectGroup READ peerToProjectGroup NOTIFY projectGroupChanged)
    Q_PROPERTY(VDepartment* peerToDepartment READ peerToDepartment NOTIFY departmentChanged)
    Q_PROPERTY(int unreadMessageCount READ getUnreadMessageCount WRITE setUnreadMessageCount NOTIFY
                   unreadMessageCountChanged)
    Q_PROPERTY(bool isActiveChatPage READ isActiveChatPage WRITE setIsActiveChatPage NOTIFY
                   isActiveChatPageChanged)
    Q_PROPERTY(int isTop READ isTop WRITE setIsTop NOTIFY isTopChanged)
    Q_PROPERTY(QDateTime lastModifyDate READ getLastModifyDate WRITE setLastModifyDate NOTIFY
                   lastModifyDateChanged)
    Q_PROPERTY(
        QString lastMessageId READ lastMessageId WRITE setLastMessageId NOTIFY lastMessageIdChanged)
    Q_PROPERTY(QString lastMessage READ lastMessage WRITE setLastMessage NOTIFY lastMessageChanged)
    Q_PROPERTY(int recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(int convType READ convType WRITE setConvType NOTIFY convTypeChanged)
    Q_PROPERTY(QString convPeer READ convPeer WRITE setConvPeer NOTIFY convPeerChanged)

public:
    enum VChatRoomType
    {
        SingleRoom = 1,
        CompanyRoom = 2,
        ProjectRoom = 3,
        GroupRoom = 4,
        ProjectGroupRoom = 5,
        DepartmentRoom = 6
    };
    Q_ENUM(VChatRoomType)

    enum RecordState
    {
        Saved = 0,
        New = 1,
        Changed = 2,
        // What a new room's row asks of the store: insert or replace.
        Replace = 4
    };

    // For QML only; the facade makes rooms for a peer.
    explicit VChatRoom(QObject* parent = nullptr);
    VChatRoom(VPeerInfo* peer, QObject* parent);
    ~VChatRoom() override;

    // The room category of a peer type: company 2, project 3, group 4, project
    // group 5, department 6, anything else 1 (one-to-one).
    static int getChatRoomType(int peerType);

    QString getId() const;
    VPeerInfo* getPeer() const;
    // Empty when the peer is gone.
    QString getPeerId() const;
    // The category of the room's peer; 1 without a peer.
    int getPeerType() const;
    int getUnreadMessageCount() const;
    QDateTime getLastModifyDate() const;
    // The last modify date as msecs since the epoch (oldest when unset), kept
    // so that ordering rooms needs no time-zone conversion.
    qint64 lastModifyKey() const;

    VFriendInfo* peerToFriend() const;
    VGroupInfo* peerToGroup() const;
    VProjectInfo* peerToProject() const;
    VCompanyInfo* peerToCompany() const;
    VProjectGroup* peerToProjectGroup() const;
    VDepartment* peerToDepartment() const;
    bool isActiveChatPage() const;
    int isTop() const;
    QString lastMessageId() const;
    QString lastMessage() const;
    int recordState() const;
    int convType() const;
    QString convPeer() const;

    void setPeerToFriend(VFriendInfo* arg);
    void setPeerToGroup(VGroupInfo* arg);
    void setPeerToProject(VProjectInfo* arg);
    void setPeerToCompany(VCompanyInfo* arg);
    void setPeerToProjectGroup(VProjectGroup* arg);
    void setPeerToDepartment(VDepartment* arg);

    // The room's row of tb_ChatRoom. A new room is written as a replace and
    // carries its peer, its creator (the signed-in user's id) and now as its
    // creation date; a saved or changed one only its own columns.
    QJsonObject getJson(const QString& signedInUserId) const;
    // Reads a stored room row; a room read back is saved.
    void setInfo(const QJsonObject& row);
    // {"EntityName": "VChatMessage", "Rows"} of the changed messages (each given
    // the room's id), oldest first and at most limit of them when limit > 0, or
    // an empty object.
    QJsonObject getMessagesJson(int limit = 0);
    // The number of listed messages that were unsaved and are saved now.
    int setMessagesSaved(const QJsonObject& set);
    // The rows a save of the room's messages writes (at most limit messages
    // when limit > 0); false (with a log line naming the room, never the rows)
    // when the peer is gone.
    bool takeMessageRows(const QString& signedInUserId, QJsonObject* roomRow,
                         QJsonObject* messageSet, int limit = 0);
    // Pages of stored messages; -1 while a load runs.
    int loadLocalMessages(int count);

    void setAllMessagesRead();
    // A one-to-one room takes the peer of peerId anew when its type changed,
    // or when its peer is gone (a friend removed, then added again).
    void refreshPeer(QString peerId, int peerType);
    bool needSaveMessages() const;
    bool isImageCaching() const;
    // Image fetches of the room's messages; never below 0.
    void countImageFetch(int delta);
    int imageFetchCount() const { return m_imageFetchCount; }

    // Paging counters: shown, loaded and known messages (-1 until counted).
    int shownCount() const { return m_shownCount.loadAcquire(); }
    int loadedCount() const { return m_loadedCount.loadAcquire(); }
    int totalCount() const { return m_totalCount.loadAcquire(); }

    // The room's side of its instant-messaging conversation.
    void initTxConversation();
    void refreshTxUnreadCount();
    void loadTxLastMessage();
    void syncTxMessages();
    // The records of one reply, each inserted at the front.
    void insertTxMessages(const std::vector<LocalMessage>& records);

public slots:
    void setId(QString arg);
    void setUnreadMessageCount(int arg);
    void setIsActiveChatPage(bool arg);
    void setIsTop(int arg);
    void setLastModifyDate(QDateTime arg);
    void setLastMessage(QString arg);
    void setLastMessageId(QString arg);
    // A new room is never demoted to a changed one.
    void setRecordState(int arg);
    void setConvType(int arg);
    void setConvPeer(QString arg);
    // The argument is not used: entering and leaving the page both clear the count.
    void clearUnreadMessages(bool arg);

    void addChatMessage(VChatMessageInfo* info);
    VChatMessageInfo* getChatMessageInfoById(QString messageID);
    VChatMessageInfo* createChatMessageInfo();
    void setMessageUnread(QString messageId);
    VChatMessageInfo* getLastMessageInfo() const;
    VChatMessageInfoList* getChatMessageList() const;
    void getPrePic(QString picId);
    void getNextPic(QString picId);
    void removeChatMessage(QString msgId);

    VChatMessageInfoList* getChatMessages();
    int getChatMessageShowCount() const;
    int getMoreChatMessages();
    bool haveMoreMessage() const;
    QString getLocalChatImageMessages();

    QString chatRoomTxUserId() const;
    VChatRoomType chatRoomType() const;
    void setTxMessageAllRead();
    void getLocalChatMessagesByTx(int count = 10);
    void getMoreMessagesByTx(int count = 10);
    int getTXLocalMsgCount() const;
    int getTxMoreMsgCount() const;
    void onGetLocalChatMessageByTxSuccess(const std::vector<LocalMessage>& localMsgs);
    void onGetMoreChatMessageByTxSuccess(const std::vector<LocalMessage>& localMsgs);
    void onSetTxLastMessageSuccess(const std::vector<LocalMessage>& localMsgs);
    void onGetLocalChatMessageByTxError(int errorcode, QString msg);
    void syncLastMsgSuccess();
    void syncLastMsgError(int errorCode, QString errorMsg);
    void onTxUserIdChanged();

signals:
    void idChanged(QString id);
    void peerChanged();
    void friendChanged(VFriendInfo* arg);
    void groupChanged(VGroupInfo* arg);
    void projectChanged(VProjectInfo* arg);
    void companyChanged(VCompanyInfo* arg);
    void projectGroupChanged(VProjectGroup* arg);
    void departmentChanged(VDepartment* arg);
    void unreadMessageCountChanged(int oldCount, int newCount);
    void isActiveChatPageChanged(bool arg);
    void isTopChanged(int isTop);
    void lastModifyDateChanged();
    void lastMessageIdChanged(QString lastMessageId);
    void lastMessageChanged(QString lastMessage);
    void recordStateChanged();
    void convTypeChanged(int convType);
    void convPeerChanged(QString convPeer);
    void getTxLocalMsgSuccess(QString roomId, int size);
    void getTxMoreMsgSuccess(QString roomId, int size, int total);
    void getTxLocalMsgError(QString roomId, int errorCode, QString error);

private:
    void markChanged();
    void setPeerViews();
    void bindPeer(VPeerInfo* peer);
    void onPeerDestroyed(QObject* peer);
    void setUp();
    void raiseUnread();
    void markRead(VChatMessageInfo* info);
    void stepPicture(const QString& picId, bool forward);
    void afterTxUserId();
    QString peerName(const QString& txUserId, bool* known) const;
    QString tipsText(const std::vector<LocalMessage>& records) const;
    // The callback object of one kind of read, made at its first read.
    GetMessageCallBack* reader(GetMessageCallBack** cb,
                               void (VChatRoom::*onSuccess)(const std::vector<LocalMessage>&));
    SyncMessageCallBack* syncer();

    QString m_id;
    QPointer<VPeerInfo> m_peer;
    // The id and room category of the peer the room was made for; kept when
    // the peer object goes, so that a one-to-one room can take its peer anew.
    QString m_peerId;
    int m_peerRoomType = SingleRoom;
    QPointer<VFriendInfo> m_peerToFriend;
    QPointer<VGroupInfo> m_peerToGroup;
    QPointer<VProjectInfo> m_peerToProject;
    QPointer<VCompanyInfo> m_peerToCompany;
    QPointer<VProjectGroup> m_peerToProjectGroup;
    QPointer<VDepartment> m_peerToDepartment;
    int m_unreadMessageCount = 0;
    bool m_isActiveChatPage = false;
    int m_isTop = 0;
    QDateTime m_lastModifyDate;
    qint64 m_lastModifyKey = std::numeric_limits<qint64>::min();
    QString m_lastMessageId;
    QString m_lastMessage;
    int m_recordState = New;
    int m_convType = 0;
    QString m_convPeer;

    VChatMessageInfoList* m_messages = nullptr;
    QAtomicInt m_shownCount{-1};
    QAtomicInt m_loadedCount{-1};
    QAtomicInt m_totalCount{-1};
    bool m_loading = false;
    int m_imageFetchCount = 0;
    GetMessageCallBack* m_localCb = nullptr;
    GetMessageCallBack* m_moreCb = nullptr;
    GetMessageCallBack* m_lastCb = nullptr;
    SyncMessageCallBack* m_syncCb = nullptr;
    int m_localMsgCount = 0;
    int m_moreMsgCount = 0;
    QMetaObject::Connection m_txIdWait;
};
