import QtQuick 2.15
import QtTest 1.15
import VPeerInfo 1.0

// The verification-code button answers only while a sign-in is running.
TestCase {
    name: "CodeInput"
    when: windowShown

    property var answers: []

    function makeDialog() {
        var component = Qt.createComponent("qrc:/qml/utility/VCodeInput.qml");
        compare(component.status, Component.Ready, component.errorString());
        var dialog = component.createObject(null, {
            "backFun": function (code) { answers.push(code); },
            "source": "qrc:/resources/images/tolvanelogo.png"
        });
        verify(dialog);
        dialog.show();
        tryVerify(function () { return dialog.visible; });
        waitForRendering(dialog.contentItem);
        return dialog;
    }

    function cleanup() {
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
    }

    function test_confirm_data() {
        return [
            { tag: "signing in", status: VTolVaneUser.Logining, code: "8d3k", answers: ["8d3k"] },
            { tag: "signing in, empty input", status: VTolVaneUser.Logining, code: "", answers: [] },
            { tag: "signed out", status: VTolVaneUser.WaitLogin, code: "8d3k", answers: [] },
            { tag: "signed in", status: VTolVaneUser.LoginFinished, code: "8d3k", answers: [] }
        ];
    }
    function test_confirm(data) {
        var dialog = makeDialog();
        answers = [];
        KOBUUser.loginStatus = data.status;
        dialog.code = data.code;
        mouseClick(dialog.confirmButton);
        compare(answers, data.answers);
        dialog.destroy();
    }

    function test_stopsOnceSignInEnds() {
        var dialog = makeDialog();
        answers = [];
        KOBUUser.loginStatus = VTolVaneUser.Logining;
        dialog.code = "a1";
        mouseClick(dialog.confirmButton);
        KOBUUser.loginStatus = VTolVaneUser.WaitLogin;
        mouseClick(dialog.confirmButton);
        compare(answers, ["a1"]);
        dialog.destroy();
    }

    function test_updateCodeReloadsAndEmpties() {
        var dialog = makeDialog();
        dialog.code = "zz";
        dialog.updateCode();
        compare(dialog.code, "");
        compare(dialog.codeImage.source.toString(), "qrc:/resources/images/tolvanelogo.png");
        verify(!dialog.codeImage.cache);
        dialog.destroy();
    }
}
