/*
 * Carries a chat client's session from sign-in to sign-out: requests go to the gateway as named
 * calls on Net, and results reach the program as tasks on the callback thread. Pushed messages are
 * queued on arrival, stored in batches by the writer thread, and announced only if the store had
 * not seen them. A session counter, raised at each sign-in and sign-out, lets late replies and
 * queued messages notice that their session has ended. Request methods copy what they need under
 * m_lock and release it before calling Net, because the mutex is not recursive and the getters
 * take it too. init() has to succeed before login(), and login() before anything that needs a
 * user.
 */
#include "Sdk.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>

#include "ImageInfo.h"
#include "Net.h"

namespace tim {

// One lock shared by all messages, taken around changes to their fields. The local static is built
// on first use, so it does not depend on the initialisation order of globals.
std::mutex& msgMutex()
{
    static std::mutex m;
    return m;
}

// ---- TaskThread

TaskThread::TaskThread()
{
    // Starts at zero, so the thread sleeps until the first post() or stop().
    sem_init(&m_ready, 0, 0);
}

// stop() must have run by now if start() did: destroying a std::thread that is still joinable
// terminates the process.
TaskThread::~TaskThread()
{
    sem_destroy(&m_ready);
}

void TaskThread::start()
{
    std::lock_guard<std::mutex> g(m_lock);
    // A second start() on a running thread does nothing; replacing a joinable std::thread would
    // terminate the process.
    if (m_running)
        return;
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

// Refuses new tasks, then adds one count with no task behind it, so work already queued still
// runs. With three tasks waiting there are four counts: three take a task each and the fourth
// finds the queue empty and ends the loop.
void TaskThread::stop()
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_running)
            return;
        m_running = false;
    }
    sem_post(&m_ready);
    // A task may stop its own thread, which cannot join itself. It is detached instead and the
    // loop ends after the remaining tasks, so this object must outlive it.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else if (m_thread.joinable())
        m_thread.join();
}

bool TaskThread::isCurrent() const
{
    return m_thread.get_id() == std::this_thread::get_id();
}

void TaskThread::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Before start() or after stop() the task is dropped without notice to the caller.
        if (!m_running)
            return;
        m_tasks.push_back(std::move(task));
    }
    sem_post(&m_ready);
}

void TaskThread::run()
{
    for (;;) {
        // A signal handler can interrupt sem_wait without a count being taken. Unless the wait is
        // repeated, the loop could meet an empty queue and take it for a stop.
        while (sem_wait(&m_ready) != 0 && errno == EINTR) {
        }
        std::function<void()> task;
        {
            std::lock_guard<std::mutex> g(m_lock);
            // Every task's count comes after its task: an empty queue is the stop's.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs with m_lock released, so a task may itself call post() or stop().
        task();
    }
}

// ---- Sdk

Sdk& Sdk::get()
{
    // Created on first use and never deleted, so static destruction at exit cannot remove it while
    // its threads still run.
    static Sdk* sdk = new Sdk;
    return *sdk;
}

Sdk::Sdk()
{
    std::random_device rd;
    // Two 32-bit draws fill the upper and lower halves; the clock is mixed in so that seeds differ
    // even where random_device is deterministic.
    m_randState = (uint64_t(rd()) << 32) ^ rd() ^
                  uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The state advances by a fixed step and the shifts and multiplications scramble a copy of it, so
// the lock is needed to keep two threads from drawing the same state. The last mask clears the top
// bit, which keeps the result within a signed 64-bit integer.
uint64_t Sdk::random64()
{
    std::lock_guard<std::mutex> g(m_randLock);
    // splitmix64
    uint64_t z = (m_randState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return (z ^ (z >> 31)) & 0x7FFFFFFFFFFFFFFFULL;
}

void Sdk::setPath(const std::string& p)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_path = p;
}

std::string Sdk::path()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_path;
}

void Sdk::setGateway(const std::string& gw)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_gateway = gw;
}

std::string Sdk::gateway()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_gateway;
}

void Sdk::setCaFile(const std::string& file)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_caFile = file;
}

std::string Sdk::caFile()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_caFile;
}

void Sdk::setRelinkDelays(uint32_t firstMs, uint32_t longestMs)
{
    std::lock_guard<std::mutex> g(m_lock);
    // A first delay of 0 means 500 ms, and the longest is never below the first: (0, 200) is kept
    // as 500 and 500.
    m_relinkFirst = firstMs ? firstMs : 500;
    m_relinkLongest = std::max(m_relinkFirst, longestMs);
}

