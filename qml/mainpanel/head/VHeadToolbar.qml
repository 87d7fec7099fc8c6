import QtQuick 2.15
import "../../MainApp.js" as APP
import "../../rs/VConstant.js" as VC
import "../../rs/VS.js" as VS
import "../../rs/VFunction.js" as VF
import VPeerInfo 1.0

// The tool buttons of the main window's head and the verification-message button.
Item {
    id: toolbar
    property var mApp: KOBU
    property var mUser: KOBUUser
    property var mService: KOBUService
    property var mCloudSystem: VCLOUDSYS
    property var mStorage: VSTORAGE
    property var mManager: APP.mMainApp
    property int mFriendApplyCount: 0
    property int mProjectApplyCount: 0
    property bool mHasProjectApplyClicked: false
    property var mFrmAllocation: null
    property bool mCloudReady: false
    property int mCloudReadyTimeout: 10000
    readonly property int applyCount: mFriendApplyCount + mProjectApplyCount
    readonly property bool applyBadgeShown: applyCount > 0 && !mHasProjectApplyClicked
    readonly property string images: "qrc:/resources/images/"

    height: 22

    Component.onCompleted: {
        if (mCloudSystem && mCloudSystem.isLoadedStorage && mCloudSystem.isLoadedStorage())
            mCloudReady = true;
        else
            cloudTimer.start();
        if (mService) {
            mService.getFriendApplies();
            mService.getProjectApplies();
        }
    }

    Component.onDestruction: {
        if (mFrmAllocation)
            mFrmAllocation.deleteWindow();
    }

    Timer {
        id: cloudTimer
        interval: toolbar.mCloudReadyTimeout
        onTriggered: toolbar.mCloudReady = true
    }

    Connections {
        target: toolbar.mStorage
        ignoreUnknownSignals: true
        function onFillStorageInfoFinished() { toolbar.mCloudReady = true; }
    }

    // The to-do window shows the page the manager hands over.
    function showAllocation() {
        if (!mFrmAllocation)
            mFrmAllocation = VS.makeObject(VC.ClassName_FrmTolvaneAllocation, null) || null;
        if (mFrmAllocation) {
            if (!mFrmAllocation.visible)
                mFrmAllocation.show();
            mFrmAllocation.showFront();
        }
    }

    function openAllocation() {
        showAllocation();
        APP.openTolvaneAllocation("&companyId=" + encodeURIComponent(mUser ? mUser.companyId : ""));
    }

    Connections {
        target: toolbar.mManager
        ignoreUnknownSignals: true
        function onCloseAllWindow() {
            if (toolbar.mFrmAllocation) {
                toolbar.mFrmAllocation.deleteWindow();
                toolbar.mFrmAllocation = null;
            }
        }
        function onGetTolvaneAllocationFinished(url) {
            if (!toolbar.mFrmAllocation)
                toolbar.showAllocation();
            if (toolbar.mFrmAllocation)
                toolbar.mFrmAllocation.mUrl = url;
        }
    }

    function openCloud() {
        if (!mStorage || mStorage.state !== VC.STORAGESTATE_ACITVE) {
            mCloudSystem.activeStorage(function (code, data) {
                if (code !== 0) {
                    console.log("开通资料管理失败", code, data);
                    APP.showWarning("", "初始化资料管理失败，请稍后重试或联系客服。");
                    return;
                }
                toolbar._showCloudWindow();
            });
            return;
        }
        _showCloudWindow();
    }

    function _showCloudWindow() {
        if (mManager && mManager.showCloudMainWindow)
            mManager.showCloudMainWindow("");
    }

    // Text of a QByteArray or string reply.
    function _text(data) {
        return VF.textOf(data);
    }

    // Unread verification requests of a reply; -1 when it has no rows.
    function countApplies(data, logMissing) {
        var json;
        try {
            json = JSON.parse(_text(data));
        } catch (e) {
            return -1;
        }
        if (!json || !Array.isArray(json.Rows))
            return -1;
        var count = 0;
        for (var i = 0; i < json.Rows.length; ++i) {
            var row = json.Rows[i];
            var peer = mService.getPeerInfo(row, "SenderId");
            if (!peer) {
                if (logMissing)
                    console.log("创建用户失败，邀请信息：", row.Id, row.Account, row.NickName);
                continue;
            }
            if (mService.isBlackContact(peer.id))
                continue;
            if (row.IsRead === false)
                count += 1;
        }
        return count;
    }

    Connections {
        target: toolbar.mService
        ignoreUnknownSignals: true
        function onGetFriendAppliesSuccess(data) {
            var count = toolbar.countApplies(data, true);
            if (count >= 0)
                toolbar.mFriendApplyCount = count;
        }
        function onGetProjectAppliesSuccess(data) {
            var count = toolbar.countApplies(data, false);
            if (count >= 0)
                toolbar.mProjectApplyCount = count;
        }
        function onHasClickedFriendApply(unReadCount) {
            toolbar.mFriendApplyCount = Math.max(0, toolbar.mFriendApplyCount - unReadCount);
        }
        function onHasClickedProjectApply(unReadCount) {
            toolbar.mHasProjectApplyClicked = true;
            toolbar.mProjectApplyCount = Math.max(0, toolbar.mProjectApplyCount - unReadCount);
        }
    }

    Row {
        id: buttons
        spacing: 1
        height: parent.height

        Repeater {
            model: [
                { "tip": "待办事项", "image": "cln_allocation.png", "name": "allocation" },
                { "tip": "资料管理", "image": "cln_yun.png", "name": "cloud" },
                { "tip": "空间", "image": "cln_qzone.png", "name": "space" },
                { "tip": "客户", "image": "cln_client.png", "name": "client" },
                { "tip": "项目登记", "image": "cln_projectlib.png", "name": "projectlib" },
                { "tip": "应用中心", "image": "cln_app.png", "name": "app" },
                { "tip": "小黑板", "image": "cln_blackboard.png", "name": "blackboard" }
            ]
            delegate: Rectangle {
                objectName: "tool_" + modelData.name
                width: 24
                height: 22
                visible: toolbar.toolShown(modelData.name)
                enabled: modelData.name !== "cloud" || toolbar.mCloudReady
                color: area.containsMouse ? "#3E669A" : VC.COLOR_THEME_TITLE
                Image {
                    anchors.centerIn: parent
                    width: parent.width - 5
                    height: parent.height - 5
                    fillMode: Image.PreserveAspectFit
                    source: toolbar.images + modelData.image
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: utility.showToolTip(modelData.tip)
                    onExited: utility.hideToolTip()
                    onClicked: toolbar.toolClicked(modelData.name)
                }
            }
        }
    }

    function toolShown(name) {
        switch (name) {
        case "space":
        case "client":
            return false;
        case "projectlib":
            return mUser !== null && mUser !== undefined && !!mUser.appSourceId;
        case "app":
            return !(mApp && mApp.industry === VC.INDUSTRYCODE_XSHY);
        }
        return true;
    }

    function toolClicked(name) {
        switch (name) {
        case "allocation":
            openAllocation();
            break;
        case "cloud":
            openCloud();
            break;
        case "space":
            APP.openAppCenterURL("&appCode=" + VC.APPCODE_SJSKJ);
            break;
        case "projectlib":
            APP.openAppCenterURL("&appCode=" + VC.APPCODE_ZAD + "&appSourceId="
                                 + encodeURIComponent(mUser.appSourceId));
            break;
        case "app":
            APP.openAppCenterURL();
            break;
        case "blackboard":
            APP.openBlackboardURL();
            break;
        }
    }

    // Verification messages, at the right end.
    Item {
        id: applyButton
        objectName: "applyButton"
        anchors.right: parent.right
        anchors.rightMargin: 10
        height: parent.height
        width: applyImage.width + (applyCountText.visible ? applyCountText.width + 3 : 0)
        Image {
            id: applyImage
            anchors.verticalCenter: parent.verticalCenter
            source: toolbar.images + "ApplyMessageBox2.png"
            Rectangle {
                objectName: "applyDot"
                visible: toolbar.applyBadgeShown
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -3
                anchors.topMargin: -3
                width: 7
                height: 7
                radius: 3.5
                opacity: 0.9
                color: "red"
            }
        }
        Text {
            id: applyCountText
            objectName: "applyCount"
            anchors.left: applyImage.right
            anchors.leftMargin: 3
            anchors.verticalCenter: parent.verticalCenter
            visible: toolbar.applyBadgeShown
            color: "white"
            text: toolbar.applyCount > 99 ? "99" : String(toolbar.applyCount)
            font.pointSize: toolbar.applyCount > 9 ? VC.FontPointSize_8 : VC.FontPointSize_9
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: utility.showToolTip("验证消息")
            onExited: utility.hideToolTip()
            onClicked: APP.showApplyMain(VPeerInfo.Friend)
        }
    }
}
