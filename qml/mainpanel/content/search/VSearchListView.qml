import QtQuick 2.15
import "../../../utility"

// The scroll list of the categories of a search.
Item {
    id: list
    property var view: null
    property var categories: []
    property alias repeater: repeater

    VScrollView {
        Column {
            width: list.width
            Repeater {
                id: repeater
                model: list.categories
                VSearchCatagory {
                    width: list.width
                    entry: modelData
                    categoryIndex: index
                    view: list.view
                }
            }
        }
    }
}
