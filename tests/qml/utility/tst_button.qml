import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/utility"

// A button keeps the standard width and grows only for a label that needs more.
Item {
    id: root
    width: 400
    height: 100

    Component {
        id: buttonComponent
        VButton {}
    }

    TestCase {
        name: "ButtonWidth"
        when: windowShown

        function test_labelFits_data() {
            return [
                { tag: "short label", text: "刷新", standard: true },
                { tag: "long label", text: "提交到项目库", standard: false },
                { tag: "longer label", text: "打开本地文件位置", standard: false }
            ];
        }
        function test_labelFits(data) {
            var button = createTemporaryObject(buttonComponent, root, { "text": data.text });
            verify(button);
            var label = null;
            for (var i = 0; i < button.children.length; ++i) {
                if (button.children[i].text === data.text)
                    label = button.children[i];
            }
            verify(label);
            verify(label.implicitWidth > 0);
            compare(button.height, 25);
            if (data.standard)
                compare(button.width, 80);
            else
                verify(button.width >= label.implicitWidth + 8, button.width + " for " + label.implicitWidth);
            // An explicit width still wins.
            button.width = 120;
            compare(button.width, 120);
        }
    }
}
