/*
 * Runs a top-level QML window that keeps two sizes and positions: width, height, x and y describe
 * the content item, while the actual values describe the native window, which may be larger by a
 * margin. The limits of both are kept in step, and a size reported by the window system is told
 * apart from one set here by an origin mark. Showing waits until QML has set the properties, close
 * requests go to QML as a signal, and deletion ends the pages inside first. Mouse handlers offer
 * resizing at the edges.
 */
#include "VWindow.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QJSEngine>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

VWindow::VWindow(QWindow* parent) : QQuickWindow(parent)
{
    setObjectName(QStringLiteral("VWindow"));
    setColor(Qt::white);
    connect(this, &QWindow::visibleChanged, this, &VWindow::visibleChanged);
    connect(this, &QWindow::visibleChanged, this, [this](bool shown) { holdForScript(shown); });
    connect(this, &QWindow::widthChanged, this, &VWindow::onSysWidthChanged);
    connect(this, &QWindow::heightChanged, this, &VWindow::onSysHeightChanged);
    connect(this, &QWindow::xChanged, this, &VWindow::actualXChanged);
    connect(this, &QWindow::xChanged, this, &VWindow::xChanged);
    connect(this, &QWindow::yChanged, this, &VWindow::actualYChanged);
    connect(this, &QWindow::yChanged, this, &VWindow::yChanged);
    // x and y add the content item's offset, so a move of either the window or the content changes
    // them.
    connect(contentItem(), &QQuickItem::xChanged, this, &VWindow::xChanged);
    connect(contentItem(), &QQuickItem::yChanged, this, &VWindow::yChanged);
}

// The base classes' destructors still hide the window and move its content:
// by then this object is no VWindow any more and must not be signalled.
VWindow::~VWindow()
{
    disconnect(this, nullptr, this, nullptr);
    disconnect(contentItem(), nullptr, this, nullptr);
}

void VWindow::setVisible(bool visible)
{
    // While QML is still setting properties the wish is only noted; shown now, the window could
    // appear with unfinished size and flags.
    if (!m_complete) {
        m_visibleWhenComplete = visible;
        return;
    }
    QQuickWindow::setVisible(visible);
}

void VWindow::classBegin()
{
    m_complete = false;
}

void VWindow::componentComplete()
{
    m_complete = true;
    if (m_visibleWhenComplete)
        QQuickWindow::setVisible(true);
}

// Finds the resize band under a point, both in the same coordinates. Edge bands reach 4 pixels to
// each side of the edge, corner bands 4 outside and 6 inside. With left 100, top 100, width 200
// and height 100, point (105, 195) lies in 96..105 and 194..203 and gives HitBottomLeft, while
// (105, 150) is past the left band 96..103 and gives HitNone.
VWindow::HitArea VWindow::hitTest(const QRect& rect, const QPoint& p)
{
    // Right and bottom are exclusive, as the window system gives them.
    const int l = rect.left(), t = rect.top();
    const int r = rect.left() + rect.width(), b = rect.top() + rect.height();
    const int x = p.x(), y = p.y();
    const bool nearLeft = l - 4 <= x && x < l + 6;
    const bool nearRight = r - 6 <= x && x < r + 4;
    const bool nearTop = t - 4 <= y && y < t + 6;
    const bool nearBottom = b - 6 <= y && y < b + 4;
    // Corners go first, or the edge bands that overlap them would win.
    if (nearLeft && nearBottom)
        return HitBottomLeft;
    if (nearRight && nearBottom)
        return HitBottomRight;
    if (nearLeft && nearTop)
        return HitTopLeft;
    if (nearRight && nearTop)
        return HitTopRight;
    if (l - 4 <= x && x < l + 4)
        return HitLeft;
    if (r - 4 <= x && x < r + 4)
        return HitRight;
    if (b - 4 <= y && y < b + 4)
        return HitBottom;
    if (t - 4 <= y && y < t + 4)
        return HitTop;
    return HitNone;
}

Qt::Edges VWindow::edgesOf(HitArea area)
{
    switch (area) {
        case HitLeft:
            return Qt::LeftEdge;
        case HitRight:
            return Qt::RightEdge;
        case HitTop:
            return Qt::TopEdge;
        case HitBottom:
            return Qt::BottomEdge;
        case HitTopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case HitTopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case HitBottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case HitBottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        case HitNone:
            break;
    }
    return Qt::Edges();
}