void Sdk::setTimeout(uint32_t ms)
{
    std::lock_guard<std::mutex> g(m_lock);
    // 0 selects the default of 30 seconds rather than no limit.
    m_timeout = ms ? ms : 30000;
}

uint32_t Sdk::timeout()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_timeout;
}

// Must be called without m_lock held, since path() takes it. With no folder set, or a file that
// cannot be opened, the line is dropped.
void Sdk::log(const std::string& line)
{
    std::string folder = path();
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    // Held from open to close, so lines from different threads do not mix.
    std::lock_guard<std::mutex> g(m_logLock);
    FILE* f = std::fopen((folder + "tim.log").c_str(), "a");
    if (!f)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(f, "%s %s\n", stamp, line.c_str());
    std::fclose(f);
}

bool Sdk::initialised()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_init;
}

int Sdk::init()
{
    // Held for the whole start-up, so two threads calling init() cannot both create a Net.
    std::lock_guard<std::mutex> g(m_lock);
    if (m_path.empty())
        return kTIMErrInvalidArgument;
    ::mkdir(m_path.c_str(), 0700);
    // The result of mkdir is not looked at because an existing folder is fine. This check decides:
    // a missing parent or a plain file of that name fails here.
    struct stat st;
    if (::stat(m_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return kTIMErrLocalFile;
    if (m_init)
        return 0;
    // The receiving ends start first: the writer posts to the callback thread, and the network
    // feeds both.
    callbacks.start();
    {
        // An earlier run may have left messages behind, or the flag set for a task that the
        // stopped writer dropped. With the flag still set, queueIncoming() would not post a writer
        // task again.
        std::lock_guard<std::mutex> in(m_incomingLock);
        m_incoming.clear();
        m_writePosted = false;
    }
    writer.start();
    m_net = new Net(this);
    m_net->start();
    m_init = true;
    return 0;
}

int Sdk::uninit()
{
    Net* net = nullptr;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_init)
            return kTIMErrNotInit;
        // Changed together with the counter and m_net under one lock: a second uninit() is turned
        // away, and replies still on their way find their session over.
        m_init = false;
        m_loggedIn = false;
        m_identifier.clear();
        ++m_session;
        net = m_net;
        m_net = nullptr;
    }
    store.close();
    // Each source stops before what it feeds: first the network, then the writer, then the
    // callback thread, whose queued tasks still run.
    net->stop();
    writer.stop();
    callbacks.stop();
    // The network loop may still be unwinding when stop() ran on its own thread.
    if (!net->onNetworkThread())
        delete net;
    // Cleared last, because the writer tasks that finish during the stops above still read
    // messageCb. After another init() the program has to have set its records again.
    messageCb = nullptr;
    sigExpiredCb = nullptr;
    connCb = nullptr;
    kickCb = nullptr;
    return 0;
}

// The record is copied into the task, so the caller's own may be gone by then. Without an
// OnSuccess nothing is posted.
void Sdk::succeed(TIMCommCB cb)
{
    if (cb.OnSuccess)
        callbacks.post([cb] { cb.OnSuccess(cb.data); });
}

// The task owns a copy of the text, so the pointer handed to the program is good only during the
// call.
void Sdk::fail(TIMCommOnError f, void* data, int code, const std::string& text)
{
    if (f)
        callbacks.post([f, data, code, text] { f(code, text.c_str(), data); });
}

// The fields of a login frame, for a first sign-in and for one again after a lost connection.
static void writeLogin(Writer& w, const std::string& identifier, const std::string& sig, int appId,
                       const std::string& appIdText, const std::string& accountType)
{
    // Writes members only, without braces, so the writer must already be inside an object.
    w.Key("identifier");
    w.String(identifier.c_str());
    w.Key("sig");
    w.String(sig.c_str());
    w.Key("appId");
    w.Int(appId);
    w.Key("appIdText");
    w.String(appIdText.c_str());
    w.Key("accountType");
    w.String(accountType.c_str());
    w.Key("role");
    w.String("im");
}

