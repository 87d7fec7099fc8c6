/*
 * Gives a message box without a title bar a style sheet from a URL and lets the left mouse button
 * drag it. A press records the start point, moves shift the box, and the release ends the drag.
 */
#include "VMessageBox.h"

#include <QDebug>
#include <QFile>
#include <QMouseEvent>

VMessageBox::VMessageBox(QWidget* parent) : QMessageBox(parent)
{
    setFixedSize(300, 200);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void VMessageBox::setStyleSource(const QUrl& arg)
{
    if (arg == m_styleSource)
        return;
    m_styleSource = arg;
    // A local file or a compiled-in resource; nothing else is read.
    const QString path =
        arg.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + arg.path() : arg.toLocalFile();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(file.readAll()));
    else
        qDebug() << "VMessageBox::setStyleSource" << path << file.errorString();
    file.close();
    emit styleSourceChanged(arg);
}

void VMessageBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QMessageBox::mousePressEvent(event);
        return;
    }
    m_dragStart = event->pos();
    m_dragging = true;
    event->accept();
}

void VMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QMessageBox::mouseMoveEvent(event);
        return;
    }
    // Event positions are relative to the box. With the box at (100, 100), pressed at (20, 10) and
    // now at (25, 10), it moves to (105, 100), which brings the pointer back to (20, 10) inside
    // it.
    move(pos() + event->pos() - m_dragStart);
    event->accept();
}

void VMessageBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QMessageBox::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    event->accept();
}
