#pragma once
// The whole program in the test's own process, started as main starts it
// against the emulator, except that a quit asked for by QML does nothing.

#include <QString>
#include <QVariantList>

class QObject;
class QQmlApplicationEngine;
class QQuickWindow;
class TestEmulator;
class VSecretStore;

namespace WholeProgram {
// The settings at the emulator (and the program's data folder emptied), the
// engine (owned by owner) with the network manager factory, the types, the
// utility, the application object set up, the root-context objects and the
// tray, then the root document, whose quit action is made a no-op. Null, with
// error set, when a step fails.
// fresh false keeps the program's settings and data of an earlier run (a restart).
QQmlApplicationEngine* start(const TestEmulator& emulator, QObject* owner, QString* error,
                             bool fresh = true);
// The secret store start installs (owned by the store registry); without
// one, a memory store: a test never reaches the desktop's keychain.
void useSecretStore(VSecretStore* store);
// The root document, or null.
QObject* root(const QQmlApplicationEngine* engine);
// A function of the root document called with its first four arguments, as
// the windows call it; false when it cannot be called.
bool callRoot(const QQmlApplicationEngine* engine, const char* function, const QVariantList& args);
// The sign-in window, shown and active; null after the wait.
QQuickWindow* shownLogin(const QQmlApplicationEngine* engine, int timeoutMs);
// The account and password typed into the sign-in window and Enter pressed in
// the named input ("accountField" or "passwordField"). False when the input
// is missing or does not take the focus.
bool typeAndPressEnter(QQuickWindow* login, const QString& field, const QString& account,
                       const QString& password);
// Signed in through the sign-in window (Enter in the password input); true
// once the main window is made.
bool signIn(const QQmlApplicationEngine* engine, const QString& account, const QString& password,
            int timeoutMs);
// start, with uploads going to the emulator's object store, then signed in;
// null, with error set, when a step fails.
QQmlApplicationEngine* startSignedIn(const TestEmulator& emulator, QObject* owner,
                                     const QString& account, const QString& password,
                                     int timeoutMs, QString* error);
// Signed out as switching the account does, before the program's objects go;
// true once the user waits for a sign-in again.
bool signOut(const QQmlApplicationEngine* engine, int timeoutMs);
// 切换帐号 from the main window's menu, its question answered with OK, as the
// user does; true once the question was answered.
bool confirmSwitchAccount(QQuickWindow* mainWindow, int timeoutMs);
}  // namespace WholeProgram
