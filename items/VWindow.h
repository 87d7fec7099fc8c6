#pragma once

#include <QJSValue>
#include <QPoint>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QRect>
#include <QUrl>

// Top-level window of the QML front end: logical size apart from the native
// size, frameless mode with its own resize bands, docking and close interception.
class VWindow : public QQuickWindow, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
public:
    enum WindowStatus
    {
        StopCenter = 0,
        BerthPrepare = 1,
        BerthLeft = 2,
        BerthRight = 3,
        BerthTop = 4
    };
    Q_ENUM(WindowStatus)

    // Resize areas answered by hitTest (the values of the Windows hit-test codes).
    enum HitArea
    {
        HitNone = 0,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17
    };

    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QUrl windowIcon READ windowIcon WRITE setWindowIcon NOTIFY windowIconChanged)
    Q_PROPERTY(QString windowTitle READ windowTitle WRITE setWindowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(WindowStatus windowStatus READ windowStatus WRITE setWindowStatus NOTIFY
                   windowStatusChanged)
    Q_PROPERTY(bool dwmEnabled READ dwmEnabled CONSTANT)
    Q_PROPERTY(bool noBorder READ noBorder WRITE setNoBorder NOTIFY noBorderChanged)
    Q_PROPERTY(bool fixedSize READ fixedSize WRITE setFixedSize NOTIFY fixedSizeChanged)
    Q_PROPERTY(int borderLeft READ borderLeft CONSTANT)
    Q_PROPERTY(int borderRight READ borderRight CONSTANT)
    Q_PROPERTY(int borderTop READ borderTop CONSTANT)
    Q_PROPERTY(bool topHint READ topHint WRITE setTopHint NOTIFY topHintChanged)
    Q_PROPERTY(bool noNotifyIcon READ noNotifyIcon WRITE setNoNotifyIcon NOTIFY noNotifyIconChanged)
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(int actualWidth READ actualWidth WRITE setActualWidth NOTIFY actualWidthChanged)
    Q_PROPERTY(int actualHeight READ actualHeight WRITE setActualHeight NOTIFY actualHeightChanged)
    Q_PROPERTY(int x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(int y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(int actualX READ actualX WRITE setActualX NOTIFY actualXChanged)
    Q_PROPERTY(int actualY READ actualY WRITE setActualY NOTIFY actualYChanged)
    Q_PROPERTY(bool windowActive READ windowActive NOTIFY windowActiveChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth WRITE setMinimumWidth NOTIFY minimumWidthChanged)
    Q_PROPERTY(
        int minimumHeight READ minimumHeight WRITE setMinimumHeight NOTIFY minimumHeightChanged)
    Q_PROPERTY(int maximumWidth READ maximumWidth WRITE setMaximumWidth NOTIFY maximumWidthChanged)
    Q_PROPERTY(
        int maximumHeight READ maximumHeight WRITE setMaximumHeight NOTIFY maximumHeightChanged)
    Q_PROPERTY(QPoint cursorPos READ cursorPos WRITE setCursorPos)
    Q_PROPERTY(QRect screenRect READ screenRect NOTIFY screenRectChanged)
    Q_PROPERTY(double transparent READ transparent WRITE setTransparent NOTIFY transparentChanged)

    explicit VWindow(QWindow* parent = nullptr);
    ~VWindow() override;

    // Made from QML, the window is shown only once every property is set: a native
    // window made earlier gets the visual of an opaque window, and when a later flag
    // change has it made again at a show, the new one (transparent) no longer
    // matches the backing store's image, which then never reaches the screen.
    void setVisible(bool visible);
    void classBegin() override;
    void componentComplete() override;

    // The resize area of point p (screen coordinates) for the native rectangle
    // rect: 8 px bands centred on the edges, corners reaching 2 px further in.
    static HitArea hitTest(const QRect& rect, const QPoint& p);
    static Qt::Edges edgesOf(HitArea area);

    QUrl windowIcon() const { return m_windowIcon; }
    QString windowTitle() const { return m_windowTitle; }
    WindowStatus windowStatus() const { return m_windowStatus; }
    bool dwmEnabled() const { return false; }
    bool noBorder() const { return m_noBorder; }
    bool fixedSize() const { return m_fixedSize; }
    int borderLeft() const { return 0; }
    int borderRight() const;
    int borderTop() const { return 0; }
    bool topHint() const { return m_topHint; }
    bool noNotifyIcon() const { return m_noNotifyIcon; }
    int width() const { return int(m_width); }
    int height() const { return int(m_height); }
    int actualWidth() const { return geometry().width(); }
    int actualHeight() const { return geometry().height(); }
    int x() const;
    int y() const;
    int actualX() const { return QQuickWindow::x(); }
    int actualY() const { return QQuickWindow::y(); }
    bool windowActive() const { return m_windowActive; }
    int minimumWidth() const { return m_minimumWidth; }
    int minimumHeight() const { return m_minimumHeight; }
    int maximumWidth() const { return m_maximumWidth; }
    int maximumHeight() const { return m_maximumHeight; }
    QPoint cursorPos() const;
    QRect screenRect() const;
    double transparent() const { return m_transparent; }

public slots:
    void setWindowIcon(const QUrl& icon);
    void setWindowTitle(const QString& title);
    void setWindowStatus(WindowStatus new_status);
    void setNoBorder(bool isNoBroder);
    void setTopHint(bool arg);
    void setNoNotifyIcon(bool arg);
    void setFixedSize(bool arg);
    void setWidth(int arg);
    void setHeight(int arg);
    void setActualWidth(int arg);
    void setActualHeight(int arg);
    void setX(int arg);
    void setY(int arg);
    void setActualX(int arg);
    void setActualY(int arg);
    void setMinimumWidth(int arg);
    void setMinimumHeight(int arg);
    void setMaximumWidth(int arg);
    void setMaximumHeight(int arg);
    void setCursorPos(const QPoint& cursorPos);
    void close();
    void deleteWindow();
    // Deletes a page of this window from the event loop, the pages made in
    // its items first: a page's own destroy() would leave those to run their
    // bindings while they are taken apart.
    void deletePage(QObject* page);
    void setActualWidthNoSign(int arg);
    void setActualHeightNoSign(int arg);
    void setWindowShowed();
    void setTransparent(double transparent);

signals:
    // QWindow's own, repeated so that the property above can name it.
    void visibleChanged(bool arg);
    void windowIconChanged();
    void windowTitleChanged();
    void noBorderChanged();
    void fixedSizeChanged();
    void windowStatusChanged();
    void topHintChanged(bool arg);
    void noNotifyIconChanged(bool arg);
    void widthChanged(int arg);
    void heightChanged(int arg);
    void actualWidthChanged(int arg);
    void actualHeightChanged(int arg);
    void windowActiveChanged(bool arg);
    void xChanged();
    void yChanged();
    void actualXChanged(int arg);
    void actualYChanged(int arg);
    void minimumWidthChanged(int arg);
    void minimumHeightChanged(int arg);
    void maximumWidthChanged(int arg);
    void maximumHeightChanged(int arg);
    void screenRectChanged(QRect screenRect);
    void closeing();
    void wmclose();
    void transparentChanged(double transparent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdForScript(bool hold);

private slots:
    void onSysWidthChanged(int arg);
    void onSysHeightChanged(int arg);

private:
    void setWindowFlagBits(Qt::WindowFlags bits, bool on);
    HitArea edgeAt(const QPoint& screenPos) const;

    QUrl m_windowIcon;
    QString m_windowTitle;
    WindowStatus m_windowStatus = StopCenter;
    bool m_noBorder = false;
    bool m_fixedSize = false;
    bool m_topHint = false;
    bool m_savedTopHint = false;
    bool m_noNotifyIcon = false;
    double m_width = 0;
    double m_height = 0;
    bool m_windowActive = false;
    int m_minimumWidth = 0;
    int m_minimumHeight = 0;
    int m_maximumWidth = 9999999;
    int m_maximumHeight = 9999999;
    int m_widthChangeOrigin = 0;
    int m_heightChangeOrigin = 0;
    int m_windowShowed = 0;
    double m_transparent = 1.0;
    bool m_closeRequested = false;
    // The window's own script value while it is shown or its deletion pending.
    QJSValue m_held;
    bool m_deleting = false;
    bool m_complete = true;
    bool m_visibleWhenComplete = false;
    bool m_edgeCursor = false;
};
