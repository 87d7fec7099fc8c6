import QtQuick 2.15
import QtTest 1.15
import TolvaneTest 1.0
import "qrc:/qml/mainpanel/content/chatroom" as Chat

// The transfer rows of a page: a received file's row ends with its
// acceptance, whichever room id its message carries.
TestCase {
    id: testCase
    name: "TransferList"

    ChatPageFixture { id: fixture }

    QtObject {
        id: service
        signal recvFileSuccess(string roomId, string messageId)
        signal recvFileError(string roomId, string messageId)
        signal sendMessageError(int code, string error, string data, string roomId, string msgId)
        function deleteMsgInfo(info) {}
    }

    Component {
        id: listComponent
        Chat.VTransferList {
            width: 200
            height: 200
            mService: service
        }
    }

    function test_receivedRowEnds_data() {
        return [
            { tag: "accepted, message without room id", messageRoom: "", signal: "recvFileSuccess" },
            { tag: "accepted, same room", messageRoom: "r-1", signal: "recvFileSuccess" },
            { tag: "refused, message without room id", messageRoom: "", signal: "recvFileError" },
        ];
    }
    function test_receivedRowEnds(data) {
        var room = fixture.makeRoom("u-1002", 1, "bob");
        room.id = "r-1";
        var list = createTemporaryObject(listComponent, testCase, { "page": { "mRoom": room } });
        var info = room.createChatMessageInfo();
        info.messageType = 5;
        info.roomId = data.messageRoom;
        var other = room.createChatMessageInfo();
        list.addRecv(info);
        list.addRecv(other);
        compare(list.count, 2);
        service[data.signal](info.roomId, info.messageId);
        compare(list.count, 1);
        compare(list.transferModel.get(0).messageInfo, other);
        // An empty id names no row.
        service[data.signal]("", "");
        compare(list.count, 1);
    }
}
