import QtQuick 2.15
import "memo"

// One site-live record.
VRecordItem {
    kind: 2
}
