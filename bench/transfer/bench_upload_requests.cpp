// What one 2 MiB upload request costs on loopback, by way of sending: Qt's
// HTTP client (a byte array and a multipart form, as the upload task sends
// its slices) against the same requests written on a plain socket, without
// and with TCP_NODELAY (the floor). The emulator's REST route reads each body
// whole before it answers.
// Interleaved rounds, min/median/max of each.
// Usage: bench_upload_requests [REQUESTS] [ROUNDS]   (default 128, i.e. 256 MiB; 3)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTextStream>
#include <algorithm>

#include "BenchEmulator.h"
#include "BenchRun.h"

namespace {

const int kSlice = 2 << 20;
const char kPath[] = "/tolvane/services/Bench/sink";

// Qt's client, one request after another on its kept-alive connection.
qint64 viaQt(const QString& base, int requests, bool multipart)
{
    QNetworkAccessManager nam;
    const QByteArray body(kSlice, 'a');
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < requests; ++i) {
        QNetworkRequest request{QUrl(base + kPath)};
        QNetworkReply* reply = nullptr;
        if (multipart) {
            auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=\"filecontent\"");
            part.setBody(body);
            form->append(part);
            reply = nam.post(request, form);
            form->setParent(reply);
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
            reply = nam.post(request, body);
        }
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const bool failed = reply->error() != QNetworkReply::NoError &&
                            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0;
        delete reply;
        if (failed)
            return -1;
    }
    return t.elapsed();
}

// The same requests on one socket: headers, then the body in 16 KiB writes.
qint64 viaSocket(quint16 port, int requests, bool noDelay)
{
    const QByteArray body(kSlice, 'a');
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000))
        return -1;
    if (noDelay)
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < requests; ++i) {
        socket.write(QByteArray("POST ") + kPath +
                     " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                     "Content-Length: " +
                     QByteArray::number(body.size()) + "\r\n\r\n");
        for (int offset = 0; offset < body.size(); offset += 16384) {
            socket.write(body.constData() + offset, 16384);
            while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
            }
        }
        // The answer is a small JSON envelope with its length.
        QByteArray answer;
        int length = -1;
        int headerEnd = -1;
        while (headerEnd < 0 || answer.size() < headerEnd + 4 + length) {
            if (!socket.waitForReadyRead(5000))
                return -1;
            answer += socket.readAll();
            headerEnd = answer.indexOf("\r\n\r\n");
            const int at = answer.toLower().indexOf("content-length:");
            if (headerEnd >= 0 && at >= 0)
                length =
                    answer.mid(at + 15, answer.indexOf("\r\n", at) - at - 15).trimmed().toInt();
        }
    }
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString startLoad = Bench::loadAverage();
    const int requests = qMax(1, app.arguments().value(1, QStringLiteral("128")).toInt());
    Bench::Emulator emulator;
    if (!emulator.start())
        return 2;
    const quint16 port = emulator.port();
    const QString base = emulator.base();

    const int rounds = qMax(1, app.arguments().value(2, QStringLiteral("3")).toInt());
    QVector<double> floor, plain, bytes, form;
    for (int round = 0; round < rounds; ++round) {
        floor << viaSocket(port, requests, true);
        plain << viaSocket(port, requests, false);
        bytes << viaQt(base, requests, false);
        form << viaQt(base, requests, true);
    }

    auto median = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    const double mib = double(requests) * kSlice / (1024.0 * 1024.0);
    const double floorMs = median(floor);
    auto line = [&](const char* what, QVector<double> v) {
        std::sort(v.begin(), v.end());
        const double ms = v.at(v.size() / 2);
        out << what << ": " << v.first() << "/" << ms << "/" << v.last() << " ms, "
            << (ms > 0 ? ms / requests : 0.0) << " ms a request (median), "
            << (ms > 0 ? mib * 1000.0 / ms : 0.0) << " MiB/s, time ratio to the floor "
            << (floorMs > 0 ? ms / floorMs : 0.0) << "\n";
    };
    out << requests << " requests of 2 MiB (" << mib << " MiB), " << rounds
        << " rounds, min/median/max\n";
    line("socket, TCP_NODELAY (floor)", floor);
    line("socket, default options", plain);
    line("Qt client, byte array", bytes);
    line("Qt client, multipart form", form);
    out << Bench::loadLine(startLoad) << "\n";
    return 0;
}
