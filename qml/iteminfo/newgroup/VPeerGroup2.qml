import QtQuick 2.15

// A project group inside a project of the contact tree, listing its members.
VPeerGroup {
}
