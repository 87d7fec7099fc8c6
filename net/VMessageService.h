#pragma once

#include <QObject>
#include <QString>

// The push channel.
class VMessageService : public QObject
{
    Q_OBJECT
public:
    explicit VMessageService(QObject* parent = nullptr);

    void registerService(const QString& userId);
    void stopTimers();

private:
    QString m_userId;
};
