import QtQuick 2.15

// The project page of the customer data, read only.
VInfoRows {
    property var project: null
    property var mApp: null
    property bool usesNodes: false

    function stateName(state) {
        return mApp && mApp.dictinary ? mApp.dictinary.getGroupName("项目状态", state) : "";
    }
    function fields() {
        var p = project;
        if (!p)
            return [];
        var list = [["项目名称", p.name], ["项目号", p.account], ["项目编码", p.code],
                    ["项目状态", stateName(p.state)], ["项目地址", p.address], ["业主", p.owner],
                    ["所属公司", p.companyName], ["备注", p.remark]];
        if (usesNodes)
            list.push(["施工节点", p.constructionNodeTitle]);
        return list;
    }
    rows: project ? fields() : []
}
