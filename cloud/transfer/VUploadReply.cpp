/*
 * Lays out a multipart form as a list of pieces that the base class sends. The constructor keeps
 * the parts and takes over their devices, and makeBody() later joins the boundaries, headers and
 * small bodies into text pieces, with each device as a piece of its own between them. File content
 * is thus streamed and never gathered in memory here.
 */
#include "VUploadReply.h"

#include <QRandomGenerator>

#include "VHttpAccessManager.h"
#include "VHttpLimits.h"

namespace {
// Gives null for a null manager and for one of another class.
VCurlMulti* transportOf(QNetworkAccessManager* manager)
{
    auto* own = qobject_cast<VHttpAccessManager*>(manager);
    return own ? own->multi() : nullptr;
}
}  // namespace

// 24 random bytes make exactly 32 base64url characters, none of which needs quoting in the
// Content-Type header.
QByteArray VUploadReply::boundary()
{
    QByteArray random(24, Qt::Uninitialized);
    for (char& c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    return "boundary_.oOo._" +
           random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The name a"b.txt becomes a\"b.txt, so a quote inside it does not end the field early.
QByteArray VUploadReply::fileDisposition(const QByteArray& field, const QString& fileName)
{
    QByteArray quoted;
    for (char c : fileName.toUtf8()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "form-data; name=\"" + field + "\";filename=\"" + quoted + "\"";
}

VUploadReply::VUploadReply(const QNetworkRequest& request, const QList<Part>& parts,
                           const QByteArray& formBoundary, QNetworkAccessManager* manager,
                           QObject* parent)
    : VHttpReply(QNetworkAccessManager::PostOperation, request, nullptr, transportOf(manager),
                 nullptr, parent, manager ? manager->proxy() : QNetworkProxy()),
      m_parts(parts),
      m_boundary(formBoundary)
{
    // The devices become children of the reply and are deleted with it, so callers must not delete
    // them after this point.
    for (const Part& p : qAsConst(m_parts)) {
        if (p.device)
            p.device->setParent(this);
    }
    // The object store answers with a short JSON document.
    setAnswerLimit(VHttpLimits::UploadAnswer);
}

bool VUploadReply::makeBody(QList<Piece>* pieces)
{
    QByteArray text;
    // Text gathered so far must become a piece before a device is added, or the file's bytes would
    // come ahead of their own part headers.
    auto flush = [&] {
        if (text.isEmpty())
            return;
        Piece piece;
        piece.bytes = text;
        piece.length = text.size();
        pieces->append(piece);
        text.clear();
    };
    for (const Part& p : qAsConst(m_parts)) {
        for (const QByteArray& field : {p.disposition, p.contentType}) {
            if (field.contains('\r') || field.contains('\n') || field.contains('\0')) {
                failWith(ProtocolInvalidOperationError,
                         QStringLiteral("A form part's field holds CR, LF or NUL"));
                return false;
            }
        }
        text += "--" + m_boundary + "\r\n";
        if (!p.contentType.isEmpty())
            text += "Content-Type: " + p.contentType + "\r\n";
        text += "Content-Disposition: " + p.disposition + "\r\n\r\n";
        if (p.device) {
            flush();
            if (!appendDevice(p.device, p.length, pieces))
                return false;
        } else {
            text += p.body;
        }
        text += "\r\n";
    }
    text += "--" + m_boundary + "--\r\n";
    flush();
    m_parts.clear();
    return true;
}
