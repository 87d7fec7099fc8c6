import QtQuick 2.15

// The contact page of the customer data, read only; empty without a customer.
VInfoRows {
    property var project: null

    function fields() {
        var c = project ? project.customer : null;
        if (!c || (c.id.length === 0 && c.userName.length === 0))
            return [];
        return [["客户", c.userName], ["客户电话", c.phone], ["客户地址", c.address], ["QQ", c.QQ],
                ["微信号", c.WX], ["邮箱", c.email], ["客户备注", c.remark]];
    }
    rows: project ? fields() : []
}
