import QtQuick 2.15
import QtQuick.Controls 1.4
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../rs/VS.js" as VS
import "../rs/Q.Project.js" as QProject
import "../MainApp.js" as APP

// Menu, minimise and close buttons of the main window, with the main menu.
Row {
    id: root
    property alias minimizeIconVisible: minimizeButton.visible
    property alias menuIconVisible: menuButton.visible
    property alias closeIconVisible: closeButton.visible
    property bool imageInversion: false
    property int imageWidth: 10
    property int imageHeight: 10
    property int rectangleWidth: 24
    property int rectangleHeight: 24
    property alias menuMouseArea: menuButton.mouseArea
    property alias minimizeMouseArea: minimizeButton.mouseArea
    property alias closeMouseArea: closeButton.mouseArea
    property alias mainMenu: mainMenu
    property var networkWatcher: null

    // Pages from the server are opened only over http or https.
    function openWebPage(url) {
        var text = url === undefined || url === null ? "" : String(url);
        if (/^https?:\/\//i.test(text))
            Qt.openUrlExternally(text);
        else
            console.log("VMainTitleButtons: not opened:", text);
    }

    function askThen(title, text, action) {
        var box = APP.showQuestion(title, text);
        if (!box)
            return;
        box.clicked.connect(function (button) {
            if (button === VC.MessageBoxButton_OK)
                action();
        });
    }

    // Running transfers are cancelled only when the user agrees.
    function checkTransfers(action) {
        var text = VF.transferQuestion(VCLOUDSYS.uploadingFileCount(),
                                       VCLOUDSYS.downloadingFileCount());
        if (text.length > 0)
            askThen("有任务正在进行中", text, action);
        else
            action();
    }

    function tearDownNetworkWatcher() {
        if (networkWatcher) {
            networkWatcher.tearDown();
            networkWatcher = null;
        }
    }

    function switchAccount() {
        tearDownNetworkWatcher();
        KOBUService.relogin();
    }

    function quitApplication() {
        tearDownNetworkWatcher();
        VCLOUDSYS.tearDownStorage(true);
        APP.quitApp();
        Qt.quit();
    }

    function showNetworkWatcher() {
        if (networkWatcher) {
            networkWatcher.show();
            networkWatcher.showFront();
            return;
        }
        networkWatcher = VS.makeObject(VC.ClassName_FrmNetworkWatcher, null);
    }

    VTitleButton {
        id: menuButton
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_menu.png"
        toolTip: "菜单"
        mouseArea.onClicked: mainMenu.popup()
    }
    VTitleButton {
        id: minimizeButton
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_minimize.png"
        toolTip: "最小化"
    }
    VTitleButton {
        id: closeButton
        width: root.rectangleWidth
        height: root.rectangleHeight
        imageWidth: root.imageWidth
        imageHeight: root.imageHeight
        imageInversion: root.imageInversion
        imageSource: "qrc:/resources/images/toolbar_close.png"
        hoverColor: VC.COLOR_DIALOG_BUTTON_COLSE_BACKGROUND
        toolTip: "关闭"
    }

    VStyleMenu {
        id: mainMenu
        MenuItem {
            text: "基本设置"
            onTriggered: VS.makeObject(VC.ClassName_FrmMainPanelSetting, null)
        }
        MenuSeparator {}
        MenuItem {
            text: "Kesto网"
            onTriggered: root.openWebPage(KOBU.serviceHomePage)
        }
        MenuItem {
            text: "问题反馈"
            onTriggered: root.openWebPage(KOBU.serviceUrl.tolvaneProblemFeedBack)
        }
        MenuItem {
            text: "帮助手册"
            onTriggered: root.openWebPage(KOBU.serviceUrl.tolvaneHelpManual)
        }
        MenuItem {
            text: "修复网络配置"
            onTriggered: root.askThen("提示",
                "1.修复Windows网络配置需要管理员权限.\n2.如果您安装过分层服务提供(LSP)软件,在还原网络后可能无法使用需要重新安装.",
                function () { KOBUService.repairNetwork(); })
        }
        MenuItem {
            text: "网络流量监控"
            onTriggered: root.showNetworkWatcher()
        }
        MenuSeparator {}
        MenuItem {
            text: "切换帐号"
            onTriggered: root.askThen("提示", "您确定要退出，更换其他帐号登录吗？", function () {
                root.checkTransfers(root.switchAccount);
            })
        }
        MenuItem {
            text: "退出系统"
            onTriggered: root.checkTransfers(root.quitApplication)
        }
    }
}
