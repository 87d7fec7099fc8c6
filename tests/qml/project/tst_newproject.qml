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
    QtObject {
        id: dictionary
        function getGroup(title) {
            return title === "房屋类型" ? JSON.stringify({ "Rows": [{ "value": 1, "text": "住宅" }, { "value": 2, "text": "别墅" }] })
                                       : "";
        }
    }
    QtObject { id: builder; property string industry: "JZHY"; property var dictinary: dictionary }
    QtObject {
        id: suiteService
        property var suite: null
        function getCities(type, parent, done) { }
        function createProject(s) { suite = s; return true; }
    }

    // The customer editor's "more" page: the hand-over date is checked against
    // the start date, and its values go into the new project's row.
    function test_customerMorePage() {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewProject.qml");
        var window = component.createObject(null, { "mService": suiteService, "mUser": user, "mApp": builder });
        tryVerify(function () { return window.editor !== null; });
        var e = window.editor;
        verify(!e.shortForm);
        e.addressField.text = "8 Mill Road";
        e.ownerField.text = "Ann Lee";
        e.phoneField.text = "13900000099";
        e.page = 2;
        verify(e.startField.visible);
        verify(!e.addressField.visible);
        compare(e.housingBox.model, ["请选择", "住宅", "别墅"]);
        compare(e.housingBox.currentIndex, 0);
        e.housingBox.currentIndex = 2;
        e.projectAreaField.text = "96.5";
        e.floorField.text = "12";
        e.startField.text = "2026-06-01";
        e.handOverField.text = "2026-05-01";
        verify(!window.accept());
        compare(window.lastRefusal, "合同交房日期不应小于合同开工日期");
        verify(suiteService.suite === null);
        e.handOverField.text = "2026-09-30";
        verify(window.accept());
        var row = suiteService.suite.Entities[0].Rows[0];
        compare(row.Name, "8 Mill RoadAnn Lee");
        compare(row.HousingType, 2);
        compare(row.ProjectArea, "96.5");
        compare(row.Floor, 12);
        compare(row.ContractStartDate, "@Date@" + new Date(2026, 5, 1).getTime());
        compare(row.ContractHouseDate, "@Date@" + new Date(2026, 8, 30).getTime());
        verify(row.Quote === undefined);
        verify(row.DecorationType === undefined);
        window.deleteWindow();
    }

    // A failed check turns to the page of the failing field and focuses it.
    function test_refusalShowsField_data() {
        return [
            { tag: "phone from more", page: 2, phone: "", area: "", refusal: "业主电话不能为空", shown: 1, field: "phoneField" },
            { tag: "address from contact", page: 1, address: "", phone: "13900000099", area: "",
              refusal: "地址不能为空", shown: 0, field: "addressField" },
            { tag: "area from project", page: 0, phone: "13900000099", area: "9x", refusal: "面积输入不合法", shown: 2,
              field: "projectAreaField" }
        ];
    }
    function test_refusalShowsField(data) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewProject.qml");
        var window = component.createObject(null, { "mService": suiteService, "mUser": user, "mApp": builder });
        tryVerify(function () { return window.editor !== null; });
        var e = window.editor;
        suiteService.suite = null;
        e.addressField.text = data.address !== undefined ? data.address : "8 Mill Road";
        e.ownerField.text = "Ann Lee";
        e.phoneField.text = data.phone;
        e.projectAreaField.text = data.area;
        e.page = data.page;
        window.show();
        window.requestActivate();
        verify(!window.accept());
        compare(window.lastRefusal, data.refusal);
        compare(e.page, data.shown);
        verify(e[data.field].visible);
        tryVerify(function () { return e[data.field].field.activeFocus; });
        verify(suiteService.suite === null);
        window.deleteWindow();
    }
}
