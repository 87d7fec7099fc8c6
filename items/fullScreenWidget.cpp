/*
 * Runs a screenshot selection as a state machine over a background picture. Mouse handlers change
 * only the state and a few points; currentSelection turns these into a rectangle, and paintEvent
 * draws it. Painting also does real work: it crops the captured pixels, places the handles that
 * later hit tests read, and folds a finished move or resize into the start and end points. The
 * background has to be loaded before the overlay is of use, since loading also sets the area size
 * that limits moves. Ways out of the overlay go through finish, which hides it and emits the
 * result.
 */
#include "fullScreenWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// Indexed by handle number minus one, clockwise from the top left corner. The order has to match
// the anchors in placeHandles and the cases in currentSelection.
const Qt::CursorShape kHandleCursors[8] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
};

}  // namespace

fullScreenWidget::fullScreenWidget()
    : QWidget(nullptr),
      m_tipSize(300, 100),
      m_labelSize(160, 20),
      m_menu(new QMenu(this)),
      m_saveAction(new QAction(tr("保存截图"), this)),
      m_cancelAction(new QAction(tr("重选"), this)),
      m_quitAction(new QAction(tr("退出"), this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    connect(m_saveAction, &QAction::triggered, this, &fullScreenWidget::savePixmap);
    connect(m_cancelAction, &QAction::triggered, this, &fullScreenWidget::cancelSelectedRect);
    connect(m_quitAction, &QAction::triggered, this, &fullScreenWidget::quitWindow);
    initSelectParam();
}

// Returns the picture without storing it; loadBackgroundPixmap does that. windowHandle() is null
// until the widget has a native window, hence the fallback to the primary screen. With no screen
// at all the result is a null pixmap.
QPixmap fullScreenWidget::grabFullScreen()
{
    initSelectParam();
    QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QPixmap();
    return screen->grabWindow(0);
}

// Requests no repaint, so callers with the overlay on screen follow it with update(). The handles
// are emptied so that none from the previous selection can be hit.
void fullScreenWidget::initSelectParam()
{
    m_startPoint = m_endPoint = m_moveStartPoint = m_currentPoint = QPoint(0, 0);
    m_state = NoSelection;
    m_dragHandle = 0;
    for (QRect& handle : m_handles)
        handle = QRect();
    setCursor(Qt::CrossCursor);
}

void fullScreenWidget::loadBackgroundPixmap(QPixmap bgPixmap)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize();
    loadBackgroundPixmap(bgPixmap, 0, 0, size.width(), size.height());
}

void fullScreenWidget::loadBackgroundPixmap(QPixmap bgPixmap, int x, int y, int width, int height)
{
    m_background = bgPixmap;
    m_originX = x;
    m_originY = y;
    m_screenWidth = width;
    m_screenHeight = height;
    initSelectParam();
    update();
}

void fullScreenWidget::cancelSelectedRect()
{
    initSelectParam();
    update();
}

void fullScreenWidget::savePixmap()
{
    const QString proposed =
        QStringLiteral("CLN截图") + QDateTime::currentDateTime().toString("yyyyMMddhhmmssdd");
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("保存图片"), proposed, tr("PNG Files(*.png);;JPEG Files(*.jpg)"));
    // Cancelling the dialog leaves the overlay open with its selection intact.
    if (fileName.isEmpty())
        return;
    const QByteArray format = QFileInfo(fileName).suffix().toLatin1();
    m_captured.save(fileName, format.isEmpty() ? nullptr : format.constData());
    // The pixels went to the file, so the signal carries an empty pixmap, just as on quitting.
    // Only a double click passes the capture on.
    finish(QPixmap());
}

void fullScreenWidget::quitWindow()
{
    finish(QPixmap());
}

// Hides first, so that directly connected slots run with the overlay already gone. The widget is
// not deleted and can be shown again.
void fullScreenWidget::finish(const QPixmap& pixmap)
{
    hide();
    emit finishPixmap(pixmap);
}

// Accepts the points in either order, so a drag may go in any direction. For (50,40) and (10,10)
// it gives left 10, top 10, width 40, height 30, and right() is 49.
QRect fullScreenWidget::rectOf(const QPoint& p, const QPoint& q)
{
    return QRect(qMin(p.x(), q.x()), qMin(p.y(), q.y()), qAbs(q.x() - p.x()), qAbs(q.y() - p.y()));
}

