#pragma once

#include <QAction>
#include <QUrl>
#include <memory>

class QxtGlobalShortcut;

// A native menu entry with an icon URL and an optional system-wide hot key.
class VMenuItem : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY shortcutChanged)
public:
    explicit VMenuItem(QObject* parent = nullptr);
    ~VMenuItem() override;

    QUrl icon() const { return m_icon; }
    QString shortcut() const;

public slots:
    void setIcon(const QUrl& icon);
    void setShortcut(const QString& shortcut);

signals:
    void iconChanged();
    void shortcutChanged(QString arg);

private:
    QUrl m_icon;
    std::unique_ptr<QxtGlobalShortcut> m_globalShortcut;
};
