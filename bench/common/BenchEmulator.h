#pragma once
// The local service emulator (tests/emulator) for the benchmarks, for as long
// as the object lives.

#include <QProcess>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>

namespace Bench {

class Emulator
{
public:
    // The emulator's demo data set.
    static QString demoData() { return QStringLiteral(TOLVANE_BENCH_EMULATOR_DIR "/fixtures/demo.json"); }

    // Starts it with the data set (its own when empty) and waits, asleep,
    // until it says that it listens; false when it does not.
    bool start(const QString& data = QString(),
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QStringList args{QStringLiteral(TOLVANE_BENCH_EMULATOR_DIR "/main.js"),
                         QStringLiteral("--port-file"), m_folder.filePath(QStringLiteral("port"))};
        if (!data.isEmpty())
            args << QStringLiteral("--data") << data;
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TOLVANE_BENCH_NODE), args);
        // "emulator listening on http://127.0.0.1:PORT", its only line.
        const QByteArray prefix = "emulator listening on ";
        QByteArray line;
        while (!line.startsWith(prefix) &&
               (m_process.canReadLine() || m_process.waitForReadyRead(30000)))
            line = m_process.readLine().trimmed();
        if (!line.startsWith(prefix)) {
            std::fprintf(stderr, "the emulator did not start\n");
            return false;
        }
        m_base = QString::fromLatin1(line.mid(prefix.size()));
        if (m_base.endsWith(QLatin1Char('/')))
            m_base.chop(1);
        return true;
    }
    ~Emulator()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // "http://127.0.0.1:PORT"
    QString base() const { return m_base; }
    quint16 port() const { return quint16(m_base.mid(m_base.lastIndexOf(QLatin1Char(':')) + 1).toUInt()); }

    // The program's settings in home pointed at it: services, web pages and
    // the instant-messaging gateway.
    void pointProgramAt(const QString& home) const
    {
        QSettings settings(home + QStringLiteral("/.config/Corlan/Tolvane.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("defaultServiceUrl"), m_base + QStringLiteral("/tolvane/services/"));
        settings.setValue(QStringLiteral("defaultWebHost"), m_base);
        settings.setValue(QStringLiteral("imGatewayUrl"),
                          QString(m_base).replace(QStringLiteral("http:"), QStringLiteral("ws:")) +
                              QStringLiteral("/im"));
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_base;
};

}  // namespace Bench
