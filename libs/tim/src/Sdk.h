#pragma once
// The SDK's process-wide core: settings, the signed-in session, the gateway
// connection on its network thread and the callback thread.

#include <rapidjson/document.h>
#include <semaphore.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "Codec.h"
#include "Store.h"
#include "TimTypes.h"
#include "libtim.h"

namespace tim {

// Runs tasks in order on one thread of its own.
class TaskThread
{
public:
    TaskThread();
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;
    void start();
    void stop();
    void post(std::function<void()> task);
    bool isCurrent() const;

private:
    void run();
    std::thread m_thread;
    std::mutex m_lock;
    // One count for each queued task and one for a stop. A post makes a
    // system call only when the thread sleeps, and the thread takes its lock
    // without it ever being marked as waited on.
    sem_t m_ready;
    std::deque<std::function<void()>> m_tasks;
    bool m_running = false;
};

class Net;

// (code, error, reply document)
using Reply = std::function<void(int, const std::string&, const rapidjson::Document&)>;
using Fields = std::function<void(Writer&)>;

class Sdk
{
public:
    static Sdk& get();

    // settings
    void setPath(const std::string& p);
    std::string path();
    void setGateway(const std::string& g);
    std::string gateway();
    void setTimeout(uint32_t ms);
    uint32_t timeout();
    // Pauses between the sign-ins again after a lost connection: the first,
    // doubled up to the longest.
    void setRelinkDelays(uint32_t firstMs, uint32_t longestMs);
    // PEM certificates a wss:// gateway may chain to besides the system's.
    void setCaFile(const std::string& file);
    std::string caFile();

    // Read on the SDK's threads, set by the program.
    std::atomic<TIMMessageCB*> messageCb{nullptr};
    std::atomic<TIMUserSigExpiredCB*> sigExpiredCb{nullptr};
    std::atomic<TIMConnCB*> connCb{nullptr};
    std::atomic<TIMForceOfflineCB*> kickCb{nullptr};
    std::atomic<int> mode{0};

    int init();
    int uninit();
    bool initialised();

    int login(int appId, const std::string& accountType, const std::string& appIdText,
              const std::string& identifier, const std::string& sig, TIMCommCB cb);
    int logout(const TIMCommCB* cb);
    bool loginUser(std::string* id);
    int networkStatus();
    void setNick(const std::string& nick, TIMCommCB cb);

    int send(const ConvHandle& conv, const MsgPtr& msg, TIMCommCB cb);
    int localMessages(const ConvHandle& conv, int count, uint64_t beforeSeq, TIMGetMsgCB cb);
    int serverMessages(const ConvHandle& conv, int count, uint64_t beforeSeq, TIMGetMsgCB cb);
    int findMessages(const ConvHandle& conv, std::vector<TIMMsgLocator> locators, TIMGetMsgCB cb);
    // Media of an element: from the gateway by address, or the local file this
    // client sent it from.
    int fetch(const std::string& url, const std::string& localPath,
              std::function<void(int, const std::string&, const std::string&)> done);

    // One line in "tim.log" of the data folder.
    void log(const std::string& line);

    Store store;
    TaskThread callbacks;
    // Writes pushed messages to the store in batches, off the network thread.
    TaskThread writer;
    uint64_t random64();

    // network thread entry points (called by Net)
    void onPush(const rapidjson::Document& d);
    void onConnectionLost(bool kicked);

    // Calls a success/error record on the callback thread.
    void succeed(TIMCommCB cb);
    void fail(TIMCommOnError f, void* data, int code, const std::string& text);
    void deliver(TIMGetMsgCB cb, std::vector<MsgPtr> msgs);

    // Most pushed messages written in one transaction.
    static constexpr size_t kWriteBatch = 500;

private:
    Sdk();
    MsgPtr fromWire(const rapidjson::Value& m, const std::string& me);
    void queueIncoming(const MsgPtr& msg, uint64_t session);
    // Writes one batch; true while more wait.
    bool writeIncoming();
    uint64_t session();
    // True while no sign-in or sign-out has come after the one that had session.
    bool isSession(uint64_t session);
    void sendWithMedia(const ConvHandle& conv, MsgPtr msg, size_t index, TIMCommCB cb);
    // Network thread: signs the session in again on a new connection.
    void relink(uint64_t session, unsigned attempt);
    void relinkLater(uint64_t session, unsigned attempt);
    // The gateway refused the session: it ends, and the program is told.
    void endSession(uint64_t session, int code, const std::string& text);

    std::mutex m_lock;
    std::string m_path;
    std::string m_gateway;
    std::string m_caFile;
    uint32_t m_timeout = 30000;
    bool m_init = false;
    std::string m_identifier;
    bool m_loggedIn = false;
    uint64_t m_session = 0;
    // What the session signed in with, for a sign-in again on a new connection.
    int m_appId = 0;
    std::string m_accountType;
    std::string m_appIdText;
    std::string m_sig;
    // The session the gateway pushed out (signed in elsewhere): not signed in again.
    uint64_t m_kickedSession = 0;
    uint32_t m_relinkFirst = 500;
    uint32_t m_relinkLongest = 4000;
    Net* m_net = nullptr;
    std::mutex m_logLock;
    // Pushed messages waiting for the writer, with the session they came in.
    std::mutex m_incomingLock;
    std::deque<std::pair<MsgPtr, uint64_t>> m_incoming;
    bool m_writePosted = false;
    std::mutex m_randLock;
    uint64_t m_randState = 0;
};

}  // namespace tim
