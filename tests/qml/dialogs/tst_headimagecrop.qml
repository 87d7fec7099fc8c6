import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/iteminfo/userinfo/VHeadImageCrop.js" as Crop

// The crop frame never leaves the picture, whatever the moves and scales.
TestCase {
    name: "HeadImageCrop"

    function inside(frame, picture) {
        return frame.x >= picture.x - 1e-9 && frame.y >= picture.y - 1e-9
                && frame.x + frame.size <= picture.x + picture.width + 1e-9
                && frame.y + frame.size <= picture.y + picture.height + 1e-9;
    }

    function test_fit_data() {
        return [
            { tag: "small stays", pw: 200, ph: 100, x: 130, y: 150, w: 200, h: 100, s: 1 },
            { tag: "wide shrinks", pw: 920, ph: 400, x: 0, y: 100, w: 460, h: 200, s: 0.5 },
            { tag: "tall shrinks", pw: 400, ph: 1600, x: 180, y: 0, w: 100, h: 400, s: 0.25 },
            { tag: "empty", pw: 0, ph: 10, x: 0, y: 0, w: 0, h: 0, s: 0 }
        ];
    }
    function test_fit(data) {
        var p = Crop.fitPicture(data.pw, data.ph, 460, 400);
        compare(p.x, data.x);
        compare(p.y, data.y);
        compare(p.width, data.w);
        compare(p.height, data.h);
        compare(p.scale, data.s);
    }

    function test_initialFrame() {
        var p = Crop.fitPicture(920, 400, 460, 400);
        var f = Crop.initialFrame(p);
        compare(f.size, 200);
        compare(f.x, 130);
        compare(f.y, 100);
    }

    function test_move_data() {
        return [
            { tag: "inside", dx: 10, dy: 0, x: 140, y: 100 },
            { tag: "past right", dx: 1000, dy: 0, x: 260, y: 100 },
            { tag: "past left", dx: -1000, dy: 0, x: 0, y: 100 },
            // The frame fills the picture's height: it cannot move up or down.
            { tag: "vertical blocked", dx: 0, dy: -50, x: 130, y: 100 }
        ];
    }
    function test_move(data) {
        var p = Crop.fitPicture(920, 400, 460, 400);
        var f = Crop.moveFrame(Crop.initialFrame(p), data.dx, data.dy, p);
        compare(f.x, data.x);
        compare(f.y, data.y);
        compare(f.size, 200);
    }

    function test_scale_data() {
        return [
            { tag: "half", scale: 0.5, size: 100 },
            { tag: "not below 20", scale: 0.01, size: 20 },
            { tag: "not above the picture", scale: 3, size: 200 }
        ];
    }
    function test_scale(data) {
        var p = Crop.fitPicture(920, 400, 460, 400);
        var start = Crop.initialFrame(p);
        var f = Crop.scaleFrame(start, start.size, data.scale, p);
        compare(f.size, data.size);
        verify(inside(f, p));
        // Around the centre while it fits.
        if (data.size < 200) {
            compare(f.x + f.size / 2, start.x + start.size / 2);
            compare(f.y + f.size / 2, start.y + start.size / 2);
        }
    }

    // Growing a small frame at the picture's corner keeps it inside.
    function test_growAtCorner() {
        var p = Crop.fitPicture(300, 200, 460, 400);
        var start = Crop.initialFrame(p);
        var small = Crop.scaleFrame(start, start.size, 0.2, p);
        var corner = Crop.moveFrame(small, 1000, 1000, p);
        compare(corner.x + corner.size, p.x + p.width);
        compare(corner.y + corner.size, p.y + p.height);
        var grown = Crop.scaleFrame(corner, start.size, 1, p);
        compare(grown.size, 200);
        verify(inside(grown, p));
    }

    // A picture smaller than the minimum frame: the frame still stays inside.
    function test_tinyPicture() {
        var p = Crop.fitPicture(10, 12, 460, 400);
        var f = Crop.scaleFrame(Crop.initialFrame(p), 10, 0.5, p);
        compare(f.size, 10);
        verify(inside(f, p));
    }

    function test_sourceRect() {
        var p = Crop.fitPicture(920, 400, 460, 400);
        var r = Crop.sourceRect({ "x": 130, "y": 100, "size": 200 }, p);
        compare(r, { "x": 260, "y": 0, "width": 400, "height": 400 });
    }

    function test_plainName_data() {
        return [
            { tag: "id", name: "3f2a-11", ok: true },
            { tag: "empty", name: "", ok: false },
            { tag: "dot dot", name: "..", ok: false },
            { tag: "slash", name: "../x", ok: false },
            { tag: "backslash", name: "a\\b", ok: false },
            { tag: "drive", name: "C:x", ok: false },
            { tag: "nul", name: "a\u0000b", ok: false }
        ];
    }
    function test_plainName(data) {
        compare(Crop.isPlainName(data.name), data.ok);
    }
}
