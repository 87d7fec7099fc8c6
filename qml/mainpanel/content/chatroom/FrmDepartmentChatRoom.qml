import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "VChatRoomRules.js" as Rules

// A department room: its employees in the right bar, replaced by the
// transfer list while a transfer runs.
FrmChatRoom {
    id: departmentPage
    property var mDepartment: mRoom ? mRoom.peerToDepartment : null
    readonly property bool mShowEmployee: transferList.count === 0
    property alias memberPanel: memberPanel
    property alias transferList: transferList
    dropEnabled: true

    onMPeerIdChanged: mRoom = mPeerId.length > 0 && mService ? mService.getChatRoom(mPeerId, mPeerType) : null
    // Whether the user is one of the department's people: true once the
    // server named one of his departments in its subtree, false once it did
    // not (the page then tells why he cannot chat here), null until then.
    property var mIsMember: null
    onMDepartmentChanged: askMembership()
    function askMembership() {
        mIsMember = null;
        var d = mDepartment;
        if (!d || !mService || !mService.getMyDepartments)
            return;
        var companyId = d.company ? d.company.id : d.companyId;
        if (!companyId)
            return;
        mService.getMyDepartments(companyId, function (code, data) {
            if (code !== VC.RESULT_SUCCESS || departmentPage.mDepartment !== d)
                return;
            departmentPage.mIsMember = Rules.departmentHoldsAny(d, Rules.myDepartmentIds(data));
            if (!departmentPage.mIsMember)
                departmentPage.showNotice(Rules.NOT_IN_DEPARTMENT);
        });
    }
    onAddTransTask: transferList.addSend(messageInfo)
    onRecvTransTask: transferList.addRecv(messageInfo)
    function beginDownloadFile(msgInfo, file) { transferList.addCloud(msgInfo, file); }
    rightBarWidth: 180
    Component.onCompleted: rightBar.width = 180
    nickName.text: mDepartment ? mDepartment.name : ""

    VMemberPanel {
        id: memberPanel
        parent: departmentPage.rightBar
        anchors.fill: parent
        visible: departmentPage.mShowEmployee && !departmentPage.desktopSharing.visible
        source: departmentPage.mDepartment
        department: true
        mService: departmentPage.mService
        onMemberMenu: {
            peerMenu.mPeerInfo = member && member.peer !== undefined ? member.peer : member;
            if (peerMenu.mPeerInfo)
                peerMenu.popup();
        }
    }
    VPeerInfoMenu {
        id: peerMenu
        mService: departmentPage.mService
        mUser: departmentPage.mUser
        mPeerType: departmentPage.mPeerType
        mPeerCatalog: departmentPage.mDepartment
    }
    VTransferList {
        id: transferList
        parent: departmentPage.rightBar
        anchors.fill: parent
        visible: count > 0
        page: departmentPage
    }
}
