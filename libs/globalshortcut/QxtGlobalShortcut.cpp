/*
 * Makes hot keys work while other programs have the focus, by grabbing keys on the X11 root
 * window. setShortcut turns a Qt key into a keysym, a keycode and an X modifier mask, and
 * registers the pair with one event filter for the process. The filter keeps the shortcuts that
 * share a pair in one list: the first makes the grab, the last to leave releases it. Key presses
 * are looked up in the same map, so registration and event must yield the same pair. The map has
 * no lock; use it from the GUI thread.
 */
#include "QxtGlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QVector>
#include <QX11Info>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// The X11 side: one filter for the process, one grab per (keycode, modifiers).
class VGlobalShortcutFilter : public QAbstractNativeEventFilter
{
public:
    // The first call needs an existing QCoreApplication to install the filter on. The filter is
    // then kept for the rest of the process.
    static VGlobalShortcutFilter* instance()
    {
        static VGlobalShortcutFilter* filter = nullptr;
        if (!filter) {
            filter = new VGlobalShortcutFilter;
            QCoreApplication::instance()->installNativeEventFilter(filter);
        }
        return filter;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto* ev = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events made with SendEvent; it is masked out so that the type compares
        // equal either way.
        if ((ev->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(ev);
        // The mask drops Caps Lock and Num Lock, so every lock variant finds the same entry: Ctrl
        // with Num Lock is 0x04 | 0x10 = 0x14, and 0x14 & 0x4D is 0x04.
        const quint64 id = grabId(key->detail, key->state & kModMask);
        // A copy of the list, so a slot may call setShortcut and change the map while the loop
        // runs.
        const QVector<QxtGlobalShortcut*> owners = m_owners.value(id);
        if (owners.isEmpty())
            return false;
        for (QxtGlobalShortcut* s : owners) {
            if (s->isEnabled())
                emit s->activated();
        }
        // The press is consumed even when all its owners are disabled, because the grab is still
        // held.
        return true;
    }

    bool add(QxtGlobalShortcut* s, quint32 keycode, quint32 mods)
    {
        const quint64 id = grabId(keycode, mods);
        QVector<QxtGlobalShortcut*>& owners = m_owners[id];
        if (owners.isEmpty() && !grab(keycode, mods)) {
            // The lookup above created the entry. Left in place, it would stay as an empty list
            // for a pair that is not grabbed.
            m_owners.remove(id);
            return false;
        }
        owners.append(s);
        return true;
    }

    void remove(QxtGlobalShortcut* s, quint32 keycode, quint32 mods)
    {
        const quint64 id = grabId(keycode, mods);
        auto it = m_owners.find(id);
        if (it == m_owners.end())
            return;
        it->removeAll(s);
        // Other shortcuts may share the pair, so the grab goes only with the last of them.
        if (it->isEmpty()) {
            m_owners.erase(it);
            ungrab(keycode, mods);
        }
    }

    // The modifiers that count in a match. toX11Modifiers must produce no other bits, or the
    // registered pair would not be found on a press.
    static constexpr quint32 kModMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

private:
    // Keycode in the upper half, modifiers in the lower: keycode 38 with Ctrl (4) gives
    // 0x2600000004.
    static quint64 grabId(quint32 keycode, quint32 mods) { return (quint64(keycode) << 32) | mods; }

    // Lock keys change the state bits; grab every combination of them too.
    static QVector<quint32> lockVariants() { return {0, LockMask, Mod2Mask, LockMask | Mod2Mask}; }

    // Static because Xlib's error handler is a plain function without a user pointer.
    static int s_error;
    static int onError(Display*, XErrorEvent* e)
    {
        s_error = e->error_code;
        return 0;
    }

    static bool grab(quint32 keycode, quint32 mods)
    {
        Display* display = QX11Info::display();
        const Window root = DefaultRootWindow(display);
        // X errors arrive later than the requests that cause them. This sync leaves errors of
        // earlier requests to the former handler; the one after the loop brings in those of the
        // grabs before the handler is put back.
        XSync(display, False);
        s_error = 0;
        XErrorHandler previous = XSetErrorHandler(onError);
        for (quint32 lock : lockVariants())
            XGrabKey(display, int(keycode), mods | lock, root, True, GrabModeAsync, GrabModeAsync);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (s_error != 0) {
            // Some of the four lock variants may have been granted, so all are released.
            ungrab(keycode, mods);  // another client holds it
            return false;
        }
        return true;
    }

    static void ungrab(quint32 keycode, quint32 mods)
    {
        Display* display = QX11Info::display();
        const Window root = DefaultRootWindow(display);
        // Errors while releasing are caught and ignored; the sync below makes them arrive before
        // the former handler returns.
        XErrorHandler previous = XSetErrorHandler(onError);
        for (quint32 lock : lockVariants())
            XUngrabKey(display, int(keycode), mods | lock, root);
        XSync(display, False);
        XSetErrorHandler(previous);
    }

    QHash<quint64, QVector<QxtGlobalShortcut*>> m_owners;
};

int VGlobalShortcutFilter::s_error = 0;

namespace {

// Qt key code to X keysym; 0 for keys without one.
KeySym toKeysym(int key)
{
    // Both sides number the function keys in a row, so the distance carries over: Key_F5 is four
    // past Key_F1 and gives XK_F5.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return XK_F1 + KeySym(key - Qt::Key_F1);
    // Comes before the Latin-1 range, which would otherwise turn Key_A into the upper-case keysym.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + KeySym(key - Qt::Key_A);
    if (key >= 0x20 && key <= 0xff)
        return KeySym(key);  // Latin-1 keys share their codes
    switch (key) {
        case Qt::Key_Escape:
            return XK_Escape;
        case Qt::Key_Tab:
            return XK_Tab;
        // Qt's key for Shift+Tab is the same physical key; Shift itself comes from the modifiers.
        case Qt::Key_Backtab:
            return XK_Tab;
        case Qt::Key_Backspace:
            return XK_BackSpace;
        case Qt::Key_Return:
            return XK_Return;
        case Qt::Key_Enter:
            return XK_KP_Enter;
        case Qt::Key_Insert:
            return XK_Insert;
        case Qt::Key_Delete:
            return XK_Delete;
        case Qt::Key_Pause:
            return XK_Pause;
        case Qt::Key_Print:
            return XK_Print;
        case Qt::Key_Home:
            return XK_Home;
        case Qt::Key_End:
            return XK_End;
        case Qt::Key_Left:
            return XK_Left;
        case Qt::Key_Up:
            return XK_Up;
        case Qt::Key_Right:
            return XK_Right;
        case Qt::Key_Down:
            return XK_Down;
        case Qt::Key_PageUp:
            return XK_Prior;
        case Qt::Key_PageDown:
            return XK_Next;
        case Qt::Key_Space:
            return XK_space;
        default:
            return 0;
    }
}

// Alt and Meta are taken to be Mod1 and Mod4, the usual X layout. Other Qt modifiers, such as
// KeypadModifier, are ignored.
quint32 toX11Modifiers(Qt::KeyboardModifiers mods)
{
    quint32 x = 0;
    if (mods & Qt::ShiftModifier)
        x |= ShiftMask;
    if (mods & Qt::ControlModifier)
        x |= ControlMask;
    if (mods & Qt::AltModifier)
        x |= Mod1Mask;
    if (mods & Qt::MetaModifier)
        x |= Mod4Mask;
    return x;
}

}  // namespace

QxtGlobalShortcut::QxtGlobalShortcut(QObject* parent) : QObject(parent) {}

QxtGlobalShortcut::QxtGlobalShortcut(const QKeySequence& shortcut, QObject* parent)
    : QObject(parent)
{
    setShortcut(shortcut);
}

QxtGlobalShortcut::~QxtGlobalShortcut()
{
    // The filter holds plain pointers, so a shortcut must leave its list before it is gone.
    unregister();
}

QKeySequence QxtGlobalShortcut::shortcut() const
{
    return m_shortcut;
}

bool QxtGlobalShortcut::isSupported()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11() &&
           QX11Info::display();
}

bool QxtGlobalShortcut::setShortcut(const QKeySequence& shortcut)
{
    // The old key is released before the new one is tried, so a failed call leaves no shortcut at
    // all and shortcut() returns an empty sequence.
    unregister();
    m_shortcut = QKeySequence();
    if (shortcut.isEmpty())
        return true;
    if (!isSupported())
        return false;
    // Key and modifiers share one int: Ctrl+F1 is 0x05000030, which splits into key 0x01000030 and
    // modifier 0x04000000.
    const int combined = shortcut[0];
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    const Qt::KeyboardModifiers mods(combined & int(Qt::KeyboardModifierMask));
    const KeySym sym = toKeysym(key);
    if (sym == 0)
        return false;
    const KeyCode code = XKeysymToKeycode(QX11Info::display(), sym);
    // No key of the current keyboard mapping produces this keysym.
    if (code == 0)
        return false;
    const quint32 xmods = toX11Modifiers(mods);
    if (!VGlobalShortcutFilter::instance()->add(this, code, xmods))
        return false;
    // Kept so that unregister releases the very pair that was grabbed, even if the keyboard
    // mapping has changed since.
    m_keycode = code;
    m_mods = xmods;
    m_registered = true;
    m_shortcut = shortcut;
    return true;
}

void QxtGlobalShortcut::unregister()
{
    if (!m_registered)
        return;
    VGlobalShortcutFilter::instance()->remove(this, m_keycode, m_mods);
    m_registered = false;
}

bool QxtGlobalShortcut::isEnabled() const
{
    return m_enabled;
}

// Only decides whether activated is emitted; the grab stays, so other programs still do not get
// the key.
void QxtGlobalShortcut::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

void QxtGlobalShortcut::setDisabled(bool disabled)
{
    m_enabled = !disabled;
}
