import QtQuick 2.15
import QtTest 1.15

// The facade as QML sees it: shorter forms of slots and signals with default
// arguments, signal arguments by their declared names, and entities that
// stay alive across garbage collection.
TestCase {
    name: "FacadeInterface"

    property var errorArgs: null
    property var superAdminArgs: null
    property var sendErrorArgs: null

    // Old-style handlers: the arguments are reached only by their names.
    Connections {
        target: KOBUService
        ignoreUnknownSignals: true
        onErrorOccurred: errorArgs = [title, code, error, data]
        onModifyProjectSuperAdminSuccess: superAdminArgs = [projectId, projectName, userName]
        onSendMessageError: sendErrorArgs = [code, error, data, roomId, msgId]
    }

    function init() {
        errorArgs = null;
        superAdminArgs = null;
        sendErrorArgs = null;
    }

    function test_errorArgumentsByName() {
        KOBUService.errorOccurred("标题", 7, "出错了", "{}");
        compare(errorArgs, ["标题", 7, "出错了", "{}"]);
    }

    function test_shorterSignals_data() {
        return [
            { tag: "three", args: ["p-1", "Bridge", "Ann"], want: ["p-1", "Bridge", "Ann"] },
            { tag: "one", args: ["p-1"], want: ["p-1", "", ""] },
            { tag: "none", args: [], want: ["", "", ""] }
        ];
    }
    function test_shorterSignals(data) {
        KOBUService.modifyProjectSuperAdminSuccess.apply(KOBUService, data.args);
        compare(superAdminArgs, data.want);
    }

    function test_sendMessageErrorWithoutMessageId() {
        KOBUService.sendMessageError(5, "发送失败", "", "room-1");
        compare(sendErrorArgs, [5, "发送失败", "", "room-1", ""]);
    }

    function test_defaultSlotForms() {
        var room = KOBUService.getChatRoom("u-interface", 1);
        verify(room !== null);
        compare(KOBUService.getChatRoom("u-interface", 1, false, false), room);
        // These only have to resolve: a missing form throws a TypeError.
        KOBUService.getReadingReminderCount();
        KOBUService.refreshProjectList(0);
    }

    function test_entitySurvivesGc() {
        var peer = KOBUService.getPeerInfo("u-gc-1");
        verify(peer !== null);
        peer = null;
        gc();
        wait(0);
        gc();
        var again = KOBUService.getPeerInfo("u-gc-1", false);
        verify(again !== null);
        compare(again.id, "u-gc-1");
    }
}