// A return of 0 only means that the request was handed on; the outcome comes through cb. A nonzero
// return leaves the present session untouched. Past those checks the old session is over, even if
// the new sign-in then fails.
int Sdk::login(int appId, const std::string& accountType, const std::string& appIdText,
               const std::string& identifier, const std::string& sig, TIMCommCB cb)
{
    std::string url;
    uint64_t session;
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_init)
            return kTIMErrNotInit;
        if (identifier.empty() || sig.empty())
            return kTIMErrInvalidArgument;
        // A new sign-in replaces the session this client had.
        m_loggedIn = false;
        m_identifier.clear();
        // The reply compares this number with the current one. If one sign-in gets 5 and another
        // gets 6 before the first is answered, the first reply sees 5 against 6 and leaves the
        // newer session alone.
        session = ++m_session;
        url = m_gateway;
        net = m_net;
    }
    // Closed before the request goes out; closing afterwards could shut the store that a quick
    // reply has just opened for the new user.
    store.close();
    net->call(
        url, "login",
        [=](Writer& w) { writeLogin(w, identifier, sig, appId, appIdText, accountType); },
        [=](int code, const std::string& text, const rapidjson::Document&) {
            if (code != 0) {
                // A newer sign-in on this connection keeps it.
                if (isSession(session))
                    net->disconnect();
                fail(cb.OnError, cb.data, code, text);
                return;
            }
            {
                // Comparing and storing under one lock keeps a sign-out from slipping in between
                // and being overwritten.
                std::lock_guard<std::mutex> g(m_lock);
                if (session != m_session)
                    return;  // logged out or replaced meanwhile
                m_identifier = identifier;
                m_loggedIn = true;
                m_appId = appId;
                m_accountType = accountType;
                m_appIdText = appIdText;
                m_sig = sig;
            }
            // Opened on the network thread before any later push is read.
            if (!store.open(path(), identifier)) {
                {
                    std::lock_guard<std::mutex> g(m_lock);
                    m_loggedIn = false;
                    m_identifier.clear();
                }
                net->disconnect();
                fail(cb.OnError, cb.data, kTIMErrStore, "cannot open the local message store");
                return;
            }
            // Read once into a local, so the test and the call use the same record even if the
            // program swaps it. Posted ahead of succeed(), so OnConnected runs before the
            // sign-in's own success callback.
            TIMConnCB* conn = connCb;
            if (conn && conn->OnConnected)
                callbacks.post([conn] { conn->OnConnected(conn->data); });
            succeed(cb);
        },
        timeout());
    return 0;
}

// Ends the session locally first and tells the gateway afterwards, so the user is signed out as
// soon as this returns 0.
int Sdk::logout(const TIMCommCB* cb)
{
    Net* net;
    bool wasConnected;
    uint64_t session;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_init)
            return kTIMErrNotInit;
        // A first sign-in still waiting for its reply counts as not logged in: it is not cancelled
        // here and goes on.
        if (!m_loggedIn)
            return kTIMErrNotLoggedIn;
        m_loggedIn = false;
        m_identifier.clear();
        m_sig.clear();
        // Raising the counter also ends a running series of sign-ins again, since relink() and
        // relinkLater() compare their number before doing anything.
        session = ++m_session;
        net = m_net;
    }
    store.close();
    wasConnected = net->connected();
    // cb may be null; the empty record then makes succeed() do nothing.
    TIMCommCB copy = cb ? *cb : TIMCommCB{nullptr, nullptr, nullptr};
    if (!wasConnected) {
        // A sign-in again under way ends with its connection.
        net->disconnect();
        succeed(copy);
        return 0;
    }
    net->call(
        gateway(), "logout", nullptr,
        [this, net, copy, session](int, const std::string&, const rapidjson::Document&) {
            // Signed out locally whatever the gateway says; a sign-in made
            // since then goes on over the same connection.
            if (isSession(session))
                net->disconnect();
            succeed(copy);
        },
        timeout());
    return 0;
}

// Stays true while a lost connection is being replaced, because only the session counts here, not
// the link. Pass null to ask without needing the name.
bool Sdk::loginUser(std::string* id)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_loggedIn)
        return false;
    if (id)
        *id = m_identifier;
    return true;
}

int Sdk::networkStatus()
{
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        net = m_net;
    }
    return net && net->connected() ? kTIMConnected : kTIMDisconnected;
}

// Has no return code, so being signed out is reported through OnError like a refusal by the
// gateway.
void Sdk::setNick(const std::string& nick, TIMCommCB cb)
{
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        net = m_loggedIn ? m_net : nullptr;
    }
    if (!net) {
        fail(cb.OnError, cb.data, kTIMErrNotLoggedIn, "not logged in");
        return;
    }
    net->call(
        gateway(), "nick", [nick](Writer& w) { writeText(w, "nick", nick); },
        [this, cb](int code, const std::string& text, const rapidjson::Document&) {
            if (code == 0)
                succeed(cb);
            else
                fail(cb.OnError, cb.data, code, text);
        },
        timeout());
}

// ---- messages

