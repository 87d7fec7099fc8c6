/*
 * Watches for a key combination in one of two ways. For the local and application types an event
 * filter records the pressed keys and compares them with the list parsed from the shortcut text;
 * for the system type QxtGlobalShortcut does the watching. Both ways end in the trigger signal.
 * setShortcutType chooses the way, and setEnabled switches it on or off.
 */
#include "VShortcut.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QKeySequence>

#include "QxtGlobalShortcut.h"

VShortcut::VShortcut(Type type, QObject* parent) : QObject(parent), m_shortcutType(type) {}

void VShortcut::setFilterObject(QObject* obj)
{
    if (obj == m_filterObject)
        return;
    // While disabled the object is only remembered; setEnabled installs the filter later.
    if (m_enabled && obj)
        obj->installEventFilter(this);
    if (m_filterObject)
        m_filterObject->removeEventFilter(this);
    m_filterObject = obj;
}

void VShortcut::updataSystemGlobalShortcut(const QString& text)
{
    if (text.isEmpty())
        return;
    const QKeySequence sequence(text, QKeySequence::NativeText);
    // Registers only a sequence that differs from the current one.
    if (m_globalShortcut && m_globalShortcut->shortcut() != sequence) {
        if (!m_globalShortcut->setShortcut(sequence)) {
            const QString message =
                QStringLiteral("设置系统全局热键：") + text + QStringLiteral("出错");
            qDebug() << "VShortcut::updataSystemGlobalShortcut" << message;
            emit error(message);
        }
    }
}

void VShortcut::setShortcut(const QString& arg)
{
    if (arg == m_shortcut)
        return;
    m_shortcut = arg;
    if (m_shortcutType == SystemGlobalShortcut)
        updataSystemGlobalShortcut(arg);

    m_keys.clear();
    // Empty parts are kept so that "Ctrl++A", split into "Ctrl", "" and "A", is reported as an
    // error.
    const QStringList parts = arg.split(QLatin1Char('+'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.isEmpty()) {
            emit error(QStringLiteral("不可有空按键"));
            break;
        }
        // Modifiers are stored as plain key codes, because that is what their own key press
        // reports. "Ctrl+A" becomes Key_Control, Key_A.
        if (part.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0) {
            m_keys.append(Qt::Key_Control);
        } else if (part.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0) {
            m_keys.append(Qt::Key_Shift);
        } else if (part.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0) {
            m_keys.append(Qt::Key_Alt);
        } else if (part.compare(QLatin1String("Meta"), Qt::CaseInsensitive) == 0) {
            m_keys.append(Qt::Key_Meta);
        } else {
            const QKeySequence sequence = QKeySequence::fromString(part);
            if (sequence == QKeySequence(Qt::Key_unknown) || sequence.isEmpty()) {
                emit error(QStringLiteral("存在未知按键"));
                break;
            }
            m_keys.append(sequence[0]);
        }
    }
    emit shortcutChanged(arg);
}

void VShortcut::setEnabled(bool arg)
{
    if (arg == m_enabled)
        return;
    m_enabled = arg;
    if (m_filterObject && m_shortcutType != SystemGlobalShortcut) {
        if (arg)
            m_filterObject->installEventFilter(this);
        else
            m_filterObject->removeEventFilter(this);
    }
    if (m_shortcutType == SystemGlobalShortcut && m_globalShortcut)
        m_globalShortcut->setEnabled(arg);
    emit enabledChanged(arg);
}

void VShortcut::setFilterOut(bool arg)
{
    if (arg == m_filterOut)
        return;
    m_filterOut = arg;
    emit filterOutChanged(arg);
}

void VShortcut::setTarget(QObject* arg)
{
    if (arg == m_target)
        return;
    m_target = arg;
    // Other types just keep the target; setShortcutType picks it up on a change to LocalShortcut.
    if (m_shortcutType == LocalShortcut)
        setFilterObject(arg);
    emit targetChanged(arg);
}

void VShortcut::setShortcutType(Type arg)
{
    if (arg == m_shortcutType)
        return;
    m_shortcutType = arg;
    switch (arg) {
        case AppGlobalShortcut:
            setFilterObject(QCoreApplication::instance());
            break;
        case LocalShortcut:
            setFilterObject(m_target.data());
            break;
        case SystemGlobalShortcut:
            if (m_filterObject)
                m_filterObject->removeEventFilter(this);
            if (!m_globalShortcut) {
                m_globalShortcut = new QxtGlobalShortcut(this);
                // setEnabled could not reach this object before it existed, so the present state
                // is handed over.
                m_globalShortcut->setEnabled(m_enabled);
                connect(m_globalShortcut, &QxtGlobalShortcut::activated, this, &VShortcut::trigger);
            }
            updataSystemGlobalShortcut(m_shortcut);
            break;
    }
    emit shortcutTypeChanged(arg);
}

bool VShortcut::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application sees the events of other objects too, so for that type watched
    // need not be m_filterObject.
    if (watched != m_filterObject && m_shortcutType != AppGlobalShortcut)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The same press can pass here once for each object it is offered to; a key already last
        // in the list is not added twice.
        if (!m_pressed.isEmpty() && m_pressed.last() == key)
            return false;
        m_pressed.append(key);
        // Order and number must match: for "Ctrl+A" the list grows to Control, then to Control, A,
        // and triggers. A pressed before Ctrl, or a third key already held, does not.
        if (m_pressed == m_keys) {
            emit trigger();
            return m_filterOut;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        m_pressed.removeOne(static_cast<QKeyEvent*>(event)->key());
    }
    return false;
}
