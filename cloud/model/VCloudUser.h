#pragma once

#include <QObject>
#include <QString>

// The cloud part's copy of the signed-in user; its token and id go with
// every cloud request.
class VCloudUser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
public:
    explicit VCloudUser(QObject* parent = nullptr);

    QString id() const;
    QString token() const;

public slots:
    void setId(const QString& id);
    void setToken(const QString& token);

signals:
    void idChanged();
    void tokenChanged();

private:
    QString m_id;
    QString m_token;
};