static void writeConv(Writer& w, int type, const std::string& peer)
{
    // The same shape that fromWire() reads: an object "conv" with "type" and "peer".
    w.Key("conv");
    w.StartObject();
    w.Key("type");
    w.Int(type);
    writeText(w, "peer", peer);
    w.EndObject();
}

// Loads the whole file into memory. An empty file succeeds with no bytes; false means that it
// could not be opened.
static bool readFile(const std::string& path, std::string* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

static std::string baseName(const std::string& path)
{
    // Cuts after the last slash of either kind: dir/sub\a.png gives a.png. A path without one is
    // returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A nonzero return means that cb will not be called; after 0 the outcome, including a failed
// upload, comes through cb.
int Sdk::send(const ConvHandle& conv, const MsgPtr& msg, TIMCommCB cb)
{
    std::string me;
    if (!loginUser(&me))
        return kTIMErrNotLoggedIn;
    if (!conv.bound || (conv.type != kTIMConvC2C && conv.type != kTIMConvGroup))
        return kTIMErrInvalidArgument;
    {
        std::lock_guard<std::mutex> g(msgMutex());
        if (msg->elems.empty())
            return kTIMErrInvalidArgument;
        msg->convType = conv.type;
        msg->convPeer = conv.peer;
        msg->sender = me;
        msg->self = true;
        // 0 means not assigned yet. Sending the same message again keeps its uid and rand, so it
        // stays the same message to the store and the gateway.
        if (!msg->uid)
            msg->uid = random64();
        if (!msg->rand)
            msg->rand = random64();
        msg->time = static_cast<uint32_t>(std::time(nullptr));
        msg->status = kStatusSending;
        // Unknown until the gateway's reply supplies it.
        msg->seq = 0;
    }
    // Stored before any upload, so a failure has an entry to mark, and the message is already
    // known should the gateway push it back.
    store.put(*msg);
    sendWithMedia(conv, msg, 0, cb);
    return 0;
}

// Uploads the media of element `index` and of every later one, then sends.
void Sdk::sendWithMedia(const ConvHandle& conv, MsgPtr msg, size_t index, TIMCommCB cb)
{
    // Takes msgMutex itself, so it must not be called with that lock held. Its copy of msg keeps
    // the message alive until the last reply.
    auto failed = [this, msg, cb](int code, const std::string& text) {
        {
            std::lock_guard<std::mutex> g(msgMutex());
            msg->status = kStatusFailed;
        }
        store.setStatus(msg->uid, msg->convType, msg->convPeer, kStatusFailed);
        fail(cb.OnError, cb.data, code, text);
    };
    Net* net;
    {
        // Looked up afresh at each step, because the user may sign out between two uploads.
        std::lock_guard<std::mutex> g(m_lock);
        net = m_loggedIn ? m_net : nullptr;
    }
    if (!net) {
        failed(kTIMErrNotLoggedIn, "not logged in");
        return;
    }
    // Each call starts at most one upload and returns; the reply continues with the next index.
    // For a text, an image and a file, the first call skips 0 and uploads 1, its reply uploads 2,
    // and that reply enters with 3, finds nothing left and sends the message.
    for (; index < msg->elems.size(); ++index) {
        ElemPtr e = msg->elems[index];
        if (e->type != kTIMElemImage && e->type != kTIMElemSound && e->type != kTIMElemFile)
            continue;
        // Already uploaded, for instance in an earlier attempt that failed later on, so it is not
        // sent up again.
        if (!e->url.empty() || !e->images.empty())
            continue;
        std::string bytes;
        if (e->path.empty() || !readFile(e->path, &bytes)) {
            failed(kTIMErrLocalFile, "cannot read the file to send");
            return;
        }
        const std::string name =
            e->type == kTIMElemFile && !e->text.empty() ? e->text : baseName(e->path);
        // Shared because copying a std::function copies its captures; this way copies share one
        // buffer instead of duplicating the encoded file.
        auto data = std::make_shared<std::string>(base64Encode(bytes));
        // Counts the bytes of the file itself, not of its longer base64 form.
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        ImageInfo info;
        if (e->type == kTIMElemImage)
            info = imageInfo(bytes);
        net->call(
            gateway(), "upload",
            [name, data](Writer& w) {
                writeText(w, "name", name);
                writeText(w, "data", *data);
            },
            [=](int code, const std::string& text, const rapidjson::Document& d) {
                if (code != 0) {
                    failed(code, text);
                    return;
                }
                const std::string url = str(d, "url");
                {
                    std::lock_guard<std::mutex> g(msgMutex());
                    e->size = size;
                    if (e->type == kTIMElemImage) {
                        e->uuid = str(d, "uuid");
                        e->format = info.format;
                        // One upload gives three entries that differ in address: for a url U they
                        // are U, U?kind=thumb and U?kind=large.
                        for (int kind : {kTIMImageOriginal, kTIMImageThumb, kTIMImageLarge}) {
                            Image img;
                            img.type = kind;
                            img.size = size;
                            img.width = info.width;
                            img.height = info.height;
                            img.url = kind == kTIMImageOriginal
                                          ? url
                                          : url + (kind == kTIMImageThumb ? "?kind=thumb"
                                                                          : "?kind=large");
                            e->images.push_back(img);
                        }
                    } else {
                        e->url = url;
                        if (e->type == kTIMElemFile && e->text.empty())
                            e->text = name;
                    }
                }
                sendWithMedia(conv, msg, index + 1, cb);
            },
            timeout());
        return;
    }
    // Reached only when no element is left to upload, so the text made here includes the addresses
    // from the replies. It is copied out under the lock because the request must not read the
    // message while another thread changes it.
    std::string elems;
    int priority;
    uint64_t uid, rnd;
    {
        std::lock_guard<std::mutex> g(msgMutex());
        elems = elemsToJson(msg->elems, false);
        priority = msg->priority;
        uid = msg->uid;
        rnd = msg->rand;
    }
    net->call(
        gateway(), "send",
        [=](Writer& w) {
            writeConv(w, conv.type, conv.peer);
            w.Key("msg");
            w.StartObject();
            w.Key("uid");
            // Sent as decimal text because many JSON readers hold numbers as doubles, which are
            // exact only up to 2^53.
            w.String(std::to_string(uid).c_str());
            w.Key("rand");
            w.String(std::to_string(rnd).c_str());
            w.Key("priority");
            w.Int(priority);
            w.Key("elems");
            // Already JSON, so it goes in as it is; String() would quote and escape it.
            w.RawValue(elems.data(), elems.size(), rapidjson::kArrayType);
            w.EndObject();
        },
        [=](int code, const std::string& text, const rapidjson::Document& d) {
            if (code != 0) {
                failed(code, text);
                return;
            }
            {
                std::lock_guard<std::mutex> g(msgMutex());
                msg->seq = u64(d, "seq");
                const uint32_t t = static_cast<uint32_t>(num(d, "time"));
                // Without a time from the gateway, the local clock's value set in send() stays.
                if (t)
                    msg->time = t;
                msg->status = kStatusSent;
            }
            store.updateSent(*msg);
            succeed(cb);
        },
        timeout());
}

// Returns null when the conversation, its peer or the uid is missing, as the message could then be
// neither filed nor recognised as a duplicate. The read flag is left to the callers: a push is
// unread, while unseen history counts as read.
MsgPtr Sdk::fromWire(const rapidjson::Value& m, const std::string& me)
{
    auto msg = std::make_shared<Msg>();
    const auto conv = m.FindMember("conv");
    if (conv == m.MemberEnd() || !conv->value.IsObject())
        return nullptr;
    msg->convType = static_cast<int>(num(conv->value, "type"));
    msg->convPeer = str(conv->value, "peer");
    msg->sender = str(m, "sender");
    msg->self = msg->sender == me;
    msg->seq = u64(m, "seq");
    msg->rand = u64(m, "rand");
    msg->uid = u64(m, "uid");
    msg->time = static_cast<uint32_t>(num(m, "time"));
    msg->priority = static_cast<int>(num(m, "priority"));
    msg->status = msg->self ? kStatusSent : kStatusReceived;
    const auto elems = m.FindMember("elems");
    if (elems != m.MemberEnd())
        msg->elems = readElems(elems->value, false);
    if (msg->convPeer.empty() || !msg->uid)
        return nullptr;
    return msg;
}

// Dispatches on "op"; an operation other than the three handled here is ignored.
void Sdk::onPush(const rapidjson::Document& d)
{
    const std::string op = str(d, "op");
    std::string me;
    if (op == "kick") {
        if (!loginUser(&me))
            return;
        {
            std::lock_guard<std::mutex> g(m_lock);
            // A number rather than a flag, so the next sign-in, which gets a new number, is free
            // of it without any reset.
            m_kickedSession = m_session;
        }
        TIMForceOfflineCB* kick = kickCb;
        // Still reported as logged in until the program signs out.
        if (kick && kick->OnKickOffline)
            callbacks.post([kick] { kick->OnKickOffline(kick->data); });
        return;
    }
    if (op == "sigExpired") {
        TIMUserSigExpiredCB* cb = sigExpiredCb;
        if (cb && cb->OnUserSigExpired)
            callbacks.post([cb] { cb->OnUserSigExpired(cb->data); });
        return;
    }
    if (op != "message" || !loginUser(&me))
        return;
    const auto m = d.FindMember("msg");
    if (m == d.MemberEnd() || !m->value.IsObject())
        return;
    MsgPtr msg = fromWire(m->value, me);
    if (!msg)
        return;
    msg->read = false;
    // Tagged with the session on arrival, since the user may have changed by the time the writer
    // gets to it.
    queueIncoming(msg, session());
}

uint64_t Sdk::session()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_session;
}

// The answer can be outdated once the lock is released. Code that changes session state must
// compare under the same lock as the change, as login() and endSession() do.
bool Sdk::isSession(uint64_t session)
{
    return this->session() == session;
}

void Sdk::queueIncoming(const MsgPtr& msg, uint64_t session)
{
    bool post;
    {
        std::lock_guard<std::mutex> g(m_incomingLock);
        m_incoming.emplace_back(msg, session);
        // Only the push that finds no writer task pending posts one, so a hundred pushes arriving
        // while the writer is busy cost one task. Queue and flag change under the same lock, so no
        // message is left without a task.
        post = !m_writePosted;
        m_writePosted = true;
    }
    if (post)
        writer.post([this] { writeIncoming(); });
}

// Writer thread: one transaction for what has arrived (up to a batch), then
// one callback with the messages that were new.
bool Sdk::writeIncoming()
{
    std::vector<MsgPtr> batch;
    bool more;
    const uint64_t current = session();
    {
        std::lock_guard<std::mutex> g(m_incomingLock);
        // Dropped entries do not count towards the batch.
        while (!m_incoming.empty() && batch.size() < kWriteBatch) {
            // Messages of a session that has ended are not this user's.
            if (m_incoming.front().second == current)
                batch.push_back(m_incoming.front().first);
            m_incoming.pop_front();
        }
        more = !m_incoming.empty();
        // Stays set while messages remain, because this call posts the next task itself. With 1200
        // queued, the batches are 500, 500 and 200; the first two return true and the last clears
        // the flag.
        m_writePosted = more;
    }
    // Posting again instead of looping lets other writer tasks, such as a history page, have their
    // turn.
    if (more)
        writer.post([this] { writeIncoming(); });
    if (batch.empty())
        return more;
    // A message seen before (sent from here, or delivered twice) is not new.
    const std::vector<bool> fresh = store.putNew(batch);
    std::vector<MsgPtr> news;
    for (size_t i = 0; i < batch.size(); ++i)
        if (fresh[i])
            news.push_back(batch[i]);
    TIMMessageCB* cb = messageCb;
    if (news.empty() || !cb || !cb->OnNewMessage)
        return more;
    // The captured list keeps the messages alive until the task has run. The handles exist only
    // for the duration of OnNewMessage and are deleted right after it.
    callbacks.post([cb, news] {
        std::vector<TIMMessageHandle> handles;
        handles.reserve(news.size());
        for (const MsgPtr& m : news)
            handles.push_back(new MsgHandle{m});
        cb->OnNewMessage(handles.data(), static_cast<uint32_t>(handles.size()), cb->data);
        for (TIMMessageHandle h : handles)
            delete static_cast<MsgHandle*>(h);
    });
    return more;
}

// Network thread: the signed-in connection is gone. The session stays and is
// signed in again on a new connection; until then requests fail at once.
void Sdk::onConnectionLost(bool)
{
    uint64_t session;
    bool kicked;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // A session ended locally is already marked signed out when its connection closes, so a
        // deliberate disconnect does not lead to a new sign-in.
        if (!m_loggedIn)
            return;
        session = m_session;
        kicked = m_kickedSession == m_session;
    }
    TIMConnCB* cb = connCb;
    if (cb && cb->OnDisconnected)
        callbacks.post([cb] { cb->OnDisconnected(cb->data); });
    // Signed in elsewhere: the program signs out.
    if (kicked)
        return;
    log("the connection to the gateway was lost; signing in again");
    // Attempt 0 goes out at once; delays begin only after it fails.
    relink(session, 0);
}

