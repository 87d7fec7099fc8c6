#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

// Synchronous POST, at most timeout() ms. The request runs on a thread of its
// own while the caller blocks: no event loop runs on the caller's thread, so a
// window cannot be deleted under a handler that waits here.
class HttpWindow : public QObject
{
    Q_OBJECT
public:
    HttpWindow(QNetworkAccessManager* networkAccessManager, QObject* parent);
    void setNetworkAccessManager(QNetworkAccessManager* manager);

    void post(QUrl url, QByteArray data);
    QByteArray replyData() const;
    void setTimeout(int ms);
    int timeout() const;
    bool timedOut() const;

private:
    // The caller's manager; the request itself goes through one of its own thread.
    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_replyData;
    int m_timeout = 60000;
    bool m_timedOut = false;
};
