import QtQuick 2.15
import QtQuick.Controls 1.4
import "../../../rs/VConstant.js" as VC
import "../../../rs/VS.js" as VS
import "../../../MainApp.js" as APP
import "VContactRules.js" as Rules

// The context menu of a contact row (or of an empty place of a list), by peer type.
Menu {
    id: menu
    property var mService: KOBUService
    property var mUser: KOBUUser
    property bool mSearchMode: false
    // Peer type of the list the menu is for (1, 4, 2, 7, or a searched person's type).
    property int kind: Rules.FRIEND
    property var peer: null
    property int index: -1
    // Delay before a friend moved to the blacklist leaves the list.
    property int blackDelay: 10
    readonly property bool online: mUser ? mUser.isOnline : false
    readonly property bool isSelf: peer !== null && mUser !== null && peer.id === mUser.id
    readonly property bool isRegistrar: peer !== null && mUser !== null
                                        && kind === Rules.COMPANY && peer.registerId === mUser.id
    readonly property var entries: Rules.menuEntries(kind)

    function openFor(kindOfPeer, p, rowIndex) {
        kind = kindOfPeer;
        peer = p ? p : null;
        index = rowIndex === undefined ? -1 : rowIndex;
        popup();
    }

    // Whether an entry is in the menu now; peer entries need a peer.
    function shown(text) {
        if (entries.indexOf(text) < 0 || !Rules.entryShown(text, mSearchMode, isRegistrar))
            return false;
        if (peer === null)
            return text === "添加新朋友" || text === "发起群聊";
        if (text === "加入黑名单")
            return !isSelf && !(mService && mService.isDovrelTeam(peer.id));
        return true;
    }

    function offline() {
        APP.showWarning(VC.OFFLINE_TITLE, VC.OFFLINE_ERROR);
    }

    // Runs action when the question is answered with OK.
    function ask(title, text, action) {
        var box = APP.showQuestion(title, text);
        if (box)
            box.clicked.connect(function (button) {
                if (button === VC.MessageBoxButton_OK)
                    action();
            });
    }

    function chat() {
        if (isSelf) {
            APP.showInformation("", "不能跟自己聊天");
            return;
        }
        APP.addChatRoom(peer.id, peer.peerType);
    }

    function showInfo() {
        if (isSelf)
            APP.showUserWindow();
        else
            APP.showPeerInfo(peer);
    }

    function moveToBlacklist() {
        var p = peer;
        var at = index;
        ask("移至黑名单", "您确定将【" + p.name + "】移至黑名单吗？", function () {
            if (!menu.online) {
                menu.offline();
                return;
            }
            blackTimer.pending = { "id": p.id, "index": at };
            blackTimer.restart();
        });
    }

    function addAsFriend() {
        var p = peer;
        var at = index;
        ask("提示", "此联系人已在你的黑名单中，添加好友会从黑名单中将其删除，是否继续？", function () {
            if (!menu.online) {
                menu.offline();
                return;
            }
            var user = menu.mService.createUserInfo(p);
            menu.mService.deleteBlackContact(p, true);
            APP.removeBlackContact(p.id, at);
            APP.showNewApply(user ? user : p);
        });
    }

    function quitCompany() {
        var p = peer;
        var at = index;
        if (p.registerId === (mUser ? mUser.id : "")) {
            APP.showInformation("退出公司", "公司注册人不能退出公司。");
            return;
        }
        ask("退出公司", "您确定要退出公司【" + p.name + "】？", function () {
            APP.quitCompany(p, at);
        });
    }

    function editRemark() {
        var remark = Rules.remarkOf(peer.remarkInfo);
        VS.makeObject(VC.ClassName_DlgRemarkInfo, null,
                      { "mPeer": peer, "mEmail": remark.email, "mRemark": remark.remark });
    }

    Timer {
        id: blackTimer
        property var pending: null
        interval: menu.blackDelay
        onTriggered: {
            var p = pending;
            pending = null;
            if (!p)
                return;
            APP.removeFriend(p.id, p.index, true);
            if (!menu.mService.addBlackContact(p.id))
                menu.offline();
        }
    }

    MenuItem {
        text: "进入公司"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.openCompanyUrl("&appCode=" + VC.APPCODE_VADI + "&companyId=" + menu.peer.id)
    }
    MenuItem {
        text: "公司信息"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.showCompanyInfo(menu.peer)
    }
    MenuItem {
        text: "退出公司"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.quitCompany()
    }
    MenuItem {
        text: "发起群聊"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.showNewGroup()
    }
    MenuItem {
        text: "进入群聊"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.addChatRoom(menu.peer.id, menu.peer.peerType)
    }
    MenuItem {
        text: "群聊信息"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.showPeerInfo(menu.peer)
    }
    MenuItem {
        text: "成员管理"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.showManageGroup(menu.peer, true)
    }
    MenuItem {
        text: "退出群聊"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: {
            var p = menu.peer;
            var at = menu.index;
            menu.ask("退出群聊", "您确定要退出群聊【" + p.name + "】？", function () {
                APP.quitGroup(p, at);
            });
        }
    }
    MenuItem {
        text: "解散群聊"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: {
            var p = menu.peer;
            var at = menu.index;
            menu.ask("解散群聊", "您确定要解散群聊【" + p.name + "】？", function () {
                APP.deleteGroup(p.id, at, true);
            });
        }
    }
    MenuItem {
        text: "添加新朋友"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: APP.showNewFriend()
    }
    MenuItem {
        text: "发起对话"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.chat()
    }
    MenuItem {
        text: "查看资料"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.showInfo()
    }
    MenuItem {
        text: "修改备注"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.editRemark()
    }
    MenuItem {
        text: "加入黑名单"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.moveToBlacklist()
    }
    MenuItem {
        text: "删除朋友"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: {
            var p = menu.peer;
            var at = menu.index;
            menu.ask("删除好友", "确认是否删除?", function () {
                APP.removeFriend(p.id, at, true);
            });
        }
    }
    MenuItem {
        text: "从该组删除"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: {
            var p = menu.peer;
            menu.mService.deleteBlackContact(p, true);
            APP.removeBlackContact(p.id, menu.index);
        }
    }
    MenuItem {
        text: "加为好友"
        visible: menu.shown(text)
        enabled: Rules.entryEnabled(text, menu.online)
        onTriggered: menu.addAsFriend()
    }
}
