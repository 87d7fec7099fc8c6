#pragma once

#include <QAtomicInt>
#include <QObject>
#include <QString>

#include "VChatInterfaces.h"

// Turns the SDK's result calls (on its threads) into signals; receivers on
// the GUI thread get them queued.
class LoginChatServiceCallBack : public QObject, public IChatServiceCallBack
{
    Q_OBJECT
public:
    explicit LoginChatServiceCallBack(QObject* parent = nullptr);
    void OnSuccess() override;
    void OnError(int code, const char* desc) override;

    // For an owner that goes while answers are still due: the object deletes
    // itself once the last of them has come.
    void releaseAfter(int answers);

signals:
    void loginSuccess();
    void loginError(int errorCode, QString errorMessage);

private:
    void answered();

    QAtomicInt m_release{0};
};
