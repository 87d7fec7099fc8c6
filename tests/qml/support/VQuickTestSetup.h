#pragma once

#include <QObject>

class QQmlEngine;

// Gives every test engine what the program's engine has: the QML types of
// the program and its root-context objects. A TypeError or ReferenceError of
// one of the program's documents fails the test.
class VQuickTestSetup : public QObject
{
    Q_OBJECT
public:
    // Before the application object exists, as in main.
    VQuickTestSetup();

    static void prepareEngine(QQmlEngine* engine);

public slots:
    void qmlEngineAvailable(QQmlEngine* engine);
};
