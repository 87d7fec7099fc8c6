#pragma once

#include <QString>

class QObject;
class QQmlEngine;
class VSystemTrayIcon;
class VTolVaneApp;

// The root-context objects of the program, published in the program's order;
// "utility" comes first and is published by the utility object itself.
namespace VRootContext {
// "KOBU", "KOBUUser", "KOBUService", "VCLOUD", "VCLOUDSYS", "VSTORAGE", "KOBUAGENT".
void publishApplication(QQmlEngine* engine, VTolVaneApp* app);
// Creates the tray item from qrc:/qml/utility/VSystemTray.qml, parents it to
// owner and publishes it as "systemTray"; null with the error text on failure.
VSystemTrayIcon* publishSystemTray(QQmlEngine* engine, QObject* owner, QString* error);
}  // namespace VRootContext
