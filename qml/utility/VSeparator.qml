import QtQuick 2.15
import "../rs/VConstant.js" as VC

Rectangle {
    height: 1
    color: VC.COLOR_THEME_SEPARATOR
}
