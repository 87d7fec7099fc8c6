/*
 * Checks the QML, scripts and style sheets compiled into the resources. Documents and scripts
 * become one data row per file, and a row fails on a load error or on a message above info level.
 * Messages reach g_messages by two ways, the Qt message handler and the engine's warnings signal,
 * and are judged after collection has ended. Further tests look for the pictures that files name
 * and run api.js without a QML engine.
 */
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <QtWebEngine>

#include "VQuickTestSetup.h"

namespace {

// Global because a Qt message handler is a plain function and cannot carry an object.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages << text;
    // Passed on to the handler that was there before, so the test log still shows the message.
    if (g_previous)
        g_previous(type, context, text);
}

QStringList resourceFiles(const QString& suffix)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/qml"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix))
            files << path;
    }
    // Sorting keeps the order of the data rows independent of the directory walk.
    files.sort();
    return files;
}

}  // namespace

// Every QML document and script of the resources loads in an engine set up
// like the program's, without an error or a warning. Documents are compiled
// only (windows are not shown); scripts are imported and run once.
class TestQmlLoad : public QObject
{
    Q_OBJECT
private:
    QQmlEngine* m_engine = nullptr;

    // Must be paired with endCollecting and not nested: a second call would store collectWarnings
    // as its own predecessor, and the next message would recurse without end.
    void beginCollecting()
    {
        g_messages.clear();
        g_previous = qInstallMessageHandler(collectWarnings);
    }

    QStringList endCollecting()
    {
        qInstallMessageHandler(g_previous);
        g_previous = nullptr;
        return g_messages;
    }

private slots:
    void initTestCase()
    {
        m_engine = new QQmlEngine;
        // Connected for the engine's whole life. What arrives between tests is dropped when
        // beginCollecting clears the list.
        connect(m_engine, &QQmlEngine::warnings, this, [](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                g_messages << e.toString();
        });
        VQuickTestSetup::prepareEngine(m_engine);
        // Without this check an empty resource tree would leave documentLoads with no files to
        // test.
        QVERIFY(!resourceFiles(QStringLiteral(".qml")).isEmpty());
    }

    void cleanupTestCase() { delete m_engine; }

    void documentLoads_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : resourceFiles(QStringLiteral(".qml")))
            QTest::newRow(qPrintable(path)) << path;
    }

    void documentLoads()
    {
        QFETCH(QString, path);
        beginCollecting();
        // The path already starts with a colon, so ":/qml/A.qml" becomes "qrc:/qml/A.qml".
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc") + path),
                                QQmlComponent::PreferSynchronous);
        const QString errors = component.errorString();
        // Collection ends before the checks, because a failing QVERIFY2 returns at once and would
        // leave the handler installed.
        const QStringList warnings = endCollecting();
        QVERIFY2(component.isReady(), qPrintable(errors));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    void scriptRuns_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : resourceFiles(QStringLiteral(".js")))
            QTest::newRow(qPrintable(path)) << path;
    }

    void scriptRuns()
    {
        QFETCH(QString, path);
        // A script cannot be loaded as a component, so a tiny document imports it. The URL given
        // to setData below only names that document; no such file has to exist.
        const QByteArray document =
            "import QtQml 2.15\nimport \"qrc" + path.toUtf8() + "\" as Script\nQtObject {}\n";
        beginCollecting();
        QQmlComponent component(m_engine);
        component.setData(document, QUrl(QStringLiteral("qrc:/qml/__scriptcheck.qml")));
        QObject* object = component.create();
        const QString errors = component.errorString();
        const QStringList warnings = endCollecting();
        QVERIFY2(object, qPrintable(errors));
        // Deleted before the last check, which returns early when it fails.
        delete object;
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // Pictures and style sheets named by the scripts, documents and style
    // sheets of the resources are in the resources.
    void namedResourcesExist()
    {
        // Group 1 takes "qrc:/resources/a.png" without its "qrc", and group 2 takes the path
        // inside "url(:/resources/a.png)". Either way the result is a path that QFile can open.
        const QRegularExpression named(
            QStringLiteral("qrc(:/resources/[^\"'()\\s]*)|url\\((:/[^)]+)\\)"));
        QStringList files =
            resourceFiles(QStringLiteral(".js")) + resourceFiles(QStringLiteral(".qml"));
        QDirIterator it(QStringLiteral(":/resources"), {QStringLiteral("*.css")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        int count = 0;
        for (const QString& path : files) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            auto matches = named.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QRegularExpressionMatch m = matches.next();
                const QString resource = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                if (resource.endsWith(QLatin1Char('/')))
                    continue;  // a folder that code appends names to
                ++count;
                QVERIFY2(QFile::exists(resource), qPrintable(path + ": " + resource));
            }
        }
        // Guards against a pattern that no longer matches anything, which would pass without a
        // check.
        QVERIFY(count > 0);
        // Faces 0 to 97 need two pictures each, such as "0.png" and "0_small.png", 196 files in
        // all.
        for (int n = 0; n < 98; ++n) {
            const QString face = QStringLiteral(":/resources/faces/classic/%1").arg(n);
            QVERIFY2(QFile::exists(face + ".png"), qPrintable(face));
            QVERIFY2(QFile::exists(face + "_small.png"), qPrintable(face));
        }
    }

    // The facade evaluates api.js in a plain script engine.
    void apiScriptEvaluates()
    {
        QFile file(QStringLiteral(":/qml/api/api.js"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJSEngine engine;
        const QJSValue result = engine.evaluate(QString::fromUtf8(file.readAll()), file.fileName());
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(engine.evaluate(QStringLiteral("hex_md5('abc')")).toString(),
                 QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        // Beyond ASCII the digest depends on the encoding: the script has to hash the UTF-8 bytes,
        // six for these two characters, to agree with Qt.
        QCOMPARE(
            engine.evaluate(QStringLiteral("hex_md5('中文')")).toString(),
            QString::fromLatin1(QCryptographicHash::hash("中文", QCryptographicHash::Md5).toHex()));
        QCOMPARE(engine
                     .evaluate(QStringLiteral("hex_hmac_md5('key', 'The quick brown fox "
                                              "jumps over the lazy dog')"))
                     .toString(),
                 QStringLiteral("80070713463e7749b90c2dc24911e275"));
    }
};

int main(int argc, char** argv)
{
    // As in main: the web modules before the application object.
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    TestQmlLoad test;
    // The result is the number of failed tests, so the process exits with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qmlload.moc"
