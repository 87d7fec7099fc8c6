import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0

// The information tab's editor on a real project object: the construction
// node from the company's node library and the "more" page's values.
TestCase {
    id: testCase
    name: "ProjectInfoTab"
    when: windowShown

    VProjectInfo { id: project }
    QtObject { id: user; property bool isOnline: true }
    QtObject {
        id: service
        property var calls: []
        function getCities(type, parent, done) { }
        function getConstructionNodeLib(libType, companyId, done) {
            calls.push("nodes " + libType + " " + companyId);
            done(0, JSON.stringify({ "Rows": [{ "Id": "cn-1", "Name": "Foundation" },
                                              { "Id": "cn-2", "Name": "Topping out" }] }));
        }
        function saveProjectInfo(p) { calls.push("save " + p.constructionNodeId); return true; }
    }

    QtObject {
        id: windowService
        function getProjectInfo(id) { return id === "p-1" ? project : null; }
        function getProjectMemberType(id) { }
        function updatePeerInfo(p) { }
        function getCities(type, parent, done) { }
    }
    QtObject { id: me; property string id: "u-1"; property bool isOnline: true }

    // The project window offers "编辑" only to those who may edit the project.
    function test_editOfferedToEditors_data() {
        return [
            { tag: "manager", type: 1, manager: "u-1", shown: true },
            { tag: "administrator", type: 2, manager: "u-9", shown: true },
            { tag: "member", type: 1, manager: "u-9", shown: false },
            { tag: "guest", type: 4, manager: "u-9", shown: false }
        ];
    }
    function test_editOfferedToEditors(data) {
        project.memberType = data.type;
        project.managerUserId = data.manager;
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmProjectInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        var window = component.createObject(null, { "mPeerId": "p-1", "mService": windowService,
                                                    "mUser": me, "mStorage": null });
        verify(window);
        tryVerify(function () { return window.tabRow.visible; });
        compare(window.editButton.visible, data.shown);
        window.deleteWindow();
    }

    function test_nodeAndMorePage() {
        project.name = "Tower A";
        project.address = "12 Quay Road";
        project.owner = "Northbridge";
        project.companyId = "c-1";
        project.isShowNode = 1;
        project.constructionNodeId = "cn-1";
        project.constructionNodeTitle = "Foundation";
        project.pactStartDate = new Date(2026, 5, 1);
        var component = Qt.createComponent("qrc:/qml/iteminfo/projectinfo/VProjectInfo.qml");
        compare(component.status, Component.Ready, component.errorString());
        var info = component.createObject(testCase, { "project": project, "mService": service, "mUser": user,
                                                      "mApp": null, "width": 400, "height": 500 });
        var shown = info.fields().map(function (f) { return f[0] + "=" + f[1]; });
        verify(shown.indexOf("施工节点=Foundation") >= 0, shown);
        verify(shown.indexOf("合同开工日期=2026-06-01") >= 0, shown);

        info.edit();
        compare(service.calls, ["nodes 2 c-1"]);
        compare(info.nodeBox.currentIndex, 1);
        verify(!info.changed);
        info.nodeBox.currentIndex = 2;
        verify(info.changed);
        info.save();
        // The owner's phone is still required.
        compare(info.lastRefusal, "业主电话不能为空");
        verify(info.editing);
        info.cancel();
        info.edit();
        info.nodeBox.currentIndex = 2;
        var form = info.editorForm;
        form.phoneField.text = "13900000011";
        form.floorField.text = "7";
        form.handOverField.text = "2026-05-01";
        verify(!info.save());
        compare(info.lastRefusal, "合同交房日期不应小于合同开工日期");
        compare(project.constructionNodeId, "cn-1");
        form.handOverField.text = "2027-01-15";
        verify(info.save());
        compare(service.calls[service.calls.length - 1], "save cn-2");
        compare(project.constructionNodeTitle, "Topping out");
        compare(project.constructionNodeItemIndex, 2);
        compare(project.floor, 7);
        compare(project.pactCompletionDate.getTime(), new Date(2027, 0, 15).getTime());
        compare(project.pactStartDate.getTime(), new Date(2026, 5, 1).getTime());
        info.destroy();
    }
}
