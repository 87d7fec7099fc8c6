.pragma library

// Desktop-share prompts and button captions.

var STRING_DESKTOPSHARE_INVITE = "邀请对方参与远程演示";
var STRING_DESKTOPSHARE_INVITE_GROUP = "邀请群组成员参与远程演示";
var STRING_DESKTOPSHARE_ACCEPT = "对方接受了远程演示";
var STRING_DESKTOPSHARE_SERVERSENDING = "正在等待连接 ...";
var STRING_DESKTOPSHARE_GROUPINVITING = "正在等待成员连接 ...";
var STRING_DESKTOPSHARE_SERVER = "对方正在观看你的演示";
var STRING_DESKTOPSHARE_CLIENTRECEIVING = "对方正在准备屏幕分享，请稍后";
var STRING_DESKTOPSHARE_CLIENT = "正在观看对方演示";
var STRING_DESKTOPSHARE_TIMEOUT = "无人应答，远程演示结束";
var STRING_DESKTOPSHARE_ABORT = "远程演示已中断";
var STRING_DESKTOPSHARE_CLOSE = "对方结束了远程演示";
var STRING_DESKTOPSHARE_WAITING_FRIEND = "对方正在进入房间 ...";
var STRING_DESKTOPSHARE_WAITING_GROUP = "成员正在进入房间 ...";
// Shown after the number of watchers.
var STRING_DESKTOPSHARE_WATCHING = "人正在观看你的演示";

var CAPTION_BUTTON_OK = "确认";
var CAPTION_BUTTON_CANCEL = "取消";
var CAPTION_BUTTON_CLOSE = "关闭";
var CAPTION_BUTTON_ACCEPT = "接受";
var CAPTION_BUTTON_REJECT = "拒绝";
var CAPTION_BUTTON_FINISH = "结束";
