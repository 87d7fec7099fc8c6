import QtQuick 2.15
import "memo"

// The memo tab.
VRecordList {
    kind: 1
}
