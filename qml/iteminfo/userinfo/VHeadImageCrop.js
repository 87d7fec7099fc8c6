.pragma library

// Geometry of the face-image crop: the picture fitted into the work area and
// a square frame that always stays inside the picture.

var MIN_FRAME = 20;

// The picture's place in the area, proportions kept; never enlarged.
function fitPicture(pictureWidth, pictureHeight, areaWidth, areaHeight) {
    if (!(pictureWidth > 0) || !(pictureHeight > 0) || !(areaWidth > 0) || !(areaHeight > 0))
        return { "x": 0, "y": 0, "width": 0, "height": 0, "scale": 0 };
    var scale = Math.min(1, areaWidth / pictureWidth, areaHeight / pictureHeight);
    var width = pictureWidth * scale;
    var height = pictureHeight * scale;
    return { "x": (areaWidth - width) / 2, "y": (areaHeight - height) / 2,
             "width": width, "height": height, "scale": scale };
}

function _clamp(value, low, high) {
    return Math.max(low, Math.min(value, high));
}

// The frame moved (or resized) back inside the picture.
function clampFrame(frame, picture) {
    var size = Math.min(frame.size, picture.width, picture.height);
    return {
        "x": _clamp(frame.x, picture.x, picture.x + picture.width - size),
        "y": _clamp(frame.y, picture.y, picture.y + picture.height - size),
        "size": size
    };
}

// As large as the picture's shorter side, centred.
function initialFrame(picture) {
    var size = Math.min(picture.width, picture.height);
    return { "x": picture.x + (picture.width - size) / 2,
             "y": picture.y + (picture.height - size) / 2, "size": size };
}

function moveFrame(frame, dx, dy, picture) {
    return clampFrame({ "x": frame.x + dx, "y": frame.y + dy, "size": frame.size }, picture);
}

// scale times the initial size, at least MIN_FRAME pixels, around the frame's centre.
function scaleFrame(frame, initialSize, scale, picture) {
    var size = Math.max(MIN_FRAME, initialSize * scale);
    var cx = frame.x + frame.size / 2;
    var cy = frame.y + frame.size / 2;
    return clampFrame({ "x": cx - size / 2, "y": cy - size / 2, "size": size }, picture);
}

// The frame in the picture's own pixels.
function sourceRect(frame, picture) {
    if (!(picture.scale > 0))
        return { "x": 0, "y": 0, "width": 0, "height": 0 };
    return { "x": (frame.x - picture.x) / picture.scale, "y": (frame.y - picture.y) / picture.scale,
             "width": frame.size / picture.scale, "height": frame.size / picture.scale };
}

// A file name from outside (the user id) is used only as one plain entry of its folder.
function isPlainName(name) {
    var n = "" + (name === undefined || name === null ? "" : name);
    return n.length > 0 && n !== "." && n !== ".." && !/[\/\\:\u0000]/.test(n);
}
