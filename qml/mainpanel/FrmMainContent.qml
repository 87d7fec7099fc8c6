import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../rs/VConstant.js" as VC

// The six content tabs of the main window; a page is made when its tab is
// first selected.
Rectangle {
    id: content
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    readonly property int total: mUser ? Math.min(mUser.unreadMessageCount, 99) : 0
    property int mReadingReminderCount: 0
    property bool mHasUnRead: false
    readonly property bool enterprise: mApp ? mApp.isEnterprise() : true
    // Space in the enterprise edition, work otherwise.
    readonly property int hiddenTab: enterprise ? VC.MAINTAB_INDEX_SPACE : VC.MAINTAB_INDEX_COMPANY
    readonly property var pageClasses: ["FrmCompanyView", "FrmProjectView", VC.ClassName_FrmChatView,
                                        VC.ClassName_FrmContactView, "FrmSpaceView",
                                        VC.ClassName_FrmMineView]
    readonly property var icons: ["PC-7.png", "PC-6.png", "PC-1.png", "PC-2.png", "PC-5.png",
                                  "PC-4.png"]
    readonly property var iconsSelected: ["PC-17.png", "PC-16.png", "PC-11.png", "PC-12.png",
                                          "PC-15.png", "PC-14.png"]
    property alias tabView: tabView
    property bool _starting: false
    property int _current: -1

    color: VC.COLOR_THEME_MAINPANELCONTENT

    // The tab a stored index opens.
    function startIndex(index) {
        if (index === undefined || index === null || index < VC.MAINTAB_INDEX_COMPANY
                || index > VC.MAINTAB_INDEX_MINE)
            index = VC.MAINTAB_INDEX_COMPANY;
        if (enterprise && index === VC.MAINTAB_INDEX_SPACE)
            index = VC.MAINTAB_INDEX_MINE;
        else if (!enterprise && index === VC.MAINTAB_INDEX_COMPANY)
            index = VC.MAINTAB_INDEX_PROJECT;
        return index;
    }

    function _refresh(index) {
        if (!mService)
            return;
        if (index === VC.MAINTAB_INDEX_COMPANY)
            mService.refreshCompanyList();
        else if (index === VC.MAINTAB_INDEX_PROJECT)
            mService.refreshProjectList(-1);
    }

    function selectStartTab() {
        var index = startIndex(mUser ? mUser.contentIndex : 0);
        _starting = true;
        tabView.getTab(index).active = true;
        _refresh(index);
        tabView.currentIndex = index;
        _tabChanged();
        _starting = false;
    }

    function _tabChanged() {
        var index = tabView.currentIndex;
        if (index === _current)
            return;
        _current = index;
        if (mUser)
            mUser.contentIndex = index;
        var tab = tabView.getTab(index);
        if (tab && tab.item)
            tab.item.slideIn();
        if (!_starting)
            _refresh(index);
    }

    // Badge of a tab button: shown, number text, font size, width.
    function badgeOf(index) {
        var count = 0;
        var shown = false;
        if (index === VC.MAINTAB_INDEX_CHAT) {
            count = total;
            shown = total > 0;
        } else if (index === VC.MAINTAB_INDEX_PROJECT) {
            count = mReadingReminderCount;
            shown = mHasUnRead || mReadingReminderCount > 0;
        }
        return { "shown": shown, "number": count > 0, "text": count > 0 ? String(count) : "",
                 "pointSize": count > 9 ? VC.FontPointSize_8 : VC.FontPointSize_9 };
    }

    Connections {
        target: content.mService
        ignoreUnknownSignals: true
        function onGetAllReadingReminderCount(count) { content.mReadingReminderCount = count; }
        function onGetMyProjectUnReadDataStateSuccess(hasUnRead) { content.mHasUnRead = hasUnRead; }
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
            if (count === 6 && !started) {
                started = true;
                content.selectStartTab();
            }
        }
        onCurrentIndexChanged: {
            if (!content._starting && count === 6)
                content._tabChanged();
        }

        Tab {
            title: VC.MAINTAB_COMPANY
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[0]
        }
        Tab {
            title: VC.MAINTAB_PROJECT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[1]
        }
        Tab {
            title: VC.MAINTAB_CHAT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[2]
        }
        Tab {
            title: VC.MAINTAB_CONTACT
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[3]
        }
        Tab {
            title: VC.MAINTAB_SPACE
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[4]
        }
        Tab {
            title: VC.MAINTAB_MINE
            active: false
            sourceComponent: pageHost
            onLoaded: item.className = content.pageClasses[5]
        }

        style: TabViewStyle {
            tabsMovable: false
            tabsAlignment: Qt.AlignHCenter
            frame: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
            tabBar: Rectangle { color: VC.COLOR_THEME_MAINPANELCONTENT }
            tab: Item {
                readonly property int tabIndex: styleData.index
                readonly property var badge: content.badgeOf(tabIndex)
                implicitWidth: tabIndex === content.hiddenTab ? 0 : control.width / 5
                implicitHeight: 25 + title.height + 2 + 20
                clip: true

                Image {
                    id: icon
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 10
                    source: "qrc:/resources/images/" + (styleData.selected ? content.iconsSelected
                                                                           : content.icons)[tabIndex]
                }
                Text {
                    id: title
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: icon.bottom
                    anchors.topMargin: 3
                    text: styleData.title
                    color: "#1890EB"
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
                Rectangle {
                    visible: badge.shown
                    anchors.top: parent.top
                    anchors.topMargin: 3
                    anchors.right: parent.right
                    anchors.rightMargin: 11
                    width: badge.number ? Math.max(16, number.contentWidth + 5) : 10
                    height: badge.number ? 16 : 10
                    radius: height / 2
                    color: "red"
                    Text {
                        id: number
                        anchors.centerIn: parent
                        visible: badge.number
                        text: badge.text
                        color: "white"
                        font.pointSize: badge.pointSize
                    }
                }
            }
        }
    }
}
