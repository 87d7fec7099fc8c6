/*
 * Declares the QML face of a native popup menu: properties for its size and style, slots that
 * fill, clear and show it.
 */
#pragma once

#include <QQuickItem>
#include <QUrl>
#include "VMenuPrivate.h"

class VMenuItem;

// An invisible QML item owning a native menu, filled from its children when complete.
class VMenu : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl styleSource READ styleSource WRITE setStyleSource NOTIFY styleSourceChanged)
    Q_PROPERTY(QString styleSheet READ styleSheet WRITE setStyleSheet NOTIFY styleSheetChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY heightChanged)
public:
    explicit VMenu(QQuickItem* parent = nullptr);
    ~VMenu() override;

    QUrl styleSource() const { return m_styleSource; }
    QString styleSheet() const;
    // Width and height report the native menu, hiding the item's own functions of the same name.
    int width() const;
    int height() const;
    // Lets the tray icon use the menu as its context menu; ownership stays here.
    QMenu* nativeMenu() const { return m_menu; }

public slots:
    void clear();
    void addSeparator();
    void addMenuItem(VMenuItem* item);
    void addMenu(VMenu* mymenu);
    void setStyleSource(const QUrl& arg);
    void popup();
    void setWidth(int arg);
    void setHeight(int arg);
    void setStyleSheet(const QString& arg);

signals:
    void styleSourceChanged(QUrl arg);
    void styleSheetChanged(QString arg);
    void widthChanged(int arg);
    void heightChanged(int arg);

protected:
    void componentComplete() override;

private:
    QUrl m_styleSource;
    // Created in the constructor and deleted in the destructor, so never null in between.
    VMenuPrivate* m_menu;
};
