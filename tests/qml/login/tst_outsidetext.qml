import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0

// Texts from the server and from the settings are shown as text: markup in
// them is neither rendered nor allowed to fetch pictures from anywhere.
TestCase {
    id: testCase
    name: "OutsideText"
    when: windowShown

    RequestCounter { id: counter }

    function markup() {
        return "<b>9</b><img src=\"http://127.0.0.1:" + counter.port + "/x.png\">";
    }
    function hex(text) {
        var out = "";
        for (var i = 0; i < text.length; ++i)
            out += ("0" + text.charCodeAt(i).toString(16)).slice(-2);
        return out;
    }
    function find(item, name) {
        if (item.objectName === name)
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var f = find(item.children[i], name);
            if (f)
                return f;
        }
        return null;
    }
    function make(path, properties) {
        var component = Qt.createComponent(path);
        compare(component.status, Component.Ready, component.errorString());
        return component.createObject(null, properties || {});
    }

    function test_updateDialogVersion() {
        var before = counter.count;
        var dlg = make("qrc:/qml/iteminfo/DlgUpdate.qml", {
            "mForced": false, "mCurrentVersion": "1.3.9.342", "mNewVersion": markup(),
            "mUpdateLog": markup()
        });
        verify(dlg);
        var shown = findChild(dlg, "newVersion");
        verify(shown);
        compare(shown.textFormat, Text.PlainText);
        compare(shown.text, "更新版本:V" + markup());
        wait(300);
        compare(counter.count, before);
        dlg.destroy();
    }

    function test_rememberedNickname() {
        var before = counter.count;
        utility.setValue("user_account", "alice.13812345678.86." + hex(markup()) + ",");
        var list = make("qrc:/qml/login/loginpanel/FrmAccountList.qml");
        verify(list);
        list.reload();
        compare(list.accounts[0].nickName, markup());
        var nick = find(list.contentItem, "nickText");
        verify(nick);
        compare(nick.textFormat, Text.PlainText);
        compare(nick.text, markup());
        wait(300);
        compare(counter.count, before);
        utility.setValue("user_account", "");
        list.destroy();
    }

    // The counter does see a view that fetches: the check above can fail.
    function test_counterSeesFetches() {
        var fetching = Qt.createQmlObject("import QtQuick 2.15; Text { textFormat: Text.RichText }",
                                          testCase);
        fetching.text = markup();
        tryVerify(function () { return counter.count > 0; }, 15000);
        fetching.destroy();
    }
}
