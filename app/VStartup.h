#pragma once

class QApplication;
class QQmlApplicationEngine;

// The program's start-up, in the order main runs it; shared with the start-up
// benchmark so that both start the same way.
namespace VStartup {

// Before the application object: log handler, display attributes, web modules.
void beforeApplication();
// The application object's names and the crash handler.
void setupApplication(QApplication& app);
// QML engine, types, settings, the application object and its services, the
// tray; the root document loads at the event loop's first turn. 0 on success,
// else the program's exit code (a start-up error has then been shown).
int start(QApplication& app, QQmlApplicationEngine** engine = nullptr);
// After the event loop: ends the services and frees the QML engine.
void finish();

}  // namespace VStartup
