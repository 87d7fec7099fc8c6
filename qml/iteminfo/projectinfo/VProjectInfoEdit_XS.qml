import QtQuick 2.15

// The short project editor of the renovation industry.
VCustomerInfoView {
    shortForm: true
}
