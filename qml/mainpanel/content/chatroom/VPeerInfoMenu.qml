import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../utility"
import "../../../rs/VConstant.js" as VC
import "../../../MainApp.js" as APP
import "VPeerMenuRules.js" as Rules

// The menu of a person in a member list: chat, information, friend request,
// blacklist, and quitting or removing in a group.
VStyleMenu {
    id: menu
    property var mService: typeof KOBUService !== "undefined" ? KOBUService : null
    property var mUser: typeof KOBUUser !== "undefined" ? KOBUUser : null
    property int mPeerType: 0
    property int mIndex: -1
    property var mPeerCatalog: null
    property var mPeerInfo: null
    readonly property bool online: mUser ? mUser.isOnline : false
    readonly property var shown: Rules.shownItems({
        "self": mPeerInfo !== null && mUser !== null && mPeerInfo.id === mUser.id,
        "blacklisted": mPeerInfo !== null && mService !== null && mService.isBlackContact(mPeerInfo.id),
        "catalog": mPeerCatalog !== null,
        "roomType": mPeerType,
        "personType": mPeerInfo ? mPeerInfo.peerType : 0
    })

    function _offline() {
        APP.showWarning("操作失败", "您已处于离线状态,请检查网络连接");
    }
    function _ask(title, text, action) {
        var box = APP.showQuestion(title, text);
        if (box) {
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    action();
            });
        }
        return box;
    }

    function openChat() {
        APP.addChatRoom(mPeerInfo.id, mPeerInfo.peerType);
    }
    function showInfo() {
        if (mUser && mPeerInfo.id === mUser.id)
            APP.showUserWindow();
        else
            APP.showPeerInfo(mPeerInfo, 0);
    }
    function addFriend() {
        var person = mPeerInfo;
        var service = mService;
        if (!service.isBlackContact(person.id)) {
            APP.showNewApply(service.createUserInfo(person));
            return;
        }
        _ask("提示", "此联系人已在你的黑名单，添加好友将会从黑名单中将其删除，你确定要添加他为好友吗？",
             function () {
                 var request = service.createUserInfo(person);
                 if (!service.deleteBlackContact(person, true)) {
                     menu._offline();
                     return;
                 }
                 APP.showNewApply(request);
             });
    }
    function blacklist() {
        var person = mPeerInfo;
        _ask("移至黑名单", "您确定将【" + person.name + "】移至黑名单吗？", function () {
            if (!menu.online) {
                menu._offline();
                return;
            }
            if (person.peerType === Rules.PEER_FRIEND)
                APP.removeFriend(person.id, -1, false);
            menu.mService.addBlackContact(person.id);
        });
    }
    function quit() {
        var group = mPeerCatalog;
        _ask("退出群聊", "您确定要退出群聊【" + group.name + "】？", function () {
            APP.quitGroup(group);
        });
    }
    function removeMember() {
        var group = mPeerCatalog;
        var person = mPeerInfo;
        _ask("提示", Rules.removeQuestion(group, person.name, mUser ? mUser.id : ""), function () {
            if (!menu.online) {
                menu._offline();
                return;
            }
            APP.closePeerInfo(person);
            APP.closeChatRoom(person.peerType, person.id);
            menu.mService.removeMember(group, person);
        });
    }

    MenuItem {
        text: "发起对话"
        visible: menu.shown.indexOf(text) >= 0
        onTriggered: menu.openChat()
    }
    MenuSeparator {
        visible: menu.shown.indexOf("发起对话") >= 0
    }
    MenuItem {
        text: "查看资料"
        onTriggered: menu.showInfo()
    }
    MenuItem {
        text: "修改备注名"
        visible: false
    }
    MenuItem {
        text: "修改我的备注名"
        visible: false
    }
    MenuItem {
        text: "加为好友"
        visible: menu.shown.indexOf(text) >= 0
        enabled: menu.online
        onTriggered: menu.addFriend()
    }
    MenuItem {
        text: "加入黑名单"
        visible: menu.shown.indexOf(text) >= 0
        enabled: menu.online
        onTriggered: menu.blacklist()
    }
    MenuItem {
        text: "退出群聊"
        visible: menu.shown.indexOf(text) >= 0
        enabled: menu.online
        onTriggered: menu.quit()
    }
    MenuItem {
        text: "移出成员"
        visible: menu.shown.indexOf(text) >= 0
        enabled: menu.online
        onTriggered: menu.removeMember()
    }
    MenuItem {
        text: "解散群聊"
        visible: false
    }
}
