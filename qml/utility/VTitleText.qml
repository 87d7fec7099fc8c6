import QtQuick 2.15
import "../rs/VConstant.js" as VC

// Icon and title at the left of a title bar.
Item {
    id: root
    property alias iconVisible: icon.visible
    property alias titleVisible: title.visible
    property alias source: icon.source
    property alias text: title.text
    property alias textColor: title.color
    property alias bold: title.font.bold
    property alias icon: icon
    property alias title: title

    implicitWidth: title.x + title.implicitWidth
    implicitHeight: VC.Dialog_TitleHeigt

    Image {
        id: icon
        x: VC.Dialog_IconeLeftMargin
        y: VC.Dialog_IconeTopMargin
        width: VC.Dialog_IconeWidth
        height: VC.Dialog_IconeHeigt
        source: VC.ProductLogo3
    }

    Text {
        id: title
        x: icon.visible ? icon.x + icon.width + VC.Dialog_TextLeftMargin : VC.Dialog_IconeLeftMargin
        width: Math.max(0, Math.min(implicitWidth, root.width - x))
        anchors.verticalCenter: icon.verticalCenter
        font.family: VC.FontFamily_simsun
        font.pointSize: VC.FontPointSize_9
        font.letterSpacing: VC.FontLetterSpacing
        font.bold: true
        color: "#9acffc"
        elide: Text.ElideRight
    }
}
