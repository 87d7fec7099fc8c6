import QtQuick 2.15

// The project editor with the customer data on three pages.
VCustomerInfoView {
    shortForm: false
}
