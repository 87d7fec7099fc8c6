#pragma once

#include <QObject>
#include <QString>

#include "VChatInterfaces.h"

// Turns the SDK's result calls (on its threads) into signals; receivers on
// the GUI thread get them queued.
class DesktopShareServiceCallBack : public QObject, public IChatServiceCallBack
{
    Q_OBJECT
public:
    explicit DesktopShareServiceCallBack(QObject* parent = nullptr);
    void OnSuccess() override;
    void OnError(int code, const char* desc) override;

signals:
    void desktopShareSuccess();
    void desktopShareError(int errorCode, QString errorMessage);
};
