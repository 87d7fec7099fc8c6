import QtQuick 2.15
import QtTest 1.15

// A TypeError of one of the program's documents fails the test it happens
// in, though it is only a warning of the engine.
TestCase {
    id: testCase
    name: "DocumentErrors"

    function test_typeErrorFailsTheTest() {
        var component = Qt.createComponent("qrc:/qml/testdata/ScriptError.qml");
        compare(component.status, Component.Ready, component.errorString());
        ignoreWarning(/ScriptError\.qml:\d+: TypeError: Cannot read property 'width' of null/);
        expectFail("", "the document's TypeError fails the test");
        var made = createTemporaryObject(component, testCase);
        verify(made);
    }
}
