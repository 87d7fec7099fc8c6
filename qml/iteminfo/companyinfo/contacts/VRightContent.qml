import QtQuick 2.15
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../../../utility"
import "../../../mainpanel/content/chatroom/VChatRoomRules.js" as Rules

// The child departments and members of the department selected in the
// tree; the rows follow the department's signals.
Rectangle {
    id: content
    property var mService: KOBUService
    property var mUser: KOBUUser
    property var department: null
    property alias rows: rows

    color: "white"

    function departmentCount() {
        var n = 0;
        for (var i = 0; i < rows.count; ++i) {
            if (rows.get(i).kind === VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT)
                ++n;
        }
        return n;
    }
    function memberRows() {
        return rows.count - departmentCount();
    }

    // The ids of the departments the user is employed in (null until the
    // server told): a department's room holds the people of its subtree.
    property var mMyDepartmentIds: null
    property string mCompanyId: ""
    property string mAskedCompanyId: ""
    function askMyDepartments(d) {
        var companyId = mCompanyId ? mCompanyId : (d.company ? d.company.id : d.companyId);
        if (!companyId || companyId === mAskedCompanyId || !mService || !mService.getMyDepartments)
            return;
        mAskedCompanyId = companyId;
        mMyDepartmentIds = null;
        mService.getMyDepartments(companyId, function (code, data) {
            if (content.mAskedCompanyId !== companyId)
                return;
            // A failed answer is asked again by the next view or company list.
            if (code !== VC.RESULT_SUCCESS)
                content.mAskedCompanyId = "";
            else
                content.mMyDepartmentIds = Rules.myDepartmentIds(data);
        });
    }
    // The user chats in a department's room when employed in it or below it.
    function isMyDepartment(d) {
        return !!mMyDepartmentIds && Rules.departmentHoldsAny(d, mMyDepartmentIds);
    }

    function load(d) {
        department = d;
        rows.clear();
        if (!d)
            return;
        askMyDepartments(d);
        for (var i = 0; i < d.departmentCount; ++i)
            rows.append({ "kind": VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT, "item": d.getDepartment(i) });
        for (var j = 0; j < d.memberCount; ++j)
            rows.append({ "kind": VC.COMPANYCONTACTDISPLAYTYPE_MEMBER, "item": d.getMember(j) });
    }

    function canChat(kind, item) {
        if (!item)
            return false;
        if (kind === VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT)
            return item.isChat ? isMyDepartment(item) : false;
        return item.employee !== null && item.employee !== undefined
                && (!mUser || item.employee.userId !== mUser.id);
    }

    function chat(kind, item) {
        if (kind === VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT)
            APP.addChatRoom(item.id, item.peerType);
        else if (item.employee && item.employee.peer)
            APP.addChatRoom(item.employee.peer.id, item.employee.peer.peerType);
    }

    Connections {
        target: content.mService
        ignoreUnknownSignals: true
        function onGetCompanyListSuccess() {
            if (content.department && content.mMyDepartmentIds === null)
                content.askMyDepartments(content.department);
        }
    }

    Connections {
        target: content.department
        ignoreUnknownSignals: true
        function onDepartmentIncrease(index, d) {
            var n = content.departmentCount();
            var row = { "kind": VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT, "item": d };
            if (index < 0 || index > n)
                rows.insert(n, row);
            else
                rows.insert(index, row);
        }
        function onDepartmentReduce(index) {
            if (index >= 0 && index < content.departmentCount())
                rows.remove(index);
        }
        function onDepartmentMove(from, to) {
            var n = content.departmentCount();
            if (from >= 0 && to >= 0 && from < n && to < n)
                rows.move(from, to, 1);
        }
        function onMemberIncrease(index, member) {
            var n = content.departmentCount();
            var row = { "kind": VC.COMPANYCONTACTDISPLAYTYPE_MEMBER, "item": member };
            if (index < 0 || n + index > rows.count)
                rows.append(row);
            else
                rows.insert(n + index, row);
        }
        function onMemberReduce(index) {
            if (index >= 0 && index < content.memberRows())
                rows.remove(content.departmentCount() + index);
        }
        function onMemberMove(from, to) {
            var count = content.department ? content.department.memberCount : 0;
            var n = content.departmentCount();
            if (from >= 0 && to >= 0 && from < count && to < count && n + from < rows.count
                    && n + to < rows.count)
                rows.move(n + from, n + to, 1);
        }
    }

    ListModel { id: rows }

    Row {
        id: header
        height: 36
        width: content.width
        readonly property var titles: [["名称", 0.35], ["电话", 0.23], ["工号", 0.12], ["职位", 0.20],
                                       ["操作", 0.10]]
        Repeater {
            model: header.titles
            VLabel {
                width: content.width * modelData[1]
                height: header.height
                verticalAlignment: Text.AlignVCenter
                text: modelData[0]
                font.bold: true
            }
        }
    }

    ListView {
        id: list
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: rows
        delegate: Rectangle {
            id: row
            readonly property bool isDepartment: model.kind === VC.COMPANYCONTACTDISPLAYTYPE_DEPARTMEMT
            readonly property var item: model.item
            property bool asked: false
            objectName: "contactRow"
            width: list.width
            height: 36
            color: list.currentIndex === index ? VC.COLOR_PEER_CLICKED
                                               : (index % 2 === 0 ? "white" : "#eee")
            Component.onCompleted: {
                if (isDepartment && item && !asked) {
                    asked = true;
                    content.mService.refreshDepartmentMembers(item);
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.currentIndex = index
            }
            Row {
                anchors.fill: parent
                Item {
                    width: content.width * 0.35
                    height: row.height
                    Image {
                        id: icon
                        x: 4
                        width: 24
                        height: 24
                        anchors.verticalCenter: parent.verticalCenter
                        source: !row.isDepartment ? "qrc:/resources/images/employee_nav.png"
                                : (row.item && row.item.departmentType === 1
                                   ? "qrc:/resources/images/comapny_sub_nav.png"
                                   : "qrc:/resources/images/department_nav.png")
                    }
                    VLabel {
                        anchors.left: icon.right
                        anchors.leftMargin: 4
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: !row.item ? "" : (row.isDepartment
                                                ? row.item.name + " (" + row.item.showEmployeeCount + ")"
                                                : (row.item.employee ? row.item.employee.name : ""))
                    }
                }
                Repeater {
                    model: [[0.23, "mobilePhone"], [0.12, "code"], [0.20, "post"]]
                    VLabel {
                        width: content.width * modelData[0]
                        height: row.height
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: !row.isDepartment && row.item && row.item.employee
                              ? row.item.employee[modelData[1]] : ""
                    }
                }
                Item {
                    width: content.width * 0.10
                    height: row.height
                    Image {
                        objectName: "chatButton"
                        anchors.centerIn: parent
                        visible: content.canChat(model.kind, row.item)
                        source: "qrc:/resources/images/companymember_chat.png"
                        MouseArea {
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onEntered: utility.showPlainToolTip("对话")
                            onExited: utility.hideToolTip()
                            onClicked: content.chat(model.kind, row.item)
                        }
                    }
                }
            }
        }
    }
}