void Sdk::relinkLater(uint64_t session, unsigned attempt)
{
    uint32_t delay;
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (session != m_session || !m_net)
            return;
        // Doubles with each attempt: with 500 and 4000 ms, attempts 1 to 4 wait 500, 1000, 2000
        // and 4000, and later ones stay at 4000. Limiting the shift to 16 and shifting in 64 bits
        // keeps a large first delay from overflowing.
        const unsigned shift = std::min(attempt > 0 ? attempt - 1 : 0u, 16u);
        delay = std::min<uint64_t>(uint64_t(m_relinkFirst) << shift, m_relinkLongest);
        net = m_net;
    }
    // relink() checks the session again, as the user may sign out while the timer runs.
    net->after(delay, [this, session, attempt] { relink(session, attempt); });
}

// Repeats the sign-in with the saved details but, unlike login(), keeps the session number and
// leaves the store open, so to the program it is the same session.
void Sdk::relink(uint64_t session, unsigned attempt)
{
    std::string url, identifier, sig, accountType, appIdText;
    int appId;
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (session != m_session || !m_loggedIn || !m_net)
            return;
        url = m_gateway;
        identifier = m_identifier;
        sig = m_sig;
        accountType = m_accountType;
        appIdText = m_appIdText;
        appId = m_appId;
        net = m_net;
    }
    net->call(
        url, "login",
        [=](Writer& w) { writeLogin(w, identifier, sig, appId, appIdText, accountType); },
        [=](int code, const std::string& text, const rapidjson::Document&) {
            if (!isSession(session))
                return;  // signed out or in anew meanwhile
            if (code == 0) {
                log("signed in again on a new connection");
                TIMConnCB* cb = connCb;
                if (cb && cb->OnConnected)
                    callbacks.post([cb] { cb->OnConnected(cb->data); });
                return;
            }
            // These two codes mean that no answer came, so it tries again for as long as the
            // session lasts. Any other code is taken as a refusal and ends the session.
            if (code == kTIMErrNetwork || code == kTIMErrTimeout) {
                relinkLater(session, attempt + 1);
                return;
            }
            endSession(session, code, text);
        },
        timeout());
}