int VWindow::borderRight() const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return screens.isEmpty() ? 0 : screens.first()->geometry().width();
}

// Position of the content on the screen: a window at 100 with its content at 8 gives 108, and
// setX(108) puts the window back at 100.
int VWindow::x() const
{
    return QQuickWindow::x() + int(contentItem()->x());
}

int VWindow::y() const
{
    return QQuickWindow::y() + int(contentItem()->y());
}

QPoint VWindow::cursorPos() const
{
    return QCursor::pos();
}

// Usable area of the screen that holds the pointer, not the one that holds the window; the primary
// screen serves if the pointer is on none, and the result is an empty rectangle if there is no
// screen.
QRect VWindow::screenRect() const
{
    QScreen* s = QGuiApplication::screenAt(QCursor::pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void VWindow::setWindowIcon(const QUrl& icon)
{
    if (icon == m_windowIcon)
        return;
    QString path = icon.toString();
    // "qrc:/a.png" becomes ":/a.png", the form in which QIcon finds resources. A scheme other than
    // qrc and file leaves the present icon and sends no signal.
    if (path.startsWith(QLatin1String("qrc"), Qt::CaseInsensitive))
        path = path.mid(3);
    else if (path.startsWith(QLatin1String("file"), Qt::CaseInsensitive))
        path = icon.toLocalFile();
    else
        return;
    QQuickWindow::setIcon(QIcon(path));
    m_windowIcon = icon;
    emit windowIconChanged();
}

void VWindow::setWindowTitle(const QString& title)
{
    if (title == m_windowTitle)
        return;
    setTitle(title);
    m_windowTitle = title;
    emit windowTitleChanged();
}

// Docking at an edge keeps the window on top and notes whether it was so before; BerthPrepare
// restores that. With topHint false, BerthLeft saves false and sets true, then BerthPrepare sets
// false again.
void VWindow::setWindowStatus(WindowStatus new_status)
{
    if (new_status == m_windowStatus)
        return;
    switch (new_status) {
        case BerthPrepare:
            if (m_windowStatus != StopCenter)
                setTopHint(m_savedTopHint);
            break;
        case BerthLeft:
        case BerthRight:
        case BerthTop:
            m_savedTopHint = m_topHint;
            if (!m_topHint) {
                m_topHint = true;
                setWindowFlagBits(Qt::WindowStaysOnTopHint, true);
                emit topHintChanged(true);
            }
            break;
        case StopCenter:
            break;
    }
    // Stored after the switch, which still needs the old status.
    m_windowStatus = new_status;
    emit windowStatusChanged();
}

void VWindow::setWindowFlagBits(Qt::WindowFlags bits, bool on)
{
    Qt::WindowFlags f = flags();
    if (on)
        f |= bits;
    else
        f &= ~bits;
    if (f != flags())
        setFlags(f);
}

void VWindow::setNoBorder(bool isNoBroder)
{
    if (isNoBroder == m_noBorder)
        return;
    m_noBorder = isNoBroder;
    if (isNoBroder)
        setWindowFlagBits(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint, true);
    else
        setWindowFlagBits(Qt::FramelessWindowHint, false);
    emit noBorderChanged();
}

void VWindow::setTopHint(bool arg)
{
    if (arg == m_topHint)
        return;
    m_topHint = arg;
    // Clearing the flag also takes the window out of the top-most band.
    setWindowFlagBits(Qt::WindowStaysOnTopHint, arg);
    emit topHintChanged(arg);
}

void VWindow::setNoNotifyIcon(bool arg)
{
    if (arg == m_noNotifyIcon)
        return;
    m_noNotifyIcon = arg;
    setWindowFlagBits(Qt::WindowFlags(0xb), !arg);
    emit noNotifyIconChanged(arg);
}

void VWindow::setFixedSize(bool arg)
{
    if (arg == m_fixedSize)
        return;
    m_fixedSize = arg;
    emit fixedSizeChanged();
}

// Sets the content width only; the native window is left alone. A value outside the minimum and
// maximum is refused, not clamped, and sends no signal.
void VWindow::setWidth(int arg)
{
    if (arg <= 0) {
        qDebug() << "VWindow::setWidth"
                 << "width is invalid" << arg;
        return;
    }
    if (arg == m_width || arg > m_maximumWidth || arg < m_minimumWidth)
        return;
    m_width = arg;
    contentItem()->setWidth(arg);
    emit widthChanged(arg);
}

void VWindow::setHeight(int arg)
{
    if (arg <= 0) {
        qDebug() << "VWindow::setHeight"
                 << "height is invalid" << arg;
        return;
    }
    if (arg == m_height || arg > m_maximumHeight || arg < m_minimumHeight)
        return;
    m_height = arg;
    contentItem()->setHeight(arg);
    emit heightChanged(arg);
}

// Resizes the native window and moves its limits along. The margin is the actual width less the
// content width: with content 400, minimum 200 and maximum 800, an actual width of 420 gives
// native limits of 220 and 820. A limit of zero or less is not applied.
void VWindow::setActualWidth(int arg)
{
    if (arg <= 0) {
        qDebug() << "VWindow::setActualWidth"
                 << "width is invalid" << arg;
        return;
    }
    if (QQuickWindow::width() == arg)
        return;
    // Set before the resize, because widthChanged can arrive during the call and onSysWidthChanged
    // must know the change as our own.
    m_widthChangeOrigin = 2;
    QQuickWindow::setWidth(arg);
    if (m_minimumWidth > 0) {
        const int m = int(arg + m_minimumWidth - m_width);
        if (QQuickWindow::minimumWidth() != m)
            QQuickWindow::setMinimumWidth(m);
        if (int(m_width) < m)
            setWidth(m);
    }
    if (m_maximumWidth > 0) {
        const int M = int(arg + m_maximumWidth - m_width);
        if (QQuickWindow::maximumWidth() != M)
            QQuickWindow::setMaximumWidth(M);
        if (int(m_width) > M)
            setWidth(M);
    }
}

void VWindow::setActualHeight(int arg)
{
    if (arg <= 0) {
        qDebug() << "VWindow::setActualHeight"
                 << "height is invalid" << arg;
        return;
    }
    if (QQuickWindow::height() == arg)
        return;
    // Height has a mark of its own, so that a height report cannot use up the one for the width.
    m_heightChangeOrigin = 2;
    QQuickWindow::setHeight(arg);
    if (m_minimumHeight > 0) {
        const int m = int(arg + m_minimumHeight - m_height);
        if (QQuickWindow::minimumHeight() != m)
            QQuickWindow::setMinimumHeight(m);
        if (int(m_height) < m)
            setHeight(m);
    }
    if (m_maximumHeight > 0) {
        const int M = int(arg + m_maximumHeight - m_height);
        if (QQuickWindow::maximumHeight() != M)
            QQuickWindow::setMaximumHeight(M);
        if (int(m_height) > M)
            setHeight(M);
    }
}

// Changes the native width alone, leaving limits and content as they are; the origin mark is still
// set, so onSysWidthChanged does not report the change.
void VWindow::setActualWidthNoSign(int arg)
{
    if (QQuickWindow::width() == arg)
        return;
    m_widthChangeOrigin = 2;
    QQuickWindow::setWidth(arg);
}

void VWindow::setActualHeightNoSign(int arg)
{
    if (QQuickWindow::height() == arg)
        return;
    m_heightChangeOrigin = 2;
    QQuickWindow::setHeight(arg);
}

void VWindow::onSysWidthChanged(int arg)
{
    if (arg == 160)  // what the system reports for a minimised window
        return;
    // Our own resize: the mark is used up once, so the next report counts as the system's.
    if (m_widthChangeOrigin == 2) {
        m_widthChangeOrigin = 0;
        return;
    }
    m_widthChangeOrigin = 1;
    // A resizable window that has been shown passes the size on. Otherwise a size below the
    // content is dropped: with content 400, 380 is ignored and 420 is reported.
    if ((!m_fixedSize && m_windowShowed == 1) || m_width <= arg)
        emit actualWidthChanged(arg);
}

void VWindow::onSysHeightChanged(int arg)
{
    if (arg == 160)
        return;
    if (m_heightChangeOrigin == 2) {
        m_heightChangeOrigin = 0;
        return;
    }
    m_heightChangeOrigin = 1;
    if ((!m_fixedSize && m_windowShowed == 1) || m_height <= arg)
        emit actualHeightChanged(arg);
}

void VWindow::setX(int arg)
{
    QQuickWindow::setX(arg - int(contentItem()->x()));
}

void VWindow::setY(int arg)
{
    QQuickWindow::setY(arg - int(contentItem()->y()));
}

void VWindow::setActualX(int arg)
{
    QQuickWindow::setX(arg);
}

void VWindow::setActualY(int arg)
{
    QQuickWindow::setY(arg);
}

// Keeps the native minimum above the content minimum by the present margin: native 420 and content
// 400 leave 20, so a minimum of 200 becomes 220.
void VWindow::setMinimumWidth(int arg)
{
    if (arg == m_minimumWidth)
        return;
    m_minimumWidth = arg;
    // A native window still smaller than the content counts as having no margin.
    const int extra = qMax(0, QQuickWindow::width() - int(m_width));
    QQuickWindow::setMinimumWidth(arg + extra);
    if (m_width < arg)
        setWidth(arg);
    emit minimumWidthChanged(arg);
}

void VWindow::setMinimumHeight(int arg)
{
    if (arg == m_minimumHeight)
        return;
    m_minimumHeight = arg;
    const int extra = qMax(0, QQuickWindow::height() - int(m_height));
    QQuickWindow::setMinimumHeight(arg + extra);
    if (m_height < arg)
        setHeight(arg);
    emit minimumHeightChanged(arg);
}

// Mirror of setMinimumWidth: a margin of 20 and a maximum of 800 give a native maximum of 820, and
// wider content shrinks to 800.
void VWindow::setMaximumWidth(int arg)
{
    if (arg == m_maximumWidth)
        return;
    m_maximumWidth = arg;
    const int extra = qMax(0, QQuickWindow::width() - int(m_width));
    QQuickWindow::setMaximumWidth(arg + extra);
    if (m_width > arg)
        setWidth(arg);
    emit maximumWidthChanged(arg);
}

void VWindow::setMaximumHeight(int arg)
{
    if (arg == m_maximumHeight)
        return;
    m_maximumHeight = arg;
    const int extra = qMax(0, QQuickWindow::height() - int(m_height));
    QQuickWindow::setMaximumHeight(arg + extra);
    if (m_height > arg)
        setHeight(arg);
    emit maximumHeightChanged(arg);
}

void VWindow::setCursorPos(const QPoint& cursorPos)
{
    QCursor::setPos(cursorPos);
}

void VWindow::close()
{
    emit closeing();
    // event() lets a Close through only while this is set; otherwise our own close would come back
    // as wmclose.
    m_closeRequested = true;
    QQuickWindow::close();
    m_closeRequested = false;
}

// Held from here until the deferred delete. Left to the collector once QML
// drops it, a window is taken for gone before it is deleted: its context is
// let go without being ended, and its bindings run on while its items are
// taken apart.
void VWindow::deleteWindow()
{
    // Set first, so that a hide before the deferred delete cannot make holdForScript let go.
    m_deleting = true;
    holdForScript(true);
    deleteLater();
}

// A window on the screen or about to go is held, even when no script
// refers to it any more (a message box waiting for its answer).
void VWindow::holdForScript(bool hold)
{
    // Once deletion is under way a release is ignored, and the reference stays.
    if (!hold && !m_deleting) {
        m_held = QJSValue();
        return;
    }
    QJSEngine* engine = qjsEngine(this);
    if (hold && m_held.isUndefined() && engine)
        m_held = engine->newQObject(this);
}

void VWindow::setWindowShowed()
{
    m_windowShowed = 1;
}

void VWindow::setTransparent(double transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    setOpacity(transparent);
    emit transparentChanged(transparent);
}

void VWindow::focusInEvent(QFocusEvent* event)
{
    QQuickWindow::focusInEvent(event);
    if (!m_windowActive) {
        m_windowActive = true;
        emit windowActiveChanged(true);
    }
}

void VWindow::focusOutEvent(QFocusEvent* event)
{
    QQuickWindow::focusOutEvent(event);
    if (m_windowActive) {
        m_windowActive = false;
        emit windowActiveChanged(false);
    }
}

namespace {
// Walks up from context to the root; outer itself counts as within, and a null context as outside.
bool withinContext(QQmlContext* context, const QQmlContext* outer)
{
    for (; context; context = context->parentContext()) {
        if (context == outer)
            return true;
    }
    return false;
}

// The pages made at run time in items under object (createObject(item))
// whose context lies outside outer, the pages inside each page before it.
// What a loader made and holds is left to it.
void collectInnerPages(QObject* object, const QQmlContext* outer, QList<QPointer<QObject>>* pages)
{
    for (QObject* child : object->children()) {
        QQmlContext* context = qmlContext(child);
        // A page is the root item of its own component, held by an item that is no loader, with a
        // context that does not descend from outer.
        const bool page = context && context->contextObject() == child &&
                          qobject_cast<QQuickItem*>(child) && qobject_cast<QQuickItem*>(object) &&
                          !object->inherits("QQuickLoader") && !withinContext(context, outer);
        // Recursing before appending puts inner pages first: a page A holding B gives B, A. Inside
        // a page its own context is the one to compare with.
        collectInnerPages(child, page ? context : outer, pages);
        if (page)
            pages->append(child);
    }
}

// A page made with createObject(item) lives in a context of its own, outside
// that of the window or page holding the item. Deleted as a child of its
// holder it is only marked as going: its context stays alive, and its
// bindings run on while its items are taken apart ("Cannot read property
// 'left' of undefined"). So each is deleted on its own first, innermost
// first, and its context ends before its items do.
void deleteInnerPages(QObject* holder)
{
    const QQmlContext* own = qmlContext(holder);
    if (!own)
        return;
    // Deleting one page may take others in the list with it; their QPointer is then null, and
    // deleting null does nothing.
    QList<QPointer<QObject>> pages;
    collectInnerPages(holder, own, &pages);
    for (const QPointer<QObject>& page : qAsConst(pages))
        delete page.data();
}
}  // namespace

void VWindow::deletePage(QObject* page)
{
    if (!page)
        return;
    // The filter catches the page's DeferredDelete event, so the inner pages go just before the
    // page does and not already during this call.
    page->installEventFilter(this);
    page->deleteLater();
}

bool VWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DeferredDelete)
        deleteInnerPages(watched);
    return QQuickWindow::eventFilter(watched, event);
}

