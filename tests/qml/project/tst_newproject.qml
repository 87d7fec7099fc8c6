import QtQuick 2.15
import QtTest 1.15

// "创建项目" of the renovation industry: the short editor, the server's name
// check before the project is asked for, and a suite without customer data.
TestCase {
    id: testCase
    name: "NewProject"
    when: windowShown

    QtObject { id: app; property string industry: "XSHY" }
    QtObject { id: user; property bool isOnline: true }
    QtObject {
        id: service
        property var calls: []
        property int taken: 0
        function getCities(type, parent, done) { }
        function checkProjectName(id, name, companyId, done) {
            calls.push("check " + name);
            done(0, taken);
        }
        function createProject(suite) {
            calls.push(JSON.stringify(suite.Entities.map(function (e) { return e.EntityName; })));
            return true;
        }
    }

    function test_renovation() {
        service.calls = [];
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewProject.qml");
        compare(component.status, Component.Ready, component.errorString());
        var window = component.createObject(null, { "mService": service, "mUser": user, "mApp": app });
        verify(window);
        tryVerify(function () { return window.editor !== null; });
        verify(window.editor.shortForm);
        verify(!window.editor.phoneField.visible);
        window.editor.nameField.text = "Loft 3";
        verify(!window.accept());
        compare(window.lastRefusal, "地址不能为空");
        window.editor.addressField.text = "1 Mill Lane";
        service.taken = 1;
        verify(window.accept());
        compare(window.lastRefusal, "项目名称已存在");
        compare(service.calls, ["check Loft 3"]);
        service.taken = 0;
        verify(window.accept());
        compare(service.calls, ["check Loft 3", "check Loft 3", '["VProject"]']);
        window.deleteWindow();
    }
}
