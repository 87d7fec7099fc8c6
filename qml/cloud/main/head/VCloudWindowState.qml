import QtQuick 2.15
import QtQuick.Window 2.15
import "../../../utility"

// Settings, minimise, maximise and close of the cloud window.
Row {
    id: state
    property var mWindow: null
    readonly property bool maximized: mWindow ? mWindow.visibility === Window.Maximized : false
    signal settingClicked()
    signal closeClicked()

    VTitleButton {
        width: 28
        height: 28
        imageWidth: 12
        imageHeight: 12
        imageSource: "qrc:/resources/images/toolbar_menu.png"
        toolTip: "设置"
        mouseArea.onClicked: state.settingClicked()
    }
    VTitleButtons {
        maximizeIconVisible: true
        windowMaxmize: state.maximized
        minimizeMouseArea.onClicked: {
            if (state.mWindow)
                state.mWindow.showMinimized();
        }
        maximizeMouseArea.onClicked: {
            if (!state.mWindow)
                return;
            if (state.maximized)
                state.mWindow.showNormal();
            else
                state.mWindow.showMaximized();
        }
        closeMouseArea.onClicked: state.closeClicked()
    }
}
