#pragma once

#include <QByteArray>
#include <QList>

#include "VHttpReply.h"

class QIODevice;

// One object-storage upload request: a POST of a multipart form whose file
// parts stream from their devices, on the kept-alive connections of the
// manager's transport; only a kept connection closed unanswered is tried
// again. A part whose fields hold CR, LF or NUL is refused before sending.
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
    // form-data; name="field";filename="name", with quote and backslash
    // escaped; a name with CR, LF or NUL makes a disposition the request refuses.
    static QByteArray fileDisposition(const QByteArray& field, const QString& fileName);

    // manager: a VHttpAccessManager, whose transport the request takes.
    VUploadReply(const QNetworkRequest& request, const QList<Part>& parts,
                 const QByteArray& boundary, QNetworkAccessManager* manager,
                 QObject* parent = nullptr);

protected:
    bool makeBody(QList<Piece>* pieces) override;

private:
    QList<Part> m_parts;
    QByteArray m_boundary;
};
