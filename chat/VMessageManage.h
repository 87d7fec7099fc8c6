#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class VChatTextDecipher;
class VGetMessagesFlow;
class VLocalDBService;
class VPageText;
class VTolVaneUser;
class VUpdateMessageIndexFlow;
struct VDBCell;
struct VDBChatPage;
struct VDBRows;

// Pages of about 20 messages of one peer's history, oldest first: each day
// read from the local chat messages or the day cache when held there, from
// the server otherwise. Only the newest request is answered, and always:
// with a page, or with the failure of the index update.
class VMessageManage : public QObject
{
    Q_OBJECT
public:
    explicit VMessageManage(QObject* parent = nullptr);

    void init(VTolVaneUser* user, VUpdateMessageIndexFlow* indexFlow,
              VGetMessagesFlow* messagesFlow, VLocalDBService* localStore);

    void getCacheMessageLastPage(int peerType, QString peerId, QJSValue callback);
    void getCacheMessageFirstPage(int peerType, QString peerId, QJSValue callback);
    void getCacheMessagePageByDate(int peerType, QString peerId, QString sendDate,
                                   QJSValue callback);
    void getCacheMessagePrevPage(int peerType, QString peerId, QJSValue callback);
    void getCacheMessageNextPage(int peerType, QString peerId, QJSValue callback);
    // At sign-out: the index update and day loads under way end, and the
    // request waiting for them is never answered.
    void abortAll();

    // The server's peer type of a VPeerType for the index request; -1 for none.
    static int serverPeerType(int peerType);

public slots:
    void updateIndexFinished(int code, QString data);
    void getMessageFinished(int code, QString data, int page);

private:
    void beginRequest(const QString& peerId, const QJSValue& callback);
    void updateIndex(int peerType, const QString& peerId);
    void loadCachePage(int queryMode, const QString& sendDay, int sendDayIndex, int readCount);
    void keepPagePosition(const QJsonObject& plan);
    void loadPageRows(VDBChatPage& page);
    void finishPage();
    void replyEmptyPage();
    void reply(int code, const QString& data);
    // Appends a day's rows oldest first to the page text, each after a comma
    // unless it is the page's first.
    void appendDayRows(const QJsonObject& day, VPageText* text, bool* first) const;
    void appendLocalRows(const VDBRows& day, int source, VPageText* text, bool* first);
    // A cell deciphered, as a JSON string.
    void appendDeciphered(const VChatTextDecipher& decipher, int kind, const VDBRows& day,
                          const VDBCell& cell, VPageText* text);

    VTolVaneUser* m_user = nullptr;
    VUpdateMessageIndexFlow* m_indexFlow = nullptr;
    VGetMessagesFlow* m_messagesFlow = nullptr;
    VLocalDBService* m_localStore = nullptr;

    QString m_beginDay;
    int m_beginDayIndex = -1;
    int m_beginReadCount = 0;
    bool m_hasPrev = false;
    QString m_endDay;
    int m_endDayIndex = -1;
    int m_endReadCount = 0;
    bool m_hasNext = false;
    QString m_peerId;
    QJSValue m_callback;
    int m_pendingCount = 0;
    QMap<QString, QJsonObject> m_dayRows;
    // The days read from the local store, as values.
    struct LocalDay
    {
        int source = 0;
        QSharedPointer<VDBRows> rows;
    };
    QMap<QString, LocalDay> m_localDays;
    // The part of each server day the page shows: (offset newest first, count; 0 whole day).
    QMap<QString, QPair<int, int>> m_dayParts;
    // The number of the newest request; answers of older ones are ignored.
    int m_request = 0;
    // The request of each index update under way, in the flow's answer order.
    QList<int> m_indexWaits;
    // The keys of the local rows in the page's order, made for the columns
    // and source of the days read last.
    struct RowKey
    {
        enum
        {
            Source = -1,
            State = -2
        };
        int column;  // or Source, State
        int kind;
        bool deciphered;
        QString lead;  // the key's text with its colon, after a comma but for the first
    };
    struct
    {
        QStringList columns;
        int source = -1;
        QVector<RowKey> keys;
    } m_rowKeys;
    QByteArray m_plain;  // a deciphered text's bytes
};
