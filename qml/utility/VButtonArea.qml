import QtQuick 2.15
import "../rs/VConstant.js" as VC

// The strip that holds a dialog's buttons.
Rectangle {
    height: VC.Button_Rectangle_Height
    color: VC.COLOR_THEME_BUTTONAREA
}
