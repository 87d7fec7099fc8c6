/*
 * Signs the user in again in two steps, first through the REST service and then through the chat
 * SDK, and repeats this until both succeed or the series is stopped. onReConnect() opens a series,
 * and attemptLogin() starts each attempt. The REST answer is kept in m_loginData, supplies the SDK
 * login and fills the user once that login works. One timer drives the series: it bounds each step
 * and also measures the pause after an error. m_running gates the handlers, so an answer that
 * arrives after the series ended does not continue it.
 */
#include "VReConnectDeamon.h"
#include "VRedaction.h"

#include <QDebug>
#include <QTimer>

#include "VChatSdk.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VReConnectDeamon::VReConnectDeamon(VTolVaneUser* user, VChatSdk* chatSdk,
                                   VNetworkDBService* networkDBService)
    : QObject(nullptr),
      m_attemptTimer(new QTimer(this)),
      m_networkDBService(networkDBService),
      m_user(user),
      m_chatSdk(chatSdk),
      m_loginCallBack(new LoginChatServiceCallBack)
{
    // Single shot, because each step or pause arms it anew. Either way its timeout leads to
    // onLoginTimeout() and a new attempt.
    m_attemptTimer->setSingleShot(true);
    connect(m_attemptTimer, &QTimer::timeout, this, &VReConnectDeamon::onLoginTimeout);
    connect(&m_listener, &VHttpJsonListener::returnSuccess, this,
            &VReConnectDeamon::onInnerLoginSuccess);
    connect(&m_listener, &VHttpJsonListener::returnError, this,
            &VReConnectDeamon::onInnerLoginError);
    connect(m_loginCallBack, &LoginChatServiceCallBack::loginSuccess, this,
            &VReConnectDeamon::onTXLoginSuccess);
    connect(m_loginCallBack, &LoginChatServiceCallBack::loginError, this,
            &VReConnectDeamon::onTXLoginError);
    if (m_user) {
        connect(m_user, &VTolVaneUser::userAccountChanged, this,
                &VReConnectDeamon::onCredentialsChanged);
        connect(m_user, &VTolVaneUser::userPasswordChanged, this,
                &VReConnectDeamon::onCredentialsChanged);
    }
}

VReConnectDeamon::~VReConnectDeamon()
{
    if (m_attemptTimer->isActive())
        m_attemptTimer->stop();
    m_loginCallBack->release();
}

bool VReConnectDeamon::isCredentialError(int errorSource, int code)
{
    // Both parts must match: the same code from another source is treated as an ordinary error and
    // retried.
    return errorSource == VHttpJsonListener::ServerSource && code == CredentialRefusedCode;
}

void VReConnectDeamon::onReConnect()
{
    // A second call during a series changes nothing, so neither the running attempt nor its timer
    // is restarted.
    if (m_running)
        return;
    if (m_credentialRefused) {
        qDebug() << "VReConnectDeamon::onReConnect"
                 << " --> account or password was refused; waiting for new ones";
        return;
    }
    m_running = true;
    attemptLogin();
}

void VReConnectDeamon::attemptLogin()
{
    if (m_chatSdk && m_chatSdk->isLogin())
        m_chatSdk->logout(nullptr);
    // The service sends one request at a time: a request of an earlier
    // attempt still waiting would hold this one back, so it is cancelled.
    m_listener.abortRequest();
    // Armed before the request goes out, so a request that is never answered still ends in a new
    // attempt.
    m_attemptTimer->start(m_attemptTimeout);
    postLogin();
}

void VReConnectDeamon::postLogin()
{
    m_networkDBService->login(m_user->userAccount(), m_user->userPassword(), m_user->areaCode(),
                              &m_listener);
}

