#pragma once

#include <QObject>
#include <QTcpServer>

// A web server on loopback that counts the requests it gets and answers each
// with a small picture: a view that fetches outside images shows up here.
class RequestCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit RequestCounter(QObject* parent = nullptr);
    int port() const;
    int count() const { return m_count; }
    // The text of the tool tip on screen (empty when none is shown).
    Q_INVOKABLE QString toolTipText() const;

signals:
    void countChanged();

private:
    QTcpServer m_server;
    int m_count = 0;
};
