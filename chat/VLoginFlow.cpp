/*
 * Runs sign-in requests one at a time through three stages: the REST login, the chat SDK login
 * with the id and signature it returned, and the loading of the dictionaries. Each answer slot
 * first checks m_stage and m_state, so an answer that comes too late changes nothing in the
 * running attempt. All failures meet in failAttempt, which reports, closes what the attempt opened
 * and moves on; success ends in finish. init must come before execute, and cancel ends an attempt
 * without a signal.
 */
#include "VLoginFlow.h"
#include "VRedaction.h"

#include <QDebug>
#include <QTimer>

#include "VChatSdk.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"
#include "VUserService.h"
#include "VUtils.h"

VLoginFlow::VLoginFlow(QObject* parent)
    : VBaseFlow(parent), m_loginCallBack(new LoginChatServiceCallBack)
{
}

VLoginFlow::~VLoginFlow()
{
    // With a login unanswered the SDK may still call the callback: it stays,
    // without receivers, until the last answer.
    m_loginCallBack->release();
}

// Call this once: a second call would connect every signal again, and each answer would then run
// its slot twice.
void VLoginFlow::init(VTolVaneUser* user, VChatSdk* chatSdk, VNetworkDBService* networkDBService)
{
    m_user = user;
    m_chatSdk = chatSdk;
    m_networkDBService = networkDBService;
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this, &VLoginFlow::onInnerLoginSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this, &VLoginFlow::onInnerLoginError);
    connect(m_loginCallBack, &LoginChatServiceCallBack::loginSuccess, this,
            &VLoginFlow::onTXLoginSuccess);
    connect(m_loginCallBack, &LoginChatServiceCallBack::loginError, this,
            &VLoginFlow::onTXLoginError);
    m_state = Idle;
}

void VLoginFlow::setDictionariesFlow(QObject* flow)
{
    m_dictionariesFlow = flow;
}

int VLoginFlow::state() const
{
    return m_state;
}

int VLoginFlow::stage() const
{
    return m_stage;
}

int VLoginFlow::queueSize() const
{
    return m_queue.size();
}

// The account data is copied from the user object now, so later changes there do not reach a
// request already waiting.
void VLoginFlow::execute()
{
    if (!m_user)
        return;
    Request request;
    request.account = m_user->userAccount();
    request.password = m_user->userPassword();
    request.areaCode = m_user->areaCode();
    m_queue.append(request);
    // While an attempt runs, the new request only waits and is picked up by a later doExecute.
    // Cancelled must be reset to Idle here, because doExecute returns at once in that state.
    if (m_state != Running) {
        m_state = Idle;
        doExecute();
    }
}

void VLoginFlow::cancel()
{
    if (m_state == Idle || m_state == Constructed)
        return;
    m_state = Cancelled;
    stopTimeout();
    // Stage and token are taken before the queue and the stage are cleared, since
    // closeAttemptSessions needs both to know what was opened.
    const int stage = m_stage;
    const QString token = m_queue.isEmpty() ? QString() : attemptToken(m_queue.first());
    if (stage == DictionariesStage)
        disconnectDictionaries();
    m_stage = NoStage;
    m_queue.clear();
    // This calls off the REST request only. An SDK login under way cannot be recalled; its number
    // stays in m_imCalls, so its answer is recognised as late.
    m_listener.abortRequest();
    // The sessions this attempt opened would otherwise outlive it.
    closeAttemptSessions(stage, token);
}

QString VLoginFlow::refusedUserId() const
{
    return m_refusedUserId;
}

void VLoginFlow::doExecute()
{
    if (m_state == Cancelled)
        return;
    if (m_queue.isEmpty()) {
        m_state = Idle;
        m_stage = NoStage;
        resetRetries();
        return;
    }
    m_state = Running;
    // Counting starts at 1, which leaves 0 free to mean "no call" in takeImAnswer.
    ++m_attempt;
    // Results of the attempt before are wiped first: a load error left over would make finish fail
    // a good attempt.
    m_refusedUserId.clear();
    m_pendingLoads = 0;
    m_loadErrorCode = 0;
    m_loadErrorText.clear();
    m_loadErrorData.clear();
    m_stage = RestStage;
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    postLogin(m_queue.first());
}

void VLoginFlow::postLogin(const Request& request)
{
    m_networkDBService->login(request.account, request.password, request.areaCode, &m_listener);
}

