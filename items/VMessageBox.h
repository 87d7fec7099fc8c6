/*
 * Declares a message box with a style-sheet URL and the three mouse handlers that stand in for a
 * title bar.
 */
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QUrl>

// A frameless message box styled from a local style-sheet file and moved by dragging.
class VMessageBox : public QMessageBox
{
    Q_OBJECT
    Q_PROPERTY(QUrl styleSource READ styleSource WRITE setStyleSource NOTIFY styleSourceChanged)
public:
    explicit VMessageBox(QWidget* parent = nullptr);

    QUrl styleSource() const { return m_styleSource; }

public slots:
    void setStyleSource(const QUrl& arg);

signals:
    void styleSourceChanged(QUrl arg);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QUrl m_styleSource;
    // Press point inside the box; meaningful only while m_dragging is true.
    QPoint m_dragStart;
    bool m_dragging = false;
};
