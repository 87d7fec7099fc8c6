#pragma once

#include <QByteArray>
#include <QList>

#include "VHttpReply.h"

class QHttpMultiPart;
class QIODevice;
class VHttpConnections;

// One object-storage upload request: an HTTP/1.1 POST of a multipart form
// whose file parts stream from their devices, on the owner's kept-alive
// connections; only a kept connection closed unanswered is tried again.
class VUploadReply : public VHttpReply
{
    Q_OBJECT
public:
    struct Part
    {
        QByteArray disposition;
        QByteArray contentType;
        QByteArray body;
        // Streamed from its position when the request is written (in place of body).
        QIODevice* device = nullptr;
        // Bytes of device to send; -1: up to its end.
        qint64 length = -1;
    };

    static QByteArray boundary();
    // The same form for Qt's client.
    static QHttpMultiPart* toMultiPart(const QList<Part>& parts, const QByteArray& boundary);

    VUploadReply(const QNetworkRequest& request, const QList<Part>& parts,
                 const QByteArray& boundary, VHttpConnections* connections,
                 QObject* parent = nullptr);

protected:
    bool makeBody(QList<Piece>* pieces) override;

private:
    QList<Part> m_parts;
    QByteArray m_boundary;
};
