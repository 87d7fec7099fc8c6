.pragma library

// Peer stand-ins for the contact tests: plain objects with the properties
// the pages read.
function peer(id, type, extra) {
    var p = { "id": id, "name": "name " + id, "peerType": type, "signText": "",
              "faceImageCache": "", "defaultFaceImage": "", "registerId": "",
              "remarkInfo": "", "attention": 1, "managerUserId": "" };
    for (var key in extra)
        p[key] = extra[key];
    return p;
}