void Sdk::endSession(uint64_t session, int code, const std::string& text)
{
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // The counter moves on below, so a second refusal for the same session stops here and the
        // program is told once.
        if (session != m_session)
            return;
        m_loggedIn = false;
        m_identifier.clear();
        m_sig.clear();
        ++m_session;
        net = m_net;
    }
    // Called after the lock is released, because log() takes m_lock through path().
    log("the gateway refused the session (" + std::to_string(code) + "): " + text);
    store.close();
    if (net)
        net->disconnect();
    // The program signs in again with a new signature.
    TIMUserSigExpiredCB* cb = sigExpiredCb;
    // Every refusal is reported as an expired signature; the actual code and text go only to the
    // log.
    if (cb && cb->OnUserSigExpired)
        callbacks.post([cb] { cb->OnUserSigExpired(cb->data); });
}

namespace {

// On the callback thread: the messages as handles that live for the call.
// A page's handles sit on the stack; a longer list takes one allocation.
void callWith(const TIMGetMsgCB& cb, std::vector<MsgPtr> msgs)
{
    constexpr size_t kOnStack = 32;
    const size_t n = msgs.size();
    std::array<MsgHandle, kOnStack> heldHere;
    std::array<TIMMessageHandle, kOnStack> handlesHere;
    std::unique_ptr<MsgHandle[]> heldFar;
    std::unique_ptr<TIMMessageHandle[]> handlesFar;
    MsgHandle* held = heldHere.data();
    TIMMessageHandle* handles = handlesHere.data();
    // The unique_ptrs free the longer arrays on return, after the callback has finished with them.
    if (n > kOnStack) {
        heldFar.reset(new MsgHandle[n]);
        handlesFar.reset(new TIMMessageHandle[n]);
        held = heldFar.get();
        handles = handlesFar.get();
    }
    for (size_t i = 0; i < n; ++i) {
        held[i].msg = std::move(msgs[i]);
        // Points into the array above, so the program must not keep a handle past the callback.
        handles[i] = &held[i];
    }
    // An empty result is still a success, passed as a null list with a count of 0.
    if (cb.OnSuccess)
        cb.OnSuccess(n == 0 ? nullptr : handles, static_cast<uint32_t>(n), cb.data);
}

}  // namespace

