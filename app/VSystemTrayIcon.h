#pragma once

#include <QObject>

// The tray icon item created from qrc:/qml/utility/VSystemTray.qml.
class VSystemTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit VSystemTrayIcon(QObject* parent = nullptr);
};