bool VWindow::event(QEvent* event)
{
    // The window does not filter its own events, so the pages inside it are handled here.
    if (event->type() == QEvent::DeferredDelete)
        deleteInnerPages(this);

    // A close asked for by the window system goes to QML, which decides.
    if (event->type() == QEvent::Close && !m_closeRequested) {
        // Ignoring the event keeps the window open until close() is called.
        event->ignore();
        emit wmclose();
        return true;
    }
    return QQuickWindow::event(event);
}

// Both the geometry and the position are in screen coordinates. A window of fixed size, or one
// minimised, maximised or full screen, has no bands.
VWindow::HitArea VWindow::edgeAt(const QPoint& screenPos) const
{
    if (m_fixedSize ||
        (windowStates() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return HitNone;
    return hitTest(geometry(), screenPos);
}

void VWindow::mousePressEvent(QMouseEvent* event)
{
    // The resize bands inside the window start a resize by the window system.
    if (event->button() == Qt::LeftButton) {
        const HitArea area = edgeAt(event->screenPos().toPoint());
        // startSystemResize returns false where the platform cannot do it; the press is then
        // handled as usual.
        if (area != HitNone && startSystemResize(edgesOf(area))) {
            event->accept();
            return;
        }
    }
    QQuickWindow::mousePressEvent(event);
}

void VWindow::mouseMoveEvent(QMouseEvent* event)
{
    QQuickWindow::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    // Resize cursors over the bands, as the window system shows them on a frame.
    const HitArea area = edgeAt(event->screenPos().toPoint());
    if (area != HitNone) {
        const Qt::Edges e = edgesOf(area);
        Qt::CursorShape shape = Qt::SizeAllCursor;
        if (e == Qt::LeftEdge || e == Qt::RightEdge)
            shape = Qt::SizeHorCursor;
        else if (e == Qt::TopEdge || e == Qt::BottomEdge)
            shape = Qt::SizeVerCursor;
        else if (e == (Qt::TopEdge | Qt::LeftEdge) || e == (Qt::BottomEdge | Qt::RightEdge))
            shape = Qt::SizeFDiagCursor;
        else
            shape = Qt::SizeBDiagCursor;
        setCursor(shape);
        m_edgeCursor = true;
    } else if (m_edgeCursor) {
        // Reached only if a band set the cursor, so one set elsewhere is not cleared by plain
        // moves inside the window.
        unsetCursor();
        m_edgeCursor = false;
    }
}
