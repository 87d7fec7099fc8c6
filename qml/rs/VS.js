.pragma library

// Component factory: windows and pages are made by class name only.

var mRegisterComponent = {};
var mRegisterClass = {};
var mRootPath = "../";

// Component.Ready (QML enums are not visible in a script library).
var kComponentReady = 1;

function registerComponent(className, path) {
    mRegisterComponent[className] = mRootPath + path;
}

// The address of a class's document, for a page that makes its parts in a
// context of its own (objects made here live in the library's context).
function componentUrl(className) {
    var path = mRegisterComponent[className];
    return path === undefined ? "" : Qt.resolvedUrl(path);
}

function makeObject(className, parent, properties) {
    var component = mRegisterClass[className];
    if (!component) {
        var path = mRegisterComponent[className];
        if (path === undefined) {
            console.log("err:" + className + "匹配的文件未找到");
            return undefined;
        }
        component = Qt.createComponent(path);
        if (component.status !== kComponentReady) {
            // Not cached, so the next call loads it again.
            console.log("err:" + component.errorString());
            return undefined;
        }
        mRegisterClass[className] = component;
    }
    var object = properties === undefined || properties === null
            ? component.createObject(parent)
            : component.createObject(parent, properties);
    return object === null ? undefined : object;
}