// For callers on other threads; tasks already on the callback thread use callWith() directly. The
// lambda is mutable so that the list can be moved out of it.
void Sdk::deliver(TIMGetMsgCB cb, std::vector<MsgPtr> msgs)
{
    callbacks.post([cb, msgs = std::move(msgs)]() mutable { callWith(cb, std::move(msgs)); });
}

// Answered from the store alone, so it also works while the connection is down, provided the user
// is signed in.
int Sdk::localMessages(const ConvHandle& conv, int count, uint64_t beforeSeq, TIMGetMsgCB cb)
{
    if (!loginUser(nullptr))
        return kTIMErrNotLoggedIn;
    if (!conv.bound)
        return kTIMErrInvalidArgument;
    // Read and answered in one task of the callback thread.
    callbacks.post([this, conv, count, beforeSeq, cb] {
        callWith(cb, store.list(conv.type, conv.peer, count, beforeSeq));
    });
    return 0;
}

// Passes through three threads: the reply is parsed on the network side, the writer merges the
// page with the store, and the callback thread hands it over.
int Sdk::serverMessages(const ConvHandle& conv, int count, uint64_t beforeSeq, TIMGetMsgCB cb)
{
    std::string me;
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_loggedIn)
            return kTIMErrNotLoggedIn;
        // Copied now, because fromWire() needs the name of the user who asked, not of one who
        // signs in before the reply.
        me = m_identifier;
        net = m_net;
    }
    if (!conv.bound)
        return kTIMErrInvalidArgument;
    net->call(
        gateway(), "history",
        [=](Writer& w) {
            writeConv(w, conv.type, conv.peer);
            w.Key("count");
            w.Int(count);
            w.Key("before");
            w.String(std::to_string(beforeSeq).c_str());
        },
        [=](int code, const std::string& text, const rapidjson::Document& d) {
            if (code != 0) {
                fail(cb.OnError, cb.data, code, text);
                return;
            }
            std::vector<MsgPtr> page;
            // A missing or malformed list counts as an empty page, not as an error; single entries
            // that cannot be read are skipped.
            const auto list = d.FindMember("msgs");
            if (list != d.MemberEnd() && list->value.IsArray()) {
                for (const auto& m : list->value.GetArray())
                    if (MsgPtr msg = fromWire(m, me))
                        page.push_back(msg);
            }
            // After the pushes read before it, so a pushed message is never
            // taken for old history.
            writer.post([this, cb, page] {
                // Repeats until the queue is empty. Tasks that writeIncoming() posted meanwhile
                // then find nothing to do.
                while (writeIncoming()) {
                }
                std::vector<MsgPtr> out;
                for (const MsgPtr& msg : page) {
                    // The stored copy takes the place of the gateway's, so what this client has
                    // recorded about the message, such as having read it, is kept.
                    if (MsgPtr known = store.byUid(msg->convType, msg->convPeer, msg->uid)) {
                        out.push_back(known);
                        continue;
                    }
                    // Older history that this client never saw counts as read.
                    msg->read = true;
                    store.put(*msg);
                    out.push_back(msg);
                }
                deliver(cb, out);
            });
        },
        timeout());
    return 0;
}