void VLoginFlow::onInnerLoginSuccess(QJsonObject json)
{
    if (!m_listener.isCurrentReply() || m_stage != RestStage || m_state == Cancelled) {
        // Never the reply itself: it carries the token and the signature.
        qDebug() << "VLoginFlow::onInnerLoginSuccess"
                 << "code:" << int(LateAnswerCode) << QStringLiteral("请求数据为空");
        return;
    }
    stopTimeout();
    if (m_queue.isEmpty()) {
        qDebug() << "VLoginFlow::onInnerLoginSuccess"
                 << "code:" << int(LateAnswerCode) << QStringLiteral("请求数据为空");
        doExecute();
        return;
    }
    Request& head = m_queue.first();
    head.loginData = json.value(QStringLiteral("Data")).toObject();
    head.imUserId = head.loginData.value(QStringLiteral("TXUserId")).toString();
    head.userSig = head.loginData.value(QStringLiteral("SIG")).toString();
    // Stage, time-out and call number are all set before the SDK is called. A refused login is
    // answered at once, and takeImAnswer would otherwise take that answer for a late one.
    m_stage = ImStage;
    startTimeout(this, SLOT(onTXConnectionTimeout()));
    m_imCalls.append(m_attempt);
    // The SDK answers every login once, a refused one at once.
    m_loginCallBack->expect();
    m_chatSdk->login(head.imUserId, head.userSig, m_loginCallBack);
}

void VLoginFlow::onInnerLoginError(int errorSource, int code, QString error, QByteArray data)
{
    qDebug() << "VLoginFlow::onInnerLoginError"
             << " --> errorSource:" << errorSource << ",serverCode:" << code << ",error:" << error
             << ",data:" << VRedaction::summary(data);
    if (!m_listener.isCurrentReply() || m_stage != RestStage || m_state == Cancelled ||
        m_queue.isEmpty()) {
        qDebug() << "VLoginFlow::onInnerLoginError"
                 << "code:" << int(LateAnswerCode) << QStringLiteral("请求数据为空");
        return;
    }
    // Only a refusal by the server names an account; a network failure leaves m_refusedUserId
    // empty. An "Id" that is missing or is not a JSON string reads as empty, and the typed account
    // is used instead.
    if (errorSource == VHttpJsonListener::ServerSource) {
        m_refusedUserId = VUtils::bytesToJsonObject(data)
                              .value(QStringLiteral("Data"))
                              .toObject()
                              .value(QStringLiteral("Id"))
                              .toString();
        if (m_refusedUserId.isEmpty())
            m_refusedUserId = m_queue.first().account;
    }
    // The waiting requests are dropped as well, unlike after a failed SDK login, where only the
    // front one goes.
    failAttempt(code, error,
                errorSource == VHttpJsonListener::ServerSource ? QStringLiteral("登录服务器失败")
                                                               : QStringLiteral("网络异常"),
                true);
}

void VLoginFlow::onInnerConnectionTimeOut()
{
    if (m_stage != RestStage)
        return;
    // The request is called off first, so that its answer is late.
    m_listener.abortRequest();
    failAttempt(int(TimeoutCode), QStringLiteral("登录内部服务器超时"),
                QStringLiteral("登录服务器失败"), true);
}

bool VLoginFlow::takeImAnswer()
{
    // One number is taken off for each answer, late or not, to keep the list in step with the SDK.
    // If attempt 1 timed out and attempt 2 is running, the list is 1, 2: the first answer takes 1
    // and is late, the second takes 2 and counts.
    const quint64 attempt = m_imCalls.isEmpty() ? 0 : m_imCalls.takeFirst();
    return attempt != 0 && attempt == m_attempt && m_stage == ImStage && m_state == Running &&
           !m_queue.isEmpty();
}

void VLoginFlow::onTXLoginSuccess()
{
    if (!takeImAnswer()) {
        qDebug() << "VLoginFlow::onTXLoginSuccess"
                 << "code:" << int(LateAnswerCode) << QStringLiteral("请求数据为空");
        // A session nobody waits for any more is closed, unless a later
        // login is already on its way and takes the SDK over.
        if (m_imCalls.isEmpty() && m_stage != DictionariesStage && m_chatSdk)
            m_chatSdk->logout(nullptr);
        return;
    }
    stopTimeout();
    loadDictionaries(m_queue.first().loginData);
}

void VLoginFlow::onTXLoginError(int errorCode, QString errorMessage)
{
    if (!takeImAnswer()) {
        qDebug() << "VLoginFlow::onTXLoginError"
                 << "code:" << int(LateAnswerCode) << QStringLiteral("请求数据为空") << errorCode
                 << errorMessage;
        return;
    }
    handleImError(errorCode, errorMessage);
}

void VLoginFlow::onTXConnectionTimeout()
{
    if (m_stage != ImStage || m_state != Running || m_queue.isEmpty())
        return;
    // The SDK call stays in m_imCalls: its answer, when it comes, is late.
    handleImError(int(TimeoutCode), QStringLiteral("登录服务器超时"));
}

void VLoginFlow::handleImError(int errorCode, const QString& errorMessage)
{
    failAttempt(errorCode, errorMessage, QStringLiteral("登录服务器失败"), false);
}

QString VLoginFlow::attemptToken(const Request& request)
{
    // Empty until the REST reply has filled loginData, which then means there is no server session
    // to close.
    return request.loginData.value(QStringLiteral("Token")).toString();
}

