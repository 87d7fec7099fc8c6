import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "../VProjectInfoRules.js" as Rules

// "添加项目成员": people from the user's contacts and the project groups they
// are to join; the facade sends the invitations.
VWindow {
    id: dialog
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property var project: null
    // The group chosen when the dialog opens.
    property var preferredGroup: null
    // [{peerType, title, ids}] of the picker.
    property var sections: []
    // Peer id -> {id, txUserId, peerType, name} of the chosen people.
    property var chosen: ({})
    property int chosenCount: 0
    // Group id -> group.
    property var chosenGroups: ({})
    property int chosenGroupCount: 0
    property string lastRefusal: ""
    readonly property string companyId: project && project.companyId ? "" + project.companyId : ""
    property alias searchField: searchField
    // The project's company, whose contacts fill the picker groups 21 and 22.
    property var company: null

    width: 520
    height: 480
    visible: true
    noBorder: true
    fixedSize: true
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    windowTitle: "添加项目成员"

    function hasSlot(name) { return mService && typeof mService[name] === "function"; }

    function load(key) {
        var withCompany = companyId.length > 0;
        var done = function (text) {
            dialog.sections = Rules.pickerSections(text);
            dialog.fillCompanySections(true);
        };
        if (key.length === 0 && hasSlot("getProjectGroupCacheContacts"))
            mService.getProjectGroupCacheContacts(companyId, true, withCompany, withCompany, false, done);
        else if (key.length > 0 && hasSlot("filterProjectGroupCacheContacts"))
            mService.filterProjectGroupCacheContacts(key, companyId, true, withCompany, withCompany, done);
    }

    // The company groups from the company's loaded lists; a list not loaded
    // yet is asked for (when ask) and fills its group when it arrives.
    function fillCompanySections(ask) {
        var wanted = sections.filter(function (s) { return s.fill; });
        if (wanted.length === 0)
            return;
        if (!company && hasSlot("getCompanyInfo"))
            company = mService.getCompanyInfo(companyId);
        if (!company)
            return;
        var list = sections;
        for (var i = 0; i < wanted.length; ++i) {
            var items = [];
            if (wanted[i].peerType === Rules.PICKER_COMPANY_CONTACTS) {
                if (company.organizationLoadState !== VC.LoadState_Loaded) {
                    if (ask && hasSlot("getCompanyOrganization"))
                        mService.getCompanyOrganization(company);
                    continue;
                }
                for (var e = 0; e < company.employeeCount; ++e)
                    items.push(company.getEmployee(e));
            } else {
                if (company.contactLoadState !== VC.LoadState_Loaded) {
                    if (ask && hasSlot("getCompanyContactList"))
                        mService.getCompanyContactList(company);
                    continue;
                }
                for (var c = 0; c < company.contactCount; ++c)
                    items.push(company.getContact(c));
            }
            list = Rules.fillPickerSection(list, wanted[i].peerType, Rules.companyPeerIds(items));
        }
        sections = list;
    }

    Connections {
        target: dialog.mService
        ignoreUnknownSignals: true
        function onGetCompanyOrganizationSuccess(c) {
            if (c && dialog.company && c.id === dialog.company.id)
                dialog.fillCompanySections(false);
        }
        function onGetCompanyContactListSuccess(c, id) {
            if (c && dialog.company && c.id === dialog.company.id)
                dialog.fillCompanySections(false);
        }
    }

    function peerOf(id) {
        return hasSlot("getPeerInfo") ? mService.getPeerInfo(id) : null;
    }

    function toggle(id) {
        var map = chosen;
        if (map[id]) {
            delete map[id];
        } else {
            var peer = peerOf(id);
            if (!peer)
                return;
            map[id] = { "id": id, "txUserId": peer.txUserId, "peerType": peer.peerType,
                        "name": peer.name };
        }
        chosen = map;
        chosenCount = Object.keys(map).length;
    }

    function toggleGroup(group) {
        var map = chosenGroups;
        if (map[group.id])
            delete map[group.id];
        else
            map[group.id] = group;
        chosenGroups = map;
        chosenGroupCount = Object.keys(map).length;
    }

    function groups() {
        var list = [];
        for (var i = 0; project && i < project.projectGroupCount; ++i) {
            var g = project.getProjectGroup(i);
            if (g)
                list.push(g);
        }
        return list;
    }

    function refuse(title, text) {
        lastRefusal = text;
        APP.showWarning(title, text);
        return false;
    }

    function accept() {
        if (!mUser || !mUser.isOnline)
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        if (!project)
            return refuse("项目对象不完整", "项目内存数据已丢失");
        var people = Object.keys(chosen).map(function (k) { return chosen[k]; });
        var groupList = Object.keys(chosenGroups).map(function (k) {
            var g = chosenGroups[k];
            return { "id": g.id, "txUserId": g.txUserId, "name": g.name };
        });
        var refusal = Rules.pickerRefusal(people.length, groupList.length);
        if (refusal.length > 0)
            return refuse(windowTitle, refusal);
        var docs = Rules.pickerDocuments(people, groupList);
        if (!mService.adjustProjectMembers(project, docs.members, docs.groups))
            return refuse(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
        dialog.deleteWindow();
        return true;
    }

    Component.onCompleted: {
        if (preferredGroup)
            toggleGroup(preferredGroup);
        load("");
    }

    VWindowMainRectangle {
        anchors.fill: parent
    }

    VTitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        text: dialog.windowTitle
        color: "transparent"
        closeMouseArea.onClicked: dialog.deleteWindow()
        minimizeMouseArea.onClicked: dialog.showMinimized()
    }

    VTextField {
        id: searchField
        anchors.top: titleBar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.leftMargin: 14
        width: 240
        placeholderText: "搜索联系人"
        onTextChanged: dialog.load(text.trim())
    }

    Rectangle {
        id: peopleBox
        anchors.top: searchField.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: 240
        color: "white"
        border.color: VC.COLOR_OBJECT_BORDER_2
        ListView {
            id: peopleList
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            model: dialog.sections
            delegate: Column {
                width: peopleList.width
                visible: modelData.ids.length > 0
                height: visible ? implicitHeight : 0
                Rectangle {
                    width: parent.width
                    height: 24
                    color: VC.COLOR_PROJECTGROUP_DEFAULT
                    Text {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: modelData.title
                        font.bold: true
                    }
                }
                Repeater {
                    model: modelData.ids
                    delegate: Row {
                        x: 10
                        height: 26
                        spacing: 4
                        readonly property var peer: dialog.peerOf(modelData)
                        visible: peer !== null
                        CheckBox {
                            anchors.verticalCenter: parent.verticalCenter
                            checked: dialog.chosenCount >= 0 && dialog.chosen[modelData] !== undefined
                            onClicked: dialog.toggle(modelData)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: parent.peer ? parent.peer.name : ""
                        }
                    }
                }
            }
        }
    }

    Column {
        anchors.top: searchField.bottom
        anchors.topMargin: 8
        anchors.left: peopleBox.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 14
        spacing: 6
        Text {
            text: "加入项目群："
            font.family: VC.FontFamily_simsun
            font.pointSize: VC.FontPointSize_10
        }
        Repeater {
            model: dialog.groups()
            delegate: Row {
                spacing: 4
                CheckBox {
                    anchors.verticalCenter: parent.verticalCenter
                    checked: dialog.chosenGroupCount >= 0
                             && dialog.chosenGroups[modelData.id] !== undefined
                    onClicked: dialog.toggleGroup(modelData)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: modelData.name
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            visible: dialog.chosenCount > 0
            text: "已选：" + Object.keys(dialog.chosen).map(function (k) {
                return dialog.chosen[k].name;
            }).join("、")
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        spacing: 10
        VButton {
            text: "确定"
            onClicked: dialog.accept()
        }
        VButton {
            text: "取消"
            onClicked: dialog.deleteWindow()
        }
    }
}
