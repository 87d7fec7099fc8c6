import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Window background: theme colour to the middle, then down to the content colour.
Rectangle {
    property color gradientStartColor: VC.COLOR_THEME_TITLE
    property color gradientEndColor: VC.COLOR_THEME_CONTENT

    radius: VC.Rectangle_Radius
    gradient: Gradient {
        GradientStop { position: 0.0; color: gradientStartColor }
        GradientStop { position: 0.5; color: gradientStartColor }
        GradientStop { position: 1.0; color: gradientEndColor }
    }
}
