import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/iteminfo/userinfo/VUserInfoRules.js" as Rules
import "qrc:/qml/login/register/VAccountRules.js" as AccountRules

// The checks of the user's edit form, in their order, and the input limits.
TestCase {
    name: "UserInfoRules"

    function base() {
        return { "nick": "张工", "address": "北京市", "phone": "010-1234", "email": "", "qq": "123" };
    }

    function test_checkEdit_data() {
        var smile = "\uD83D\uDE00";
        return [
            { tag: "all fine", change: {}, expected: "" },
            { tag: "empty nick", change: { "nick": "" }, expected: "昵称输入不合法" },
            { tag: "blank nick", change: { "nick": "   " }, expected: "昵称输入不合法" },
            { tag: "nick emoji", change: { "nick": "a" + smile }, expected: "昵称输入不合法" },
            { tag: "address emoji", change: { "address": smile }, expected: "地址输入不合法" },
            { tag: "phone emoji", change: { "phone": smile }, expected: "联系电话输入不合法" },
            { tag: "email ok", change: { "email": "li@example.com" }, expected: "" },
            { tag: "email two dots", change: { "email": "li@mail.example.cn" }, expected: "" },
            { tag: "email no dot", change: { "email": "li@example" }, expected: "邮箱输入不合法" },
            { tag: "email no at", change: { "email": "example.com" }, expected: "邮箱输入不合法" },
            { tag: "email no name", change: { "email": "@example.com" }, expected: "邮箱输入不合法" },
            { tag: "email trailing dot", change: { "email": "li@example." }, expected: "邮箱输入不合法" },
            { tag: "email emoji", change: { "email": "l" + smile + "@a.cn" }, expected: "邮箱输入不合法" },
            { tag: "qq emoji", change: { "qq": smile }, expected: "QQ输入不合法" },
            // The first failing check wins.
            { tag: "nick before address", change: { "nick": "", "address": smile },
              expected: "昵称输入不合法" },
            { tag: "email before qq", change: { "email": "x", "qq": smile },
              expected: "邮箱输入不合法" }
        ];
    }
    function test_checkEdit(data) {
        var values = base();
        for (var key in data.change)
            values[key] = data.change[key];
        compare(Rules.checkEdit(values), data.expected);
    }

    function test_nickLimit_data() {
        return [
            { tag: "16 chinese to 15", text: "一二三四五六七八九十一二三四五六", expected: 15 },
            { tag: "30 ascii kept", text: "abcdefghijabcdefghijabcdefghij", expected: 30 },
            { tag: "31 ascii to 30", text: "abcdefghijabcdefghijabcdefghijk", expected: 30 },
            // 29 units then a 2-unit character: the character does not fit.
            { tag: "odd boundary", text: "abcdefghijabcdefghijabcdefghi中", expected: 29 }
        ];
    }
    function test_nickLimit(data) {
        compare(Rules.limitNick(data.text).length, data.expected);
        compare(AccountRules.limitNick(data.text).length, data.expected);
    }

    function test_cityCode() {
        compare(Rules.splitCityCode("110105"), { "province": "11", "city": "1101" });
        compare(Rules.splitCityCode("110"), { "province": "", "city": "" });
        compare(Rules.splitCityCode(""), { "province": "", "city": "" });
    }

    function test_groupEntries() {
        var text = JSON.stringify({ "Rows": [{ "value": 2, "text": "项目经理" },
                                             { "value": 1, "text": "设计师" }] });
        compare(Rules.groupEntries(text), [{ "text": "设计师", "value": 1 },
                                           { "text": "项目经理", "value": 2 }]);
        compare(Rules.groupNames(text), { "1": "设计师", "2": "项目经理" });
        // An unknown group is the empty text.
        compare(Rules.groupEntries(""), []);
        compare(Rules.groupEntries("{broken"), []);
    }

    function test_roleNames() {
        compare(Rules.roleNames("2;1", { "1": "设计师", "2": "项目经理" }), "项目经理 设计师 ");
        compare(Rules.roleNames("", { "1": "设计师" }), "");
        compare(Rules.roleNames("9", { "1": "设计师" }), "");
    }
}
