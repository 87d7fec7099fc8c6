#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include "VChatInterfaces.h"

// Desktop-share room members reported by the agent library, on the GUI thread.
class AVServiceListener : public QObject, public IAVServiceListener
{
    Q_OBJECT
public:
    explicit AVServiceListener(QObject* parent = nullptr);
    void onRoomMemberUpdate(const char* roomId, const char* members, int count) override;

signals:
    void memberUpdated(QString roomId, QJsonObject members, int count);
};
