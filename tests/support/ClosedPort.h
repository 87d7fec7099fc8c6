#pragma once
// A loopback port nobody listens on: one a listener was just given and closed.

#include <QTcpServer>

// 0 when no listener could be opened.
inline quint16 closedLocalPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
