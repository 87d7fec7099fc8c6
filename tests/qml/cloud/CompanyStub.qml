import QtQuick 2.15

// A company of the main facade: departments with members, one below another.
QtObject {
    function dept(name, members, children) {
        return {
            "name": name, "memberCount": members.length, "departmentCount": children.length,
            "getMember": function (i) {
                return { "employee": { "userId": members[i][0], "name": members[i][1] } };
            },
            "getDepartment": function (i) { return children[i]; }
        };
    }
    property var root: dept("Engineering", [["u-1", "Me"], ["u-2", "Bob"], ["u-2", "Bob"]],
                            [dept("Empty", [], []), dept("Site", [["u-3", "Carol"], ["", "nobody"]], [])])
}
