import QtQuick 2.15
import VWindow 1.0

VSystemTrayIcon {
}
