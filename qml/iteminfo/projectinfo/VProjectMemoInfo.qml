import QtQuick 2.15
import "memo"

// One memo.
VRecordItem {
    kind: 1
}