// One rule for every failing stage: the signal goes out while the user object
// still holds the attempt, so its receiver sees a failure and not a sign-out;
// then the sessions the attempt opened are closed, then the next request runs.
void VLoginFlow::failAttempt(int code, const QString& error, const QString& data, bool dropAll)
{
    stopTimeout();
    const int stage = m_stage;
    const QString token = m_queue.isEmpty() ? QString() : attemptToken(m_queue.first());
    // The queue is cut before the signal goes out, so a request that a receiver adds from
    // loginError survives. The state is still Running then, so it waits for the doExecute at the
    // end.
    if (dropAll)
        m_queue.clear();
    else if (!m_queue.isEmpty())
        m_queue.removeFirst();
    // With no stage set, a cancel called from the loginError receiver closes nothing itself, and
    // the sessions are not closed twice.
    m_stage = NoStage;
    emit loginError(code, error, data);
    closeAttemptSessions(stage, token);
    doExecute();
}

void VLoginFlow::closeAttemptSessions(int stage, const QString& token)
{
    // Before the REST reply nothing has been opened yet.
    if (stage != ImStage && stage != DictionariesStage)
        return;
    // An SDK login still unanswered is not closed here; onTXLoginSuccess deals with it if it
    // succeeds late.
    if (m_chatSdk && m_chatSdk->isLogin())
        m_chatSdk->logout(nullptr);
    // From the dictionaries stage on the user holds the session; a receiver
    // that already signed it out leaves nothing to close.
    const bool heldByUser = stage == DictionariesStage;
    if (heldByUser && m_user->getToken() != token)
        return;
    if (!token.isEmpty() && m_networkDBService)
        m_networkDBService->getUserService()->logout(token, &m_logoutListener);
    // In the SDK stage the user object has not been filled from this attempt, so only the server
    // session is ended.
    if (heldByUser)
        m_user->logout();
}

void VLoginFlow::loadDictionaries(const QJsonObject& loginData)
{
    m_user->fillLoginInfo(loginData);
    m_user->setIsOnline(true);
    m_stage = DictionariesStage;
    ++m_pendingLoads;
    if (!m_dictionariesFlow) {
        --m_pendingLoads;
        finish();
        return;
    }
    // Connected for this load only and cut again when it answers, so that loads started by others
    // do not reach this flow.
    connect(m_dictionariesFlow, SIGNAL(getDictionariesSuccess()), this,
            SLOT(onGetDictionariesSuccess()));
    connect(m_dictionariesFlow, SIGNAL(getDictionariesError(int, QString, QString)), this,
            SLOT(onGetDictionariesError(int, QString, QString)));
    startTimeout(this, SLOT(onDictionariesTimeout()));
    // The loader may answer inside this call, so connections, stage and time-out have to be in
    // place before it.
    QMetaObject::invokeMethod(m_dictionariesFlow, "execute");
}

void VLoginFlow::disconnectDictionaries()
{
    if (m_dictionariesFlow)
        disconnect(m_dictionariesFlow, nullptr, this, nullptr);
}

void VLoginFlow::onGetDictionariesSuccess()
{
    disconnectDictionaries();
    if (m_state == Cancelled || m_stage != DictionariesStage)
        return;
    stopTimeout();
    --m_pendingLoads;
    finish();
}

void VLoginFlow::onGetDictionariesError(int code, QString error, QString data)
{
    disconnectDictionaries();
    if (m_state == Cancelled || m_stage != DictionariesStage)
        return;
    stopTimeout();
    --m_pendingLoads;
    // The first load error is the one reported; a later one does not replace it. Code 0 stands for
    // no error.
    if (m_loadErrorCode == 0) {
        m_loadErrorCode = code;
        m_loadErrorText = error;
        m_loadErrorData = data;
    }
    finish();
}

void VLoginFlow::onDictionariesTimeout()
{
    if (m_stage != DictionariesStage || m_state != Running)
        return;
    // A time-out takes the path of a load error, which also disconnects the loader, so its late
    // answer is not heard.
    onGetDictionariesError(int(TimeoutCode), QStringLiteral("获取数据字典超时"),
                           QStringLiteral("操作失败"));
}

void VLoginFlow::finish()
{
    if (m_pendingLoads > 0)
        return;
    if (m_loadErrorCode != 0) {
        failAttempt(m_loadErrorCode, m_loadErrorText, m_loadErrorData, true);
        return;
    }
    m_stage = NoStage;
    if (!m_queue.isEmpty()) {
        const Request head = m_queue.first();
        // One sign-in serves all requests queued so far, so they are dropped together. Clearing
        // before the signal keeps a request that a receiver adds during it, and doExecute then
        // runs that one.
        m_queue.clear();
        emit loginSuccess(head.loginData);
        doExecute();
        return;
    }
    // No request is left to report to, so the session just opened is signed out again.
    if (m_chatSdk)
        m_chatSdk->logout(nullptr);
    m_user->logout();
    doExecute();
}
