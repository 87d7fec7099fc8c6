import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/iteminfo/projectinfo/VProjectInfoRules.js" as Rules

// The project window's rules: guest tabs, the transfer refusal, group names
// and the customer editor's checks.
TestCase {
    name: "ProjectInfoRules"

    function test_tabs_data() {
        return [
            { tag: "guest with memos only", type: 4, modules: "1", tabs: [true, true, true, false, false] },
            { tag: "guest with all", type: 4, modules: "1;2;11", tabs: [true, true, true, true, true] },
            { tag: "guest with documents", type: 4, modules: "11", tabs: [true, true, false, false, true] },
            { tag: "guest without modules", type: 4, modules: "", tabs: [true, true, true, true, true] },
            { tag: "member", type: 1, modules: "1", tabs: [true, true, true, true, true] },
            { tag: "super administrator", type: 3, modules: "", tabs: [true, true, true, true, true] }
        ];
    }
    function test_tabs(data) {
        compare(Rules.visibleTabs(data.type, data.modules), data.tabs);
    }

    function test_transfer() {
        compare(Rules.transferRefusal("u-1001", "u-1001"), "该用户已经拥有此项目，无需转让");
        compare(Rules.transferRefusal("u-1001", "u-1002"), "");
        compare(Rules.transferQuestion("Tower A", "bob"), "是否把【Tower A】转让给【bob】");
    }

    function test_groupName_data() {
        return [
            { tag: "fine", name: "Facade", expected: "" },
            { tag: "empty", name: "", expected: "项目群名称不能为空" },
            { tag: "blank", name: "   ", expected: "项目群名称不能为空" },
            { tag: "duplicate", name: "Site", expected: "项目群名称不能重复" },
            { tag: "duplicate with blanks", name: " Site ", expected: "项目群名称不能重复" },
            { tag: "emoji", name: "a\uD83D\uDE00", expected: "项目群名称不合法" }
        ];
    }
    function test_groupName(data) {
        compare(Rules.checkGroupName(data.name, ["Structure", "Site"]), data.expected);
    }
    function test_groupNameLimit() {
        compare(Rules.limitGroupName("x".repeat(40)).length, 30);
    }

    function customer() {
        return { "owner": "Mei Lin", "phone": "13900000011", "address": "8 Riverside Lane",
                 "requirement": "", "qq": "", "wechat": "", "email": "" };
    }
    function test_customer_data() {
        return [
            { tag: "fine", change: {}, expected: "" },
            { tag: "no owner", change: { "owner": " " }, expected: "业主不能为空" },
            { tag: "owner with quote", change: { "owner": "Lin'" }, expected: "业主输入不合法" },
            { tag: "no phone", change: { "phone": "" }, expected: "业主电话不能为空" },
            { tag: "bad phone", change: { "phone": "abc" }, expected: "业主电话输入不合法" },
            { tag: "no address", change: { "address": "" }, expected: "地址不能为空" },
            { tag: "requirement emoji", change: { "requirement": "\uD83D\uDE00" }, expected: "业主要求输入不合法" },
            { tag: "bad qq", change: { "qq": "12a" }, expected: "QQ输入不合法" },
            { tag: "qq", change: { "qq": "123456" }, expected: "" },
            { tag: "bad wechat", change: { "wechat": "1abc" }, expected: "微信号输入不合法" },
            { tag: "bad email", change: { "email": "mei@lin" }, expected: "邮箱输入不合法" },
            { tag: "owner first", change: { "owner": "", "phone": "" }, expected: "业主不能为空" }
        ];
    }
    function test_customer(data) {
        var values = customer();
        for (var key in data.change)
            values[key] = data.change[key];
        compare(Rules.checkCustomer(values), data.expected);
    }

    function test_defaultName() {
        compare(Rules.defaultName("", "8 Riverside Lane", "Mei Lin"), "8 Riverside LaneMei Lin");
        compare(Rules.defaultName("Villa", "8 Riverside Lane", "Mei Lin"), "Villa");
    }

    function test_contractDates() {
        compare(Rules.checkContractDates(new Date(2026, 5, 1), new Date(2026, 4, 1)),
                "合同交房日期不应小于合同开工日期");
        compare(Rules.checkContractDates(new Date(2026, 5, 1), new Date(2026, 5, 1)), "");
        compare(Rules.checkContractDates(new Date(2026, 5, 1), null), "");
    }

    function test_morePage_data() {
        var june = new Date(2026, 5, 1);
        return [
            { tag: "nothing typed", v: { "startText": "--", "handOverText": "--" }, out: "" },
            { tag: "all readable", v: { "area": "96.5", "floor": "-2", "quote": "120000.50", "startText": "2026-06-01",
                                        "start": june, "handOverText": "2026-06-01", "handOver": june }, out: "" },
            { tag: "area", v: { "area": "96 m" }, out: "面积输入不合法" },
            { tag: "floor", v: { "floor": "3a" }, out: "楼层输入不合法" },
            { tag: "quote", v: { "quote": "1,200" }, out: "报价输入不合法" },
            { tag: "start unreadable", v: { "startText": "2026-13-01", "start": null }, out: "合同开工日期不合法" },
            { tag: "hand-over unreadable", v: { "handOverText": "2026-02-30", "handOver": null }, out: "合同交房日期不合法" },
            { tag: "hand-over first", v: { "startText": "x", "start": june, "handOverText": "x",
                                           "handOver": new Date(2026, 4, 31) }, out: "合同交房日期不应小于合同开工日期" },
            { tag: "only a hand-over date", v: { "handOverText": "x", "handOver": june }, out: "" }
        ];
    }
    function test_morePage(data) {
        compare(Rules.checkMore(data.v), data.out);
    }

    function test_moreRow() {
        var june = new Date(2026, 5, 1);
        compare(Rules.moreRow({ "area": " 96.5 ", "floor": "12", "quote": "", "housingType": 2, "decorationType": 0,
                                "projectMode": 1, "start": june, "handOver": null, "introduction": "" }),
                { "ProjectArea": "96.5", "Floor": 12, "HousingType": 2, "ProjectMode": 1,
                  "ContractStartDate": "@Date@" + june.getTime() });
        compare(Rules.dayText(june), "2026-06-01");
        compare(Rules.dayText(new Date(NaN)), "");
        compare(Rules.dayText(null), "");
    }

    function test_cities() {
        var e = Rules.cityEntries('{"Rows":[{"Code":"11","NameC":"北京"},{"NameC":"x"},{"Code":"31","NameC":"上海"}]}', "省份");
        compare(e.texts, ["省份", "北京", "上海"]);
        compare(e.codes, ["", "11", "31"]);
        compare(Rules.cityEntries("{oops", "省份").codes, [""]);
        compare(Rules.cityChoice(["广东", "深圳市", "南山区"], ["44", "4403", "440305"]),
                { "code": "440305", "name": "广东 深圳市 南山区" });
        compare(Rules.cityChoice(["广东", "", ""], ["44", "", ""]), { "code": "44", "name": "广东" });
        compare(Rules.cityChoice(["", "", ""], ["", "", ""]), { "code": "", "name": "" });
    }

    function test_memberActions_data() {
        return [
            { tag: "owner on a member", owner: true, type: 1, self: false, actions: ["admin", "remove"] },
            { tag: "owner on an administrator", owner: true, type: 2, self: false, actions: ["common", "remove"] },
            { tag: "owner on himself", owner: true, type: 3, self: true, actions: [] },
            { tag: "owner on another owner", owner: true, type: 3, self: false, actions: [] },
            { tag: "not the owner", owner: false, type: 1, self: false, actions: [] }
        ];
    }
    function test_memberActions(data) {
        compare(Rules.memberActions(data.owner, data.type, data.self).map(function (a) { return a.action; }),
                data.actions);
    }

    function test_groupActions_data() {
        return [
            { tag: "owner", type: 3, actions: ["add", "rename", "dissolve"] },
            { tag: "administrator", type: 2, actions: ["add", "quit"] },
            { tag: "member", type: 1, actions: ["quit"] },
            { tag: "informal member", type: 0, actions: ["quit"] },
            { tag: "not a member", type: -1, actions: [] }
        ];
    }
    function test_groupActions(data) {
        compare(Rules.groupActions(data.type).map(function (a) { return a.action; }), data.actions);
        compare(Rules.memberRole(3), "群主");
        compare(Rules.memberRole(2), "管理员");
        compare(Rules.memberRole(1, false), "");
        compare(Rules.memberRole(1, true), "群主");
    }

    function test_dissolve_data() {
        return [
            { tag: "offline", online: false, count: 3, refusal: "offline" },
            { tag: "offline, last group", online: false, count: 1, refusal: "offline" },
            { tag: "last group", online: true, count: 1, refusal: "last" },
            { tag: "no group known", online: true, count: 0, refusal: "last" },
            { tag: "a second group", online: true, count: 2, refusal: "" }
        ];
    }
    function test_dissolve(data) {
        compare(Rules.dissolveRefusal(data.online, data.count), data.refusal);
    }

    function test_mayEdit_data() {
        return [
            { tag: "manager", type: 1, manager: true, may: true },
            { tag: "administrator", type: 2, manager: false, may: true },
            { tag: "super administrator", type: 3, manager: false, may: true },
            { tag: "member", type: 1, manager: false, may: false },
            { tag: "guest", type: 4, manager: false, may: false },
            { tag: "not yet known", type: 99, manager: false, may: false }
        ];
    }
    function test_mayEdit(data) {
        compare(Rules.canEditProject(data.type, data.manager), data.may);
    }

    function test_picker() {
        var sections = Rules.pickerSections(JSON.stringify({ "Rows": [
            { "PeerType": 21, "Name": "公司通讯录", "DetailList": {} },
            { "PeerType": 1, "Name": "好友", "DetailList": { "Rows": ["u-2", "", "u-3"] } }] }));
        // The company's contacts come without ids: the picker fills them.
        compare(sections, [{ "peerType": 21, "title": "公司通讯录", "ids": [], "fill": true },
                           { "peerType": 1, "title": "好友", "ids": ["u-2", "u-3"], "fill": false }]);
        compare(Rules.pickerSections(JSON.stringify({ "Rows": [
            { "PeerType": 22, "Name": "外部联系人", "DetailList": { "Rows": [] } },
            { "PeerType": 1, "Name": "好友", "DetailList": {} }] })), []);
        var filled = Rules.fillPickerSection(sections, 21, Rules.companyPeerIds(
            [{ "peer": { "id": "u-5" } }, { "peer": null }, null, { "peer": { "id": "u-5" } }, { "peer": { "id": "u-6" } }]));
        compare(filled[0], { "peerType": 21, "title": "公司通讯录", "ids": ["u-5", "u-6"], "fill": false });
        compare(filled[1], sections[1]);
        compare(Rules.pickerSections("not json"), []);
        compare(Rules.pickerSections('{"Rows":{}}'), []);
        compare(Rules.pickerRefusal(0, 1), "请选择要添加的成员");
        compare(Rules.pickerRefusal(2, 0), "请选择项目群");
        compare(Rules.pickerRefusal(2, 1), "");
        var docs = Rules.pickerDocuments([{ "id": "u-2", "txUserId": "tx-2", "peerType": 1 }],
                                         [{ "id": "g-1", "txUserId": "txg-1", "name": "Site" }]);
        compare(JSON.parse(docs.members), { "Rows": [{ "Id": "u-2", "TXUserId": "tx-2", "PeerType": 1 }] });
        compare(JSON.parse(docs.groups), { "Rows": [{ "Id": "g-1", "TXUserId": "txg-1", "Name": "Site" }] });
    }

    function test_sources() {
        var dictionary = JSON.stringify({ "Rows": [{ "value": 1, "text": "朋友介绍" }, { "value": 2, "text": "网络推广" },
                                                  { "value": 1000, "text": "其他" }] });
        var own = JSON.stringify({ "Rows": [{ "Id": "dd-1", "Name": "Trade fair" }, { "Name": "no id" }] });
        var entries = Rules.sourceEntries(dictionary, own);
        compare(entries.map(function (e) { return e.value; }), ["1", "2", "dd-1", "1000"]);
        compare(Rules.sourceEntries(dictionary, "not json").length, 3);
        compare(Rules.sourceEntries("", own).map(function (e) { return e.value; }), ["dd-1"]);
        // Asked to, the list leaves out code 1000 and puts the own entries before the last left.
        compare(Rules.sourceEntries(dictionary, own, true).map(function (e) { return e.value; }),
                ["1", "dd-1", "2"]);
        compare(Rules.sourceEntries(dictionary, "", true).map(function (e) { return e.text; }),
                ["朋友介绍", "网络推广"]);
        compare(Rules.sourceEntries(dictionary, "", false).length, 3);
        // A new entry goes before the last one and is chosen; anything but one row is ignored.
        var added = Rules.insertSource(entries, JSON.stringify({ "Rows": [{ "Id": "dd-9", "Name": "Radio" }] }));
        compare(added.index, 3);
        compare(added.entries.map(function (e) { return e.value; }), ["1", "2", "dd-1", "dd-9", "1000"]);
        compare(Rules.insertSource(entries, JSON.stringify({ "Rows": [] })).index, -1);
        compare(JSON.parse(Rules.newSourceRow("c-1", " Radio ")), { "SourceType": 6, "SourceId": "c-1", "Name": "Radio" });
    }

    function test_shortProject_data() {
        return [
            { tag: "fine", v: { name: "Loft 3", address: "1 Mill Lane", owner: "" }, expected: "" },
            { tag: "no name", v: { name: "  ", address: "1 Mill Lane", owner: "" }, expected: "项目名称不能为空" },
            { tag: "bad name", v: { name: "a\uD83D\uDE00", address: "1 Mill Lane", owner: "" }, expected: "项目名称不合法" },
            { tag: "no address", v: { name: "Loft 3", address: "", owner: "" }, expected: "地址不能为空" },
            { tag: "bad owner", v: { name: "Loft 3", address: "1 Mill Lane", owner: "x\uD83D\uDE00" }, expected: "业主输入不合法" }
        ];
    }
    function test_shortProject(data) {
        compare(Rules.checkShortProject(data.v), data.expected);
        compare(Rules.nameCheckRefusal(0, 0), "");
        compare(Rules.nameCheckRefusal(0, 2), "项目名称已存在");
        compare(Rules.nameCheckRefusal(-1, "检查项目名称失败"), "检查项目名称失败");
    }
}
