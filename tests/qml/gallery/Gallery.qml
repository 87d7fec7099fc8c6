import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/qml/utility"
import "qrc:/qml/utility/combobox"
import "qrc:/qml/rs/VConstant.js" as VC

// A page of the component library for screenshots (run with the program's engine set-up).
Window {
    id: gallery
    width: 900
    height: 640
    x: 0
    y: 0
    visible: true
    color: VC.COLOR_THEME_CONTENT
    title: "components"

    ListModel {
        id: states
        ListElement { text: "意向"; value: 1 }
        ListElement { text: "设计"; value: 2 }
        ListElement { text: "施工"; value: 3 }
        ListElement { text: "完工"; value: 4 }
        ListElement { text: "维保"; value: 5 }
    }
    ListModel {
        id: peers
        ListElement { name: "张工"; sign: "今天下午到现场"; time: "10:21"; count: 3; top: true }
        ListElement { name: "李经理"; sign: "图纸已上传"; time: "昨天"; count: 12; top: false }
        ListElement { name: "王设计"; sign: "好的"; time: "周一"; count: 0; top: false }
    }

    Column {
        x: 10
        y: 10
        width: 420
        spacing: 10

        VTitleBar {
            width: parent.width
            text: "对话框标题"
            maximizeIconVisible: true
        }
        VMainTitleBar {
            width: parent.width
            text: "Kesto企业版"
        }
        Row {
            spacing: 10
            VButton { text: "确认" }
            VButton { text: "取消"; isdefaultStyle: false }
            VButton { text: "禁用"; enabled: false }
            VButton { text: "禁用"; enabled: false; isdefaultStyle: false }
        }
        VTextField {
            width: parent.width
            title: "项目名称"
            text: "滨江花园二期"
            closeImgVisible: true
        }
        VTextField {
            width: parent.width
            title: "联系电话"
            placeholderText: "请输入手机号"
        }
        Rectangle {
            width: parent.width
            height: 36
            color: VC.COLOR_THEME_TITLE
            Row {
                anchors.centerIn: parent
                spacing: 10
                VSearchEdit { width: 190; placeholderText: "搜索联系人" }
                VSearchEdit { width: 190; text: "张" }
            }
        }
        Row {
            spacing: 10
            VCalendar { text: "2026-12-21" }
            VComboBox { width: 140; model: states; currentIndex: 2 }
            VMultiCheckBox { id: multi; width: 140; model: states }
        }
        VTextArea {
            width: parent.width
            height: 70
            text: "现场交底记录：<b>水电</b>已完成，<font color='#288ADD'>木工</font>下周进场。"
        }
        VGroupBox {
            width: parent.width
            height: 60
            title: "备注"
            VText {
                x: 10
                y: 15
                width: parent.width - 20
                text: "可选择的只读文本，右键可复制。"
            }
        }
        VSeparator { width: parent.width }
        VButtonArea {
            width: parent.width
            Row {
                anchors.centerIn: parent
                spacing: 20
                VButton { text: "保存" }
                VButton { text: "关闭" }
            }
        }
    }

    Column {
        x: 450
        y: 10
        width: 300
        spacing: 10

        VWindowMainRectangle {
            width: parent.width
            height: 60
            VLabel {
                anchors.centerIn: parent
                text: "窗口背景"
                color: "white"
            }
        }
        VScrollList {
            width: parent.width
            height: 190
            model: peers
            currentIndex: 1
            delegate: VPeerView {
                width: 290
                showPeer: true
                imgSource: "qrc:/resources/images/tolvaneicon.png"
                peerName: model.name
                peerSign: model.sign
                msgTime: model.time
                showMsgTime: true
                msgCount: model.count
                showMsgCount: model.count > 0
                showTop: model.top
            }
        }
        VPeerView {
            width: parent.width
            showGroup: true
            showPeer: false
            groupName: "我的群聊"
            imgSource: "qrc:/resources/images/project.png"
        }
        Row {
            spacing: 20
            VRoundImage {
                width: 48
                height: 48
                source: "qrc:/resources/images/tolvanelogo2.png"
            }
            VLoading {
                width: 60
                height: 60
            }
        }
    }

    Component.onCompleted: multi.setSelectValues("2;4")
}
