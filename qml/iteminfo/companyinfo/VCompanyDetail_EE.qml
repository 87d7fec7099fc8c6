import QtQuick 2.15
import "../../rs/VConstant.js" as VC
import "../../rs/VFunction.js" as VF
import "../../utility"

// A company to pick (enterprise edition) with the user's departments in it.
Column {
    id: entry
    property var listView: null
    property var company: null
    property int rowIndex: -1
    property string groupState: VC.PeerGroupState_Close
    property var departments: []
    readonly property bool selected: listView !== null && company !== null
                                     && listView.mClickedId === "C" + company.id

    width: parent ? parent.width : 0

    onCompanyChanged: {
        departments = [];
        if (!company || !listView || !listView.mService)
            return;
        var id = company.id;
        listView.mService.getMyDepartments(id, function (code, data) {
            if (code !== VC.RESULT_SUCCESS || !entry.company || entry.company.id !== id)
                return;
            try {
                var json = JSON.parse(String(data));
                var rows = json && Array.isArray(json.Rows) ? json.Rows : [];
                entry.departments = rows.map(function (row) {
                    return { "id": String(row.Id), "name": row.Name === undefined ? "" : String(row.Name) };
                });
            } catch (e) {
                entry.departments = [];
            }
        });
    }

    Rectangle {
        width: entry.width
        height: 36
        color: entry.selected ? VC.COLOR_PEER_CLICKED
                              : (headerArea.containsMouse ? VC.COLOR_PEER_HOVERED : "transparent")
        MouseArea {
            id: headerArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: entry.listView.selectCompany(entry.company, entry.rowIndex)
        }
        Image {
            id: arrow
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/resources/images/arrow_down.png"
            rotation: entry.groupState === VC.PeerGroupState_Close ? -90 : 0
            MouseArea {
                objectName: "arrow"
                anchors.fill: parent
                anchors.margins: -4
                onClicked: {
                    entry.groupState = entry.groupState === VC.PeerGroupState_Close ? VC.PeerGroupState_Unfold
                                                                          : VC.PeerGroupState_Close;
                    entry.listView.mClickedId = "";
                }
            }
        }
        VRoundImage {
            id: face
            anchors.left: arrow.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: entry.company ? VF.getPictureUrl(entry.company.faceImageCache) : ""
        }
        VLabel {
            anchors.left: face.right
            anchors.leftMargin: 6
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: entry.company ? entry.company.name : ""
        }
    }

    Column {
        width: entry.width
        visible: entry.groupState === VC.PeerGroupState_Unfold
        Repeater {
            model: entry.departments
            VDepartmentInfo {
                width: entry.width
                listView: entry.listView
                company: entry.company
                departmentId: modelData.id
                departmentName: modelData.name
            }
        }
    }
}
