import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../MainApp.js" as APP
import "../../utility"

// The company's external contacts as a table that follows the company's
// contact signals; a double click opens a contact's details.
Rectangle {
    id: view
    property var mService: KOBUService
    property var mUser: KOBUUser
    property var mCompany: null
    readonly property string mCompanyId: mCompany ? mCompany.id : ""
    property bool mListLoaded: true
    property int mFontPointSize: VC.FontPointSize_9
    property alias rows: rows
    property alias loading: loading
    readonly property var columns: [["序号", 50], ["姓名", 125], ["电话", 125], ["公司", 200],
                                    ["职位", 100], ["操作", 50]]

    color: VC.COLOR_THEME_CONTENT

    function setup(company) {
        mCompany = company ? company : null;
        refreshCompanyContact();
    }

    function refreshCompanyContact() {
        if (!mCompany)
            return;
        mListLoaded = false;
        mService.getCompanyContactList(mCompany);
    }

    function teardown() {}

    function contactAt(i) {
        return rows.get(i).contact;
    }

    function canChat(contact) {
        return contact !== null && contact.peer !== null && contact.peer !== undefined
                && (!mUser || contact.peer.id !== mUser.id);
    }

    function chat(contact) {
        if (!canChat(contact) || mService.isBlackContact(contact.peer.id))
            return;
        APP.addChatRoom(contact.peer.id, contact.peer.peerType);
    }

    onMCompanyChanged: {
        rows.clear();
        if (!mCompany || mCompany.contactLoadState !== VC.LoadState_Loaded)
            return;
        for (var i = 0; i < mCompany.contactCount; ++i)
            rows.append({ "contact": mCompany.getContact(i) });
    }

    Connections {
        target: view.mService
        ignoreUnknownSignals: true
        function onGetCompanyContactListSuccess(company, companyId) {
            if (company && view.mCompany && company.id === view.mCompany.id)
                view.mListLoaded = true;
        }
        function onGetCompanyContactListError(companyId) {
            if (String(companyId) === view.mCompanyId)
                view.mListLoaded = true;
        }
    }
    Connections {
        target: view.mCompany
        ignoreUnknownSignals: true
        function onContactIncrease(index, contact) {
            if (index < 0 || index > rows.count)
                rows.append({ "contact": contact });
            else
                rows.insert(index, { "contact": contact });
        }
        function onContactReduce(index, id) {
            if (index >= 0 && index < rows.count)
                rows.remove(index);
        }
        function onContactMove(from, to) {
            if (from !== to && from >= 0 && to >= 0 && from < rows.count && to < rows.count)
                rows.move(from, to, 1);
        }
    }

    ListModel { id: rows }

    Row {
        id: header
        height: 40
        Repeater {
            model: view.columns
            VLabel {
                width: modelData[1]
                height: header.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: index === 0 ? Text.AlignHCenter : Text.AlignLeft
                text: modelData[0]
                font.bold: true
                font.pointSize: view.mFontPointSize
            }
        }
    }

    ListView {
        id: table
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        model: rows
        delegate: Rectangle {
            id: row
            readonly property var contact: model.contact
            width: table.width
            height: 36
            color: index % 2 === 0 ? "white" : "#eee"
            MouseArea {
                anchors.fill: parent
                onDoubleClicked: APP.showDlgExternalContactsDetails(view.mCompany, row.contact)
            }
            Row {
                anchors.fill: parent
                Repeater {
                    model: row.contact ? [String(index + 1), row.contact.name, row.contact.mobilePhone,
                                          row.contact.companyName, row.contact.position] : []
                    VLabel {
                        width: view.columns[index][1]
                        height: row.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: index === 0 ? Text.AlignHCenter : Text.AlignLeft
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData
                        font.pointSize: view.mFontPointSize
                    }
                }
                Item {
                    width: 50
                    height: row.height
                    Image {
                        objectName: "chatIcon"
                        anchors.centerIn: parent
                        visible: view.canChat(row.contact)
                        source: "qrc:/resources/images/companymember_chat.png"
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: view.chat(row.contact)
                        }
                    }
                }
            }
        }
    }

    VLoading {
        id: loading
        anchors.centerIn: parent
        visible: rows.count === 0 && !view.mListLoaded
    }
}