// Writes the limited position back through current while moving. paintEvent passes m_currentPoint
// itself to keep that result; hit tests pass a copy so that asking changes nothing.
QRect fullScreenWidget::currentSelection(QPoint* current) const
{
    const QRect r = rectOf(m_startPoint, m_endPoint);
    switch (m_state) {
        case Moving:
        case Moved: {
            // The offset is cut, not the rectangle, so the size survives. With left at 30 and a
            // drag of -50, d.x becomes -30 and the selection stops at 0.
            QPoint d = *current - m_moveStartPoint;
            if (r.left() + d.x() < 0)
                d.setX(-r.left());
            if (r.top() + d.y() < 0)
                d.setY(-r.top());
            if (r.right() + d.x() > m_screenWidth)
                d.setX(m_screenWidth - r.right());
            if (r.bottom() + d.y() > m_screenHeight)
                d.setY(m_screenHeight - r.bottom());
            *current = m_moveStartPoint + d;
            return r.translated(d);
        }
        case Resizing:
        case Resized: {
            const QPoint c = *current;
            const int left = r.left(), top = r.top();
            // Uses left plus width instead of right(), because rectOf treats the larger coordinate
            // as lying outside. With right() each resize would lose a pixel.
            const int right = r.left() + r.width(), bottom = r.top() + r.height();
            // Corner handles span from the pointer to the opposite corner, side handles change one
            // coordinate. Dragging past the opposite edge flips the rectangle: handle 4 with left
            // 10 pulled to x = 5 gives left 5, width 5.
            switch (m_dragHandle) {
                case 1:
                    return rectOf(c, QPoint(right, bottom));
                case 2:
                    return rectOf(QPoint(left, c.y()), QPoint(right, bottom));
                case 3:
                    return rectOf(c, QPoint(left, bottom));
                case 4:
                    return rectOf(QPoint(left, top), QPoint(c.x(), bottom));
                case 5:
                    return rectOf(c, QPoint(left, top));
                case 6:
                    return rectOf(QPoint(left, top), QPoint(right, c.y()));
                case 7:
                    return rectOf(c, QPoint(right, top));
                case 8:
                    return rectOf(QPoint(c.x(), top), QPoint(right, bottom));
                default:
                    return r;
            }
        }
        default:
            return r;
    }
}

// Returns 1 to 8, or 0 for no handle. Tests the rectangles left by the last paint; where handles
// overlap on a small selection, the lowest number wins.
int fullScreenWidget::handleAt(const QPoint& pos) const
{
    if (m_state == NoSelection || m_state == Selecting)
        return 0;
    for (int i = 0; i < 8; ++i) {
        if (m_handles[i].contains(pos))
            return i + 1;
    }
    return 0;
}

void fullScreenWidget::placeHandles(const QRect& rect)
{
    const int left = rect.left(), top = rect.top();
    const int right = rect.right(), bottom = rect.bottom();
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    const QPoint anchors[8] = {
        {left, top},     {midX, top},    {right, top},   {right, midY},
        {right, bottom}, {midX, bottom}, {left, bottom}, {left, midY},
    };
    for (int i = 0; i < 8; ++i) {
        const QPoint& a = anchors[i];
        // Both corners are inclusive, so a handle is 6 pixels wide: an anchor at 100 covers 98 to
        // 103.
        m_handles[i] = QRect(QPoint(a.x() - 2, a.y() - 2), QPoint(a.x() + 3, a.y() + 3));
    }
}

void fullScreenWidget::updateCursor(const QPoint& pos)
{
    QPoint current = m_currentPoint;
    switch (m_state) {
        case NoSelection:
        case Selecting:
            setCursor(Qt::CrossCursor);
            break;
        case Selected:
        case Moved:
        case Resized: {
            if (currentSelection(&current).contains(pos)) {
                setCursor(Qt::OpenHandCursor);
            } else {
                const int handle = handleAt(pos);
                setCursor(handle ? kHandleCursors[handle - 1] : Qt::ArrowCursor);
            }
            break;
        }
        case Moving:
            setCursor(Qt::OpenHandCursor);
            break;
        case Resizing:
            setCursor(m_dragHandle ? kHandleCursors[m_dragHandle - 1] : Qt::ArrowCursor);
            break;
        default:
            setCursor(Qt::ArrowCursor);
            break;
    }
}

void fullScreenWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    if (m_state == NoSelection) {
        m_state = Selecting;
        m_startPoint = pos;
    }
    // Skipped for the press that has just begun a selection, as the state is then Selecting. Once
    // a selection exists, a press outside it and its handles does nothing; a new one can start
    // only after a reset.
    if (m_state != NoSelection && m_state != Selecting) {
        QPoint current = m_currentPoint;
        const int handle = handleAt(pos);
        if (handle) {
            m_state = Resizing;
            m_dragHandle = handle;
            m_moveStartPoint = pos;
            m_currentPoint = pos;
        } else if (currentSelection(&current).contains(pos)) {
            m_state = Moving;
            m_moveStartPoint = pos;
            // Until the first move the selection stays where it is.
            m_currentPoint = pos;
        }
    }
}

void fullScreenWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->pos();
    if (m_state == Selecting) {
        m_endPoint = pos;
        // repaint() paints at once, unlike update(), so the handles and the capture are current
        // before the next event uses them.
        repaint();
    } else if (m_state == Moving || m_state == Resizing) {
        m_currentPoint = pos;
        repaint();
    }
    updateCursor(pos);
    // Without tracking, moves arrive only while a button is held, and the cursor could not follow
    // the pointer over a finished selection.
    setMouseTracking(true);
}

void fullScreenWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    if (m_state == Selecting) {
        m_state = Selected;
        m_endPoint = pos;
        repaint();
    } else if (m_state == Moving) {
        m_state = Moved;
        m_currentPoint = pos;
        repaint();
    } else if (m_state == Resizing) {
        m_state = Resized;
        m_currentPoint = pos;
        repaint();
    }
}

// The first click of a double click inside the selection passes through Moving to Moved with no
// offset, so Moved has to be accepted too. The pixels are those cropped by the last paint.
void fullScreenWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_state == Selected || m_state == Moved || m_state == Resized)
        finish(m_captured.copy());
}

void fullScreenWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        event->ignore();
        return;
    }
    initSelectParam();
    finish(QPixmap());
}

void fullScreenWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint current = m_currentPoint;
    const bool inside = m_state != NoSelection && m_state != Selecting &&
                        currentSelection(&current).contains(event->pos());
    // The actions belong to the widget, not the menu, so clear() removes them without deleting
    // them.
    m_menu->clear();
    if (inside) {
        m_menu->addAction(m_saveAction);
    } else {
        m_menu->addAction(m_cancelAction);
        m_menu->addAction(m_quitAction);
    }
    m_menu->exec(event->globalPos());
}

void fullScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Lent to drawTipBox and drawSizeLabel, which may run only during this paint.
    m_painter = &painter;
    painter.setPen(QPen(Qt::blue, 2, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.drawPixmap(m_originX, m_originY, m_background);
    painter.fillRect(m_originX, m_originY, m_screenWidth, m_screenHeight, QColor(0, 0, 0, 100));

    if (m_state == NoSelection) {
        drawTipBox();
    } else if (m_state == Selecting || m_state == Selected || m_state == Moving ||
               m_state == Moved || m_state == Resizing || m_state == Resized) {
        const QRect rect = currentSelection(&m_currentPoint);
        m_selectedRect = rect;
        painter.drawRect(rect);
        m_captured = m_background.copy(rect);
        // QPixmap::copy takes the whole pixmap when given an empty rectangle. Without this check a
        // click with no drag would cover the dimmed screen with the full picture.
        if (rect.width() > 0 && rect.height() > 0)
            painter.drawPixmap(rect.topLeft(), m_captured);
        placeHandles(rect);
        for (const QRect& handle : m_handles)
            painter.fillRect(handle, QColor(0, 0, 255, 255));
        drawSizeLabel(rect);
    }

    painter.end();
    m_painter = nullptr;

    // The state stays Moved or Resized, so the offset and the handle must be cleared, or each
    // further paint would apply them again. Start (10,10) and end (50,40) moved by (5,5) become
    // (15,15) and (55,45), with a zero offset left.
    if (m_state == Moved || m_state == Resized) {
        // The result becomes the selection, so the next paint shows the same.
        m_startPoint = m_selectedRect.topLeft();
        m_endPoint = QPoint(m_selectedRect.left() + m_selectedRect.width(),
                            m_selectedRect.top() + m_selectedRect.height());
        m_moveStartPoint = m_currentPoint = QPoint(0, 0);
        m_dragHandle = 0;
    }
}

void fullScreenWidget::drawTipBox()
{
    const QRect box((m_screenWidth - m_tipSize.width()) / 2,
                    (m_screenHeight - m_tipSize.height()) / 2, m_tipSize.width(),
                    m_tipSize.height());
    m_painter->fillRect(box, QColor(100, 100, 100, 200));
    m_painter->setPen(Qt::white);
    m_painter->drawText(box, Qt::AlignCenter,
                        tr("温馨提示\n鼠标拖动进行截屏;截屏区域内右键保存;\n截屏区域外右键取消;"
                           "ESC退出;\n双击截屏区域发送截图"));
}

// Sits 20 pixels above the selection, or inside its top edge when there is no room: top 100 puts
// it at 80, top 15 leaves it at 15.
void fullScreenWidget::drawSizeLabel(const QRect& rect)
{
    const int top = rect.top() > 20 ? rect.top() - 20 : rect.top();
    const QRect box(QPoint(rect.left(), top), m_labelSize);
    m_painter->fillRect(box, QColor(0, 0, 0, 200));
    m_painter->setPen(Qt::white);
    m_painter->drawText(box, Qt::AlignLeft,
                        tr(" %1×%2 | 双击完成截图").arg(rect.width()).arg(rect.height()));
}
