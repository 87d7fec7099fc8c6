import QtQuick 2.15
import QtTest 1.15

// The pop-up check menu: entries join it by themselves, a click answers once.
TestCase {
    name: "CheckMenu"
    when: windowShown

    SignalSpy { id: chooseSpy; signalName: "chooseItem" }
    SignalSpy { id: closeSpy; signalName: "closeWindow" }

    function create(path, properties) {
        var component = Qt.createComponent(path);
        compare(component.status, Component.Ready, component.errorString());
        var object = component.createObject(null, properties);
        verify(object);
        return object;
    }

    function test_entriesJoinAndClickAnswers() {
        var menu = create("qrc:/qml/utility/menu/VMenu.qml", {});
        verify(!menu.visible);
        chooseSpy.target = menu;
        closeSpy.target = menu;
        var order = [];
        closeSpy.clear();
        chooseSpy.clear();
        menu.chooseItem.connect(function () { order.push("choose"); });
        menu.closeWindow.connect(function () { order.push("close"); });

        // No title yet: not in the menu.
        var first = create("qrc:/qml/utility/menu/VMenuItem.qml",
                           { "mParent": menu, "mMenuType": 3, "mCustomIndex": 7, "mChecked": true });
        compare(menu.content.children.length, 0);
        first.mTitle = "按名称";
        compare(menu.content.children.length, 1);
        var separator = create("qrc:/qml/utility/menu/VMenuSeparator.qml", { "mParent": menu });
        var second = create("qrc:/qml/utility/menu/VMenuItem.qml",
                            { "mParent": menu, "mTitle": "按时间", "mMenuType": 3, "mCustomIndex": 8 });
        compare(menu.content.children.length, 3);
        compare(first.mType, 1);
        compare(separator.mType, 2);
        compare(separator.children[0].width, menu.width - 10);

        menu.open();
        tryVerify(function () { return menu.visible; });
        compare(menu.height, 30 + 9 + 30 + 2);
        waitForRendering(menu.contentItem);
        mouseClick(second);
        verify(!menu.visible);
        compare(chooseSpy.count, 1);
        compare(chooseSpy.signalArguments[0][0], 3);
        compare(chooseSpy.signalArguments[0][1], 8);
        compare(order, ["choose", "close"]);
        menu.destroy();
    }
}
