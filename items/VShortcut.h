/*
 * Declares a QML shortcut object: its properties say which keys to watch and where, trigger
 * reports a match, and error reports text that cannot be used.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QxtGlobalShortcut;

// A key combination watched on one object, the whole application or the whole system.
class VShortcut : public QObject
{
    Q_OBJECT
public:
    // LocalShortcut filters the events of target, AppGlobalShortcut those of the application
    // object; SystemGlobalShortcut needs no event filter.
    enum Type
    {
        LocalShortcut = 0,
        AppGlobalShortcut = 1,
        SystemGlobalShortcut = 2
    };
    Q_ENUM(Type)

    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool filterOut READ filterOut WRITE setFilterOut NOTIFY filterOutChanged)
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(Type shortcutType READ shortcutType WRITE setShortcutType NOTIFY shortcutTypeChanged)

    explicit VShortcut(Type type = LocalShortcut, QObject* parent = nullptr);

    QString shortcut() const { return m_shortcut; }
    bool enabled() const { return m_enabled; }
    bool filterOut() const { return m_filterOut; }
    QObject* target() const { return m_target.data(); }
    Type shortcutType() const { return m_shortcutType; }
    QList<int> keys() const { return m_keys; }

    void setFilterObject(QObject* obj);
    void updataSystemGlobalShortcut(const QString& text);

public slots:
    void setShortcut(const QString& arg);
    void setEnabled(bool arg);
    void setFilterOut(bool arg);
    void setTarget(QObject* arg);
    void setShortcutType(Type arg);

signals:
    void shortcutChanged(QString arg);
    void enabledChanged(bool arg);
    void filterOutChanged(bool arg);
    void targetChanged(QObject* arg);
    void shortcutTypeChanged(Type arg);
    void trigger();
    void error(QString arg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_shortcut;
    // Key codes wanted, in the order written in m_shortcut.
    QList<int> m_keys;
    // Keys recorded as down, in the order pressed; compared as a whole with m_keys.
    QList<int> m_pressed;
    bool m_enabled = true;
    // True swallows the key press that completes the combination; the presses before it still
    // reach the watched object.
    bool m_filterOut = true;
    // QPointer turns null when the object is deleted elsewhere, so no filter is installed on or
    // removed from a dead object.
    QPointer<QObject> m_target;
    QPointer<QObject> m_filterObject;
    QPointer<QxtGlobalShortcut> m_globalShortcut;
    Type m_shortcutType = LocalShortcut;
};
