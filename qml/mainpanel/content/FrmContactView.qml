import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "contact"
import "contact/VContactRules.js" as Rules

// The contacts page: friends, group chats and companies, with the add
// button at the top right.
Rectangle {
    id: view
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    readonly property bool enterprise: mApp ? mApp.isEnterprise() : true
    property alias tabView: tabView
    property alias addButton: addButton
    property int slideDuration: 200
    property bool _started: false

    color: VC.COLOR_THEME_MAINPANELCONTENT

    // Called by the main content when the contacts tab slides in.
    function slideIn() {}

    function pageAt(index) {
        var tab = tabView.getTab(index);
        return tab ? tab.item : null;
    }

    function _select(index) {
        var tab = tabView.getTab(index);
        if (!tab)
            return;
        tab.active = true;
        if (mUser)
            mUser.contactsIndex = index;
        var page = tab.item;
        if (!page)
            return;
        slide.stop();
        slide.page = page;
        page.x = tabView.width;
        slide.start();
    }

    NumberAnimation {
        id: slide
        property var page: null
        target: page
        property: "x"
        to: 0
        duration: view.slideDuration
        easing.type: Easing.OutCubic
        onStopped: {
            if (page) {
                page.x = 0;
                page.refresh();
            }
        }
    }

    TabView {
        id: tabView
        anchors.fill: parent
        frameVisible: false
        onCountChanged: {
            if (count === 3 && !view._started) {
                view._started = true;
                var index = Rules.tabIndex(view.mUser ? view.mUser.contactsIndex : 0,
                                           view.enterprise);
                currentIndex = index;
                view._select(index);
            }
        }
        onCurrentIndexChanged: {
            if (view._started)
                view._select(currentIndex);
        }

        Tab {
            title: "朋友"
            active: false
            FrmFriendList {
                mService: view.mService
                mUser: view.mUser
            }
        }
        Tab {
            title: "群聊"
            active: false
            FrmGroupList {
                mService: view.mService
                mUser: view.mUser
            }
        }
        Tab {
            title: "公司"
            active: false
            FrmCompanyList {
                mService: view.mService
                mUser: view.mUser
            }
        }

        style: TabViewStyle {
            tabsMovable: false
            frame: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
            tabBar: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
            tab: Item {
                readonly property bool hidden: styleData.index === VC.CONTACTTAB_INDEX_COMPANY
                                               && view.enterprise
                implicitWidth: hidden ? 0 : 60
                implicitHeight: 30
                clip: true
                Text {
                    anchors.centerIn: parent
                    text: styleData.title
                    color: styleData.selected ? VC.COLOR_THEME_TITLE : VC.COLOR_TEXT_DEFAULT
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 2
                    color: styleData.selected ? VC.COLOR_THEME_TITLE : VC.COLOR_THEME_SEPARATOR
                }
            }
        }
    }

    // New friend or new group, by the current tab.
    Text {
        id: addButton
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 5
        visible: tabView.currentIndex !== VC.CONTACTTAB_INDEX_COMPANY
        text: "+"
        color: addArea.containsMouse ? VC.COLOR_THEME_TITLE : VC.COLOR_LINKTEXT
        font.pointSize: 14
        font.bold: true
        function trigger() {
            if (tabView.currentIndex === VC.CONTACTTAB_INDEX_FIREND)
                APP.showNewFriend();
            else if (tabView.currentIndex === VC.CONTACTTAB_INDEX_GROUP)
                APP.showNewGroup();
        }
        MouseArea {
            id: addArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: addButton.trigger()
        }
    }
}
