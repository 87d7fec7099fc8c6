import QtQuick 2.15
import "memo"

// The site-live tab.
VRecordList {
    kind: 2
}
