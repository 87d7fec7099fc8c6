/*
 * Catches QML problems by two separate routes. The message handler keeps matching warnings in a
 * locked list, which take empties, and passes every message on. failOnDocumentErrors listens to an
 * engine's own warnings signal instead, so it works without install.
 */
#include "QmlWarnings.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>
#include <QtTest>

#include <cstdio>

namespace {
QMutex g_lock;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The type is checked first: a script's console.log is a debug message and is left out, while
    // its console.warn is kept.
    if (type != QtDebugMsg && type != QtInfoMsg && QmlWarnings::isQmlWarning(context, text)) {
        QMutexLocker locker(&g_lock);
        g_warnings << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}
}  // namespace

bool QmlWarnings::isQmlWarning(const QMessageLogContext& context, const QString& text)
{
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    return category == "qml" || category == "js" || category.startsWith("qt.qml") ||
           text.contains(QLatin1String("qrc:/")) || text.contains(QLatin1String(".qml:")) ||
           text.contains(QLatin1String(".js:")) || text.contains(QLatin1String("TypeError")) ||
           text.contains(QLatin1String("ReferenceError"));
}

bool QmlWarnings::isDocumentError(const QString& text)
{
    // "qrc:/qml/....qml:12: TypeError: ..." or "qrc:/qml/....js:3:5: ReferenceError: ..."
    static const QRegularExpression error(
        QStringLiteral("qrc:/qml/\\S+:\\d+(:\\d+)?: (TypeError|ReferenceError)\\b"));
    return error.match(text).hasMatch();
}

void QmlWarnings::install()
{
    // The list is not cleared here, so warnings not yet taken stay for the next take.
    g_previous = qInstallMessageHandler(collect);
}

void QmlWarnings::uninstall()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}

QStringList QmlWarnings::take()
{
    QMutexLocker locker(&g_lock);
    QStringList taken;
    // Reading and emptying are one step under the lock, so a warning from another thread lands in
    // this take or the next.
    taken.swap(g_warnings);
    return taken;
}

void QmlWarnings::failOnDocumentErrors(QQmlEngine* engine)
{
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors) {
            const QString text = error.toString();
            // "qrc:/qml/A.qml:12: TypeError: x" goes on to fail the test; the same error under a
            // file: address is skipped.
            if (!isDocumentError(text))
                continue;
            // With no test function running, the text goes to stderr as well as to the
            // verification.
            if (!QTest::currentTestFunction())
                std::fprintf(stderr, "FAIL!  : outside a test function: %s\n", qPrintable(text));
            // A verification, which an expected failure of the test covers.
            QTest::qVerify(false, "no script error of a document", qPrintable(text),
                           qPrintable(error.url().toString()), error.line());
        }
    });
}
