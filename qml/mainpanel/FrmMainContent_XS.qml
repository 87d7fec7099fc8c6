import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../rs/VConstant.js" as VC

// The four content tabs of the industry edition: projects, chats, contacts, mine.
Rectangle {
    id: content
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    readonly property int total: mUser ? Math.min(mUser.unreadMessageCount, 99) : 0
    readonly property var pageClasses: ["FrmProjectView", VC.ClassName_FrmChatView,
                                        VC.ClassName_FrmContactView, VC.ClassName_FrmMineView]
    readonly property var icons: ["PC-6.png", "PC-1.png", "PC-2.png", "PC-4.png"]
    readonly property var iconsSelected: ["PC-16.png", "PC-11.png", "PC-12.png", "PC-14.png"]
    property alias tabView: tabView
    property bool _starting: false
    property int _current: -1

    color: VC.COLOR_THEME_MAINPANELCONTENT

    function startIndex(index) {
        if (index === undefined || index === null || index < 0 || index > 3)
            return 0;
        return index;
    }

    function selectStartTab() {
        var index = startIndex(mUser ? mUser.contentIndex : 0);
        _starting = true;
        tabView.getTab(index).active = true;
        tabView.currentIndex = index;
        _tabChanged(false);
        _starting = false;
    }

    function _tabChanged(refresh) {
        var index = tabView.currentIndex;
        if (index === _current)
            return;
        _current = index;
        if (mUser)
            mUser.contentIndex = index;
        var tab = tabView.getTab(index);
        if (tab && tab.item)
            tab.item.slideIn();
        if (refresh && index === 0 && mService)
            mService.refreshProjectList(-1);
    }

    Component {
        id: pageHost
        VTabPageHost {}
    }

    TabView {
        id: tabView
        anchors.fill: parent
        frameVisible: false
        property bool started: false
        // The tabs register themselves when the view completes.
        onCountChanged: {
            if (count === 4 && !started) {
                started = true;
                content.selectStartTab();
            }
        }
        onCurrentIndexChanged: {
            if (!content._starting && count === 4)
                content._tabChanged(true);
        }

        Tab {
            title: VC.MAINTAB_PROJECT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[0]
        }
        Tab {
            title: VC.MAINTAB_CHAT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[1]
        }
        Tab {
            title: VC.MAINTAB_CONTACT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[2]
        }
        Tab {
            title: VC.MAINTAB_MINE
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[3]
        }

        style: TabViewStyle {
            tabsMovable: false
            frame: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
            tabBar: Rectangle { color: VC.COLOR_THEME_BUTTONAREA }
            tab: Rectangle {
                readonly property int tabIndex: styleData.index
                implicitWidth: control.width / 4
                implicitHeight: 25 + title.height + 2 + 20
                color: styleData.hovered ? "#D4E8E5" : VC.COLOR_THEME_BUTTONAREA

                Image {
                    id: icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 10
                    width: 24
                    height: 24
                    source: "qrc:/resources/images/" + (styleData.selected ? content.iconsSelected
                                                                           : content.icons)[tabIndex]
                }
                Text {
                    id: title
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: icon.bottom
                    anchors.topMargin: 3
                    text: styleData.title
                    color: styleData.selected ? "#1890EB" : "#97C5DE"
                    font.family: VC.FontFamily_simsun
                    font.pointSize: VC.FontPointSize_9
                }
                Rectangle {
                    visible: tabIndex === 1 && content.total > 0
                    opacity: 0.75
                    anchors.top: parent.top
                    anchors.topMargin: 3
                    anchors.right: parent.right
                    anchors.rightMargin: 11
                    width: Math.max(16, number.contentWidth + 5)
                    height: 16
                    radius: 8
                    color: "red"
                    Text {
                        id: number
                        anchors.centerIn: parent
                        text: String(content.total)
                        color: "white"
                        font.pointSize: content.total > 9 ? VC.FontPointSize_8 : VC.FontPointSize_9
                    }
                }
            }
        }
    }
}