void VReConnectDeamon::onInnerLoginSuccess(QJsonObject json)
{
    if (!m_running || !m_listener.isCurrentReply())
        return;
    m_credentialRefusals = 0;
    m_attemptTimer->stop();
    m_loginData = json.value(QStringLiteral("Data")).toObject();
    // The SDK login gets a full time limit of its own. With the default of 50000 ms, one attempt
    // can last nearly 100 seconds.
    m_attemptTimer->start(m_attemptTimeout);
    m_loginCallBack->expect();
    m_chatSdk->login(m_loginData.value(QStringLiteral("TXUserId")).toString(),
                     m_loginData.value(QStringLiteral("SIG")).toString(), m_loginCallBack);
}

void VReConnectDeamon::onInnerLoginError(int errorSource, int code, QString error, QByteArray data)
{
    if (!m_running || !m_listener.isCurrentReply())
        return;
    qDebug() << "VReConnectDeamon::onInnerLoginError"
             << " --> errorSource：" << errorSource << ",code:" << code << ",error:" << error
             << ",data:" << VRedaction::summary(data);
    m_attemptTimer->stop();
    if (!isCredentialError(errorSource, code)) {
        // Another kind of error breaks the run of refusals, so the limit applies to refusals in a
        // row.
        m_credentialRefusals = 0;
        m_attemptTimer->start(m_retryPause);
        return;
    }
    // A refused password does not get better by trying: back off, then stop.
    ++m_credentialRefusals;
    if (m_credentialRefusals >= m_maxCredentialRefusals) {
        qDebug() << "VReConnectDeamon::onInnerLoginError"
                 << " --> account or password refused" << m_credentialRefusals
                 << "times; re-login stopped";
        // The state is final before the signal goes out, so a slot that calls stopReConnect() or
        // onReConnect() from it acts on a series that has ended.
        m_running = false;
        m_credentialRefused = true;
        m_credentialRefusals = 0;
        emit reConnectRefused(code, error);
        return;
    }
    // The pause doubles with each refusal. With a pause of 30000 ms and a limit of 3, the first
    // refusal waits 60000 ms, the second 120000 ms, and the third stops the series. The cap of 8
    // bounds the shift: 30000 becomes at most 7680000 ms, which fits an int.
    m_attemptTimer->start(m_retryPause << qMin(m_credentialRefusals, 8));
}

void VReConnectDeamon::onTXLoginError(int errorCode, QString errorMessage)
{
    if (!m_running)
        return;
    qDebug() << "VReConnectDeamon::onTXLoginError"
             << " --> code:" << errorCode << ",error:" << errorMessage;
    m_attemptTimer->stop();
    if (errorCode == 6015 || m_chatSdk->isLogin())
        m_chatSdk->logout(nullptr);
    m_attemptTimer->start(m_retryPause);
}

void VReConnectDeamon::onTXLoginSuccess()
{
    if (!m_running) {
        // The series was stopped meanwhile: no background sign-in after a sign-out.
        m_chatSdk->logout(nullptr);
        return;
    }
    // An answer that crossed a newer attempt's sign-out: that attempt goes on.
    if (!m_chatSdk->isLogin())
        return;
    m_attemptTimer->stop();
    // The user is filled here and not after the REST step, so a failed SDK login leaves the user's
    // login data untouched.
    m_user->fillLoginInfo(m_loginData);
    m_running = false;
    emit reConnectSuccess();
}

void VReConnectDeamon::onLoginTimeout()
{
    attemptLogin();
}

void VReConnectDeamon::stopReConnect()
{
    // An SDK login under way is not cancelled here. If it succeeds later, onTXLoginSuccess() finds
    // m_running false and logs out again.
    m_attemptTimer->stop();
    m_listener.abortRequest();
    m_running = false;
    m_credentialRefused = false;
    m_credentialRefusals = 0;
}

void VReConnectDeamon::onCredentialsChanged()
{
    // This lifts the block but starts no series; the next onReConnect() does. A running series
    // picks up the new values at its next attempt, because postLogin() reads them from the user
    // each time.
    m_credentialRefused = false;
    m_credentialRefusals = 0;
}
