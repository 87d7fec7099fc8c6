import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/rs/VS.js" as VS
import "qrc:/qml/rs/VConstant.js" as VC
import "qrc:/qml/rs/Q.Project.js" as QProject

// The component factory against fixture files under qrc:/qml/testdata.
TestCase {
    name: "ComponentFactory"

    Item { id: host }

    function test_unregisteredClassGivesNothing() {
        compare(VS.makeObject("NoSuchClass", host), undefined);
        compare(VS.mRegisterClass["NoSuchClass"], undefined);
        // Named among the constants but never registered.
        compare(VS.makeObject(VC.ClassName_VCustomerInfoEdit, host), undefined);
    }

    function test_pathsAreRelativeToTheQmlFolder() {
        VS.registerComponent("PathRule", "testdata/Good.qml");
        compare(VS.mRegisterComponent["PathRule"], "../testdata/Good.qml");
        var object = VS.makeObject("PathRule", host);
        verify(object);
        compare(object.parent, host);
        object.destroy();
    }

    function test_fileIsLoadedOnce() {
        VS.registerComponent("Once", "testdata/Good.qml");
        var first = VS.makeObject("Once", host);
        verify(first);
        var component = VS.mRegisterClass["Once"];
        verify(component);
        // A second registration is not read again: the loaded component serves.
        VS.registerComponent("Once", "testdata/Missing.qml");
        var second = VS.makeObject("Once", null);
        verify(second);
        verify(second !== first);
        compare(VS.mRegisterClass["Once"], component);
        compare(second.parent, null);
        first.destroy();
        second.destroy();
    }

    function test_brokenFileFailsEveryTimeAndIsNotKept() {
        VS.registerComponent("Broken", "testdata/Broken.qml");
        compare(VS.makeObject("Broken", host), undefined);
        compare(VS.mRegisterClass["Broken"], undefined);
        compare(VS.makeObject("Broken", host), undefined);
        compare(VS.mRegisterClass["Broken"], undefined);
    }

    function test_failedLoadIsRetried() {
        VS.registerComponent("Retry", "testdata/Missing.qml");
        compare(VS.makeObject("Retry", host), undefined);
        VS.registerComponent("Retry", "testdata/Good.qml");
        var object = VS.makeObject("Retry", host);
        verify(object);
        object.destroy();
    }

    function test_propertiesAreSetBeforeCompletion() {
        VS.registerComponent("WithProperties", "testdata/Good.qml");
        var object = VS.makeObject("WithProperties", host, { "label": "given" });
        verify(object);
        compare(object.label, "given");
        compare(object.labelAtCompletion, "given");
        object.destroy();
        var plain = VS.makeObject("WithProperties", host);
        compare(plain.labelAtCompletion, "default");
        plain.destroy();
    }

    function test_registrationTable_data() {
        return [
            { tag: "rule", cls: VC.ClassName_FrmLogin, path: "../login/FrmLogin.qml" },
            { tag: "deep", cls: VC.ClassName_DlgSelectProjectGroupMember,
              path: "../iteminfo/projectinfo/projectmember/DlgSelectProjectGroupMember.qml" },
            { tag: "keyboard", cls: VC.ClassName_FrmSoftKeyboardButton,
              path: "../utility/keyboardpage/FrmSoftKeyboardButton.qml" },
            { tag: "project file", cls: VC.ClassName_VProjectFile, path: "../cloud/main/VCloudContent.qml" },
            { tag: "company file", cls: VC.ClassName_VCompanyFileView, path: "../cloud/main/VCloudContent.qml" },
            { tag: "external contact", cls: VC.ClassName_DlgExternalContactsDetails,
              path: "../iteminfo/companyinfo/externalContacts/VExternalContactsDetails.qml" },
            { tag: "company workspace", cls: VC.ClassName_FrmCompanyView,
              path: "../mainpanel/content/contact/FrmCompanyView.qml" },
            { tag: "no registration", cls: VC.ClassName_VCustomerInfoEdit, path: undefined }
        ];
    }

    function test_registrationTable(data) {
        compare(VS.mRegisterComponent[data.cls], data.path);
    }

    function test_everyRegisteredClassHasItsConstant() {
        var count = 0;
        for (var cls in VS.mRegisterComponent) {
            if (VS.mRegisterComponent[cls].indexOf("../testdata/") === 0)
                continue;
            ++count;
            compare(VC["ClassName_" + cls], cls);
        }
        compare(count, 110);
    }
}
