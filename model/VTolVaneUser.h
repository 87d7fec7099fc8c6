#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// The signed-in user.
class VTolVaneUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
public:
    explicit VTolVaneUser(QObject* parent = nullptr);

    QString id() const;
    void setId(const QString& id);
    QJsonObject getUserJson() const;

signals:
    void idChanged();

private:
    QString m_id;
};
