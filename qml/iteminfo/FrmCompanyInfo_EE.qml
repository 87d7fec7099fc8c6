import QtQuick 2.15
import VPeerInfo 1.0
import "../utility"
import "../rs/VConstant.js" as VC
import "../rs/VFunction.js" as VF
import "../rs/VS.js" as VS
import "../MainApp.js" as APP
import "../mainpanel/content/contact/VCompanyRules.js" as Rules

// The company page of the chat window: details, organisation, external
// contacts and cloud files. A tab's view is made the first time the tab is
// chosen and set up on every choice.
Rectangle {
    id: page
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var mCloudSystem: typeof VCLOUDSYS !== "undefined" ? VCLOUDSYS : null
    property var mStorage: typeof VSTORAGE !== "undefined" ? VSTORAGE : null

    property int windowPage: VC.WINDOWPAGE_COMPAYN
    property int mShowIndex: 0
    property int mPeerType: VPeerInfo.Company
    property string mPeerId: ""
    // The chat window shows the picture only while it holds one page.
    property bool mSinglePage: true
    property var mCompanyInfo: mService && mPeerId.length > 0 ? mService.getCompanyInfo(mPeerId)
                                                             : null
    readonly property var mRoot: mCompanyInfo ? mCompanyInfo.root : null
    // No tab is chosen at first.
    property int currentIndex: -1
    property bool mHasExternalContacts: false
    readonly property var tabTitles: ["公司信息", "公司通讯录", "外部联系人", "文档", "公司文件"]
    readonly property var tabWidths: [110, 110, mHasExternalContacts ? 110 : 0, 0, 110]
    // The views made so far, by tab.
    property var views: [null, null, null, null, null]
    readonly property var fileView: views[VC.TAB_COMPANY_FILE]
    readonly property bool canUpload: currentIndex === VC.TAB_COMPANY_FILE && fileView !== null
                                      && fileView.mCurrentFolder !== null
                                      && fileView.toolBar.mEnabled["upload"] !== false
    property alias face: face
    property alias nameText: nameText
    property alias chatIcon: chatIcon
    property alias refreshIcon: refreshIcon
    property alias tabRow: tabRow
    property alias uploadButton: uploadButton
    property alias contentArea: contentArea

    color: VC.COLOR_THEME_CONTENT

    readonly property var classNames: [VC.ClassName_VCompanyInfoView,
                                       VC.ClassName_VCompanyContactsView,
                                       VC.ClassName_VCompanyExternalContactsView,
                                       VC.ClassName_VCompanyDocumentsView,
                                       VC.ClassName_VCompanyFileView]

    function readApps() {
        var apps = mCompanyInfo ? APP.getCompanyUserApps(mCompanyInfo.id) : undefined;
        mHasExternalContacts = apps !== undefined && apps !== null
                && Rules.hasApp(apps, VC.COMPANY_APP_WBLXR);
    }

    function _makeView(index) {
        var company = mCompanyInfo;
        var data = { "mCompanyInfo": company, "mFontPointSize": VC.FontPointSize_10 };
        if (index === VC.TAB_COMPANY_INFO) {
            data.mWindow = contentArea;
        } else if (index === VC.TAB_COMPANY_CONTACTS || index === VC.TAB_COMPANY_EXTERNALCONTACTS) {
            data.mService = mService;
            data.mUser = mUser;
        } else if (index === VC.TAB_COMPANY_FILE) {
            data = { "mFileMode": VC.PROJECTFILEMODE_COMPANY, "mCompanyId": company.id,
                     "mCloudSystem": mCloudSystem, "mStorage": mStorage, "mUser": mUser };
        }
        // Made in the page's context, as children of the content area: they
        // go with the page, never after it, and their bindings end with its.
        var component = Qt.createComponent(VS.componentUrl(classNames[index]));
        var view = component.status === Component.Ready ? component.createObject(contentArea, data)
                                                         : null;
        if (!view) {
            console.log("err:" + classNames[index] + " " + component.errorString());
            return null;
        }
        view.anchors.fill = contentArea;
        if (index === VC.TAB_COMPANY_FILE) {
            view.anchors.topMargin = 5;
            view.setup(company.id);
        }
        var list = views.slice();
        list[index] = view;
        views = list;
        return view;
    }

    // Chooses a tab; an index out of range chooses the details.
    function setCurrentIndex(index) {
        readApps();
        if (typeof index !== "number" || index < 0 || index >= tabTitles.length)
            index = VC.TAB_COMPANY_INFO;
        if (!mCompanyInfo)
            return;
        var view = views[index];
        var made = false;
        if (!view) {
            view = _makeView(index);
            made = true;
        }
        currentIndex = index;
        for (var i = 0; i < views.length; ++i) {
            if (views[i])
                views[i].visible = i === index;
        }
        if (!view)
            return;
        if (index === VC.TAB_COMPANY_CONTACTS)
            view.setup();
        else if (index === VC.TAB_COMPANY_EXTERNALCONTACTS)
            view.setup(mCompanyInfo);
        else if (index === VC.TAB_COMPANY_FILE && !made && !view.mSetuped)
            view.locateRoot();
    }

    function refresh() {
        if (!mUser || !mUser.isOnline) {
            APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
            return;
        }
        if (!mCompanyInfo)
            return;
        var view = currentIndex >= 0 ? views[currentIndex] : null;
        if (view) {
            if (currentIndex === VC.TAB_COMPANY_CONTACTS)
                view.refreshCompanyOrganization();
            else if (currentIndex === VC.TAB_COMPANY_EXTERNALCONTACTS)
                view.setup(mCompanyInfo);
            else if (currentIndex === VC.TAB_COMPANY_FILE)
                view.locateRoot();
        }
        if (mService)
            mService.updatePeerInfo(mCompanyInfo);
    }

    function chat() {
        if (mRoot && mRoot.isChat)
            APP.addChatRoom(mRoot.id, mRoot.peerType);
    }

    function upload() {
        if (canUpload)
            fileView.runAction("upload");
    }

    function teardown() {
        for (var i = VC.TAB_COMPANY_CONTACTS; i < views.length; ++i) {
            if (views[i])
                views[i].teardown();
        }
    }

    function svgQuitIcon_clicded() {
        // The file view's teardown ends its use of the storage.
        visible = false;
        teardown();
    }

    function relocateFolder(folder, isFileLocation) {
        if (!fileView)
            return;
        if (typeof fileView.relocateFolder === "function")
            fileView.relocateFolder(folder, isFileLocation);
        else
            fileView.chooseFolder(folder);
    }
    function getIndexById(id) {
        return fileView && typeof fileView.getIndexById === "function" ? fileView.getIndexById(id)
                                                                       : -1;
    }
    function doSelectItem(cloudfile, idx) {
        if (fileView && typeof fileView.doSelectItem === "function")
            fileView.doSelectItem(cloudfile, idx);
    }

    function getContentX(item) {
        var x = APP.getChatContentX(VPeerInfo.Company, mPeerId);
        return (x === undefined ? 0 : x) + (item ? item.mapToItem(page, 0, 0).x : 0);
    }
    function getContentY(item) {
        var y = APP.getChatContentY(VPeerInfo.Company, mPeerId);
        return (y === undefined ? 0 : y) + (item ? item.mapToItem(page, 0, 0).y : 0);
    }

    onMCompanyInfoChanged: {
        readApps();
        if (mCompanyInfo && mCloudSystem)
            mCloudSystem.getCompanyStorage(mCompanyInfo.id, mCompanyInfo.name);
    }
    onVisibleChanged: {
        if (!visible)
            teardown();
        else if (currentIndex >= 0)
            setCurrentIndex(currentIndex);
    }

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56

        VRoundImage {
            id: face
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            visible: page.mSinglePage
            source: page.mCompanyInfo ? VF.getPictureUrl(page.mCompanyInfo.faceImageCache)
                                      : "qrc:/resources/images/company.png"
        }
        Text {
            id: nameText
            anchors.left: face.visible ? face.right : parent.left
            anchors.leftMargin: face.visible ? 10 : 16
            anchors.right: icons.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: page.mCompanyInfo ? page.mCompanyInfo.name : ""
            font.family: VC.FontFamily_simsun
            font.pointSize: 14
        }
        Row {
            id: icons
            anchors.right: parent.right
            anchors.rightMargin: 80
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14
            Image {
                id: chatIcon
                width: 20
                height: 20
                visible: page.mRoot !== null && page.mRoot.isChat ? true : false
                source: "qrc:/resources/images/companymember_chat.png"
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.chat()
                }
            }
            Image {
                id: refreshIcon
                width: 20
                height: 20
                source: "qrc:/resources/images/cln_refresh.png"
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onEntered: utility.showToolTip("刷新")
                    onExited: utility.hideToolTip()
                    onClicked: page.refresh()
                }
            }
        }
    }

    Rectangle {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        height: 36
        color: "white"
        Row {
            id: tabRow
            anchors.left: parent.left
            anchors.leftMargin: 10
            height: parent.height
            Repeater {
                model: page.tabTitles.length
                delegate: Item {
                    width: page.tabWidths[index]
                    height: tabRow.height
                    visible: width > 0
                    clip: true
                    Text {
                        anchors.centerIn: parent
                        text: page.tabTitles[index]
                        color: page.currentIndex === index ? VC.COLOR_THEME_TITLE : "#333333"
                        font.family: VC.FontFamily_simsun
                        font.pointSize: VC.FontPointSize_10
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: 40
                        height: 2
                        visible: page.currentIndex === index
                        color: VC.COLOR_THEME_TITLE
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.setCurrentIndex(index)
                    }
                }
            }
        }
        VButton {
            id: uploadButton
            anchors.left: tabRow.right
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: page.canUpload
            text: "上传文件"
            onClicked: page.upload()
        }
        VSeparator {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }

    Item {
        id: contentArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
    }
}
