.pragma library

// The picker's grid order: each value is the face number plus one.
var kOrder = [15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 27, 28, 55, 29, 30, 39, 40, 41, 42,
              43, 44, 31, 32, 33, 45, 46, 47, 48, 49, 50, 51, 52, 56, 57, 58, 59, 60, 61, 62, 63, 64,
              65, 66, 67, 68, 69, 70, 16, 71, 95, 35, 36, 34, 17, 18, 72, 19, 20, 21, 53, 38, 24, 23,
              22, 25, 26, 37, 54, 73, 74, 75, 76, 77, 78, 79, 94, 82, 86, 91, 92, 81, 84, 80, 83, 85,
              87, 88, 89, 90, 93, 96, 97, 98];

var kWidth = 384;
var kHeight = 190;

function faces() {
    var list = [];
    for (var i = 0; i < kOrder.length; ++i)
        list.push(kOrder[i] - 1);
    return list;
}

function faceSource(face) {
    return "qrc:/resources/faces/classic/" + face + ".png";
}

// Centred above the anchor, never off the screen's top-left.
function position(anchorX, anchorY) {
    return { "x": Math.max(anchorX - kWidth / 2, 0), "y": Math.max(anchorY - kHeight, 0) };
}
