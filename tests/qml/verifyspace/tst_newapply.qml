import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/MainApp.js" as APP

// The new-request window: pages by peer type, the states, what is sent.
TestCase {
    id: testCase
    name: "NewApply"
    when: windowShown

    ApplyFakeService { id: service }
    FakeRoot { id: root }
    QtObject {
        id: user
        property string name: "Alice"
        property string nick: "Ali"
        property bool isOnline: true
    }

    property var window: null

    function peer(id, type) {
        return { "id": id, "peerType": type, "name": "<b>" + id + "</b>", "account": "acc",
                 "faceImageCache": "", "defaultFaceImage": "" };
    }

    function init() {
        service.reset();
        root.calls = [];
        user.isOnline = true;
        APP.mMainApp = root;
    }

    function cleanup() {
        if (window)
            window.deleteWindow();
        window = null;
        APP.mMainApp = null;
    }

    function open(type) {
        var component = Qt.createComponent("qrc:/qml/iteminfo/FrmNewApply.qml");
        compare(component.status, Component.Ready, component.errorString());
        window = component.createObject(null, { "mService": service, "mUser": user,
                                                "mPeer": peer("x", type) });
        verify(window);
        return window;
    }

    function test_titles_data() {
        return [
            { tag: "company", type: 2, title: "加入公司",
              finish: "你的加入公司请求已经发送成功，请等候公司管理员验证。" },
            { tag: "project", type: 3, title: "加入项目",
              finish: "你的加入项目请求已经发送成功，请等候项目管理员验证。" },
            { tag: "person", type: 0, title: "Alice - 添加好友",
              finish: "你的好友添加请求已经发送成功，正在等待对方确认。" }
        ];
    }
    function test_titles(data) {
        open(data.type);
        compare(window.title, data.title);
        compare(window.finishText, data.finish);
        compare(window.currentPage, "verification");
        compare(window.verifyEdit.text, "我是Ali");
        compare(window.closeButton.text, "关闭");
        compare(window.nameLabel.textFormat, Text.PlainText);
    }

    // A join request goes out with the text the user typed.
    function test_companyJoin() {
        open(2);
        window.verifyEdit.text = "  I run the crane  ";
        window.nextButton.clicked();
        compare(service.named("sendApply"), ["sendApply x I run the crane "]);
        compare(window.mState, 9);
        compare(window.currentPage, "finish");
        verify(!window.nextButton.visible);
        compare(window.closeButton.text, "完成");
        compare(root.calls, []);
    }

    // Nothing is sent for a project: no finish page, and the user is told.
    function test_projectJoinNotSent() {
        service.sendResult = false;
        open(3);
        window.nextButton.clicked();
        compare(service.named("sendApply").length, 1);
        compare(window.mState, 0);
        compare(window.currentPage, "verification");
        verify(window.nextButton.visible);
        compare(root.calls, ["showWarning 加入项目 该请求无法发送"]);
    }

    function test_friendRequest() {
        open(0);
        window.nextButton.clicked();
        compare(service.calls, []);
        compare(window.mState, 1);
        compare(window.currentPage, "remark");
        compare(window.closeButton.text, "取消");
        compare(window.remarkField.placeholderText, "选填");
        window.remarkField.text = "  Bo ";
        window.nextButton.clicked();
        compare(service.named("sendApply"), ["sendApply x 我是Ali Bo"]);
        compare(window.mState, 9);
        compare(window.currentPage, "finish");
    }

    function test_offline() {
        user.isOnline = false;
        open(2);
        window.nextButton.clicked();
        compare(service.calls, []);
        compare(window.mState, 0);
        compare(root.calls, ["showWarning 操作失败 您已处于离线状态,请检查网络连接"]);
    }

    function test_keys() {
        open(0);
        window.requestActivate();
        tryVerify(function () { return window.active; }, 15000, "window is active");
        window.nextButton.forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(window.mState, 1);
        // Press only: the window is gone before a release could reach it.
        keyPress(Qt.Key_Escape);
        compare(root.calls, ["closeNewApply x"]);
    }
}
