#pragma once

#include <QKeySequence>
#include <QObject>

// A system-wide hot key. On X11 the key is grabbed on the root window and
// presses arrive through a native event filter; on other platforms
// (offscreen, Wayland) registration fails and setShortcut returns false.
class QxtGlobalShortcut : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(QKeySequence shortcut READ shortcut WRITE setShortcut)
public:
    explicit QxtGlobalShortcut(QObject* parent = nullptr);
    explicit QxtGlobalShortcut(const QKeySequence& shortcut, QObject* parent = nullptr);
    ~QxtGlobalShortcut() override;

    QKeySequence shortcut() const;
    // Registers the first key of the sequence; an empty sequence only unregisters.
    bool setShortcut(const QKeySequence& shortcut);
    bool isEnabled() const;

    // Whether hot keys can be registered at all on this platform.
    static bool isSupported();

public slots:
    void setEnabled(bool enabled = true);
    void setDisabled(bool disabled = true);

signals:
    void activated();

private:
    friend class VGlobalShortcutFilter;
    void unregister();

    QKeySequence m_shortcut;
    bool m_enabled = true;
    bool m_registered = false;
    quint32 m_keycode = 0;
    quint32 m_mods = 0;
};