int Sdk::findMessages(const ConvHandle& conv, std::vector<TIMMsgLocator> locators, TIMGetMsgCB cb)
{
    if (!loginUser(nullptr))
        return kTIMErrNotLoggedIn;
    if (!conv.bound)
        return kTIMErrInvalidArgument;
    callbacks.post([this, conv, locators = std::move(locators), cb] {
        std::vector<MsgPtr> out;
        for (const TIMMsgLocator& l : locators) {
            // A locator may match no message or several. Results follow the order of the locators,
            // and a message matched by two of them appears twice.
            auto found = store.find(conv.type, conv.peer, l.seq, l.rand, l.time);
            out.insert(out.end(), found.begin(), found.end());
        }
        callWith(cb, std::move(out));
    });
    return 0;
}

// done runs on the callback thread for local and remote media alike, and is not called when the
// return value is nonzero.
int Sdk::fetch(const std::string& url, const std::string& localPath,
               std::function<void(int, const std::string&, const std::string&)> done)
{
    // Without an address the file is read on the caller's thread before returning, and no sign-in
    // is needed.
    if (url.empty()) {
        std::string bytes;
        if (localPath.empty() || !readFile(localPath, &bytes))
            return kTIMErrNotFound;
        callbacks.post([done, bytes] { done(0, std::string(), bytes); });
        return 0;
    }
    Net* net;
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_loggedIn)
            return kTIMErrNotLoggedIn;
        net = m_net;
    }
    net->call(
        gateway(), "download", [url](Writer& w) { writeText(w, "url", url); },
        [this, done](int code, const std::string& text, const rapidjson::Document& d) {
            // On failure the bytes are empty and code tells why.
            std::string bytes = code == 0 ? base64Decode(str(d, "data")) : std::string();
            callbacks.post([done, code, text, bytes] { done(code, text, bytes); });
        },
        timeout());
    return 0;
}

}  // namespace tim
