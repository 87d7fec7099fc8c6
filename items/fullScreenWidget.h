#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QAction;
class QMenu;
class QPainter;

// The screenshot overlay: shows a frozen, dimmed screen picture, lets the user
// drag out a rectangle, move it and resize it by eight handles, and hands the
// selected pixels back through finishPixmap.
class fullScreenWidget : public QWidget
{
    Q_OBJECT
public:
    explicit fullScreenWidget();

    QPixmap grabFullScreen();
    void initSelectParam();

signals:
    void finishPixmap(QPixmap finishPixmap);

public slots:
    void loadBackgroundPixmap(QPixmap bgPixmap);
    void loadBackgroundPixmap(QPixmap bgPixmap, int x, int y, int width, int height);
    void cancelSelectedRect();
    void savePixmap();
    void quitWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum State
    {
        NoSelection = 0,
        Selecting = 1,
        Selected = 2,
        Moving = 4,
        Moved = 5,
        Resizing = 6,
        Resized = 7,
    };

    // The rectangle of two points; the larger coordinates lie just outside it.
    static QRect rectOf(const QPoint& p, const QPoint& q);
    // The selection of the current state; a move pulls current back so that
    // the rectangle stays on the shown area.
    QRect currentSelection(QPoint* current) const;
    int handleAt(const QPoint& pos) const;
    void placeHandles(const QRect& rect);
    void updateCursor(const QPoint& pos);
    void drawTipBox();
    void drawSizeLabel(const QRect& rect);
    void finish(const QPixmap& pixmap);

    int m_state = NoSelection;
    QPoint m_startPoint;
    QPoint m_endPoint;
    QPoint m_moveStartPoint;
    QPoint m_currentPoint;
    QRect m_selectedRect;
    QRect m_handles[8];
    int m_dragHandle = 0;
    QPixmap m_background;
    QPixmap m_captured;
    int m_originX = 0;
    int m_originY = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    QSize m_tipSize;
    QSize m_labelSize;
    QPainter* m_painter = nullptr;
    QMenu* m_menu;
    QAction* m_saveAction;
    QAction* m_cancelAction;
    QAction* m_quitAction;
};
