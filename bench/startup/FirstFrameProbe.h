#pragma once

#include <QObject>
#include <QString>

class QQuickWindow;

// Watches the application for the first frame of a Qt Quick window whose
// class name starts with prefix (empty: any), then prints
// "frame <CLOCK_MONOTONIC ns> <resident kB>" on stdout and ends the process.
class FirstFrameProbe : public QObject
{
    Q_OBJECT
public:
    explicit FirstFrameProbe(const QString& classPrefix, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);

    QString m_prefix;
    bool m_watching = false;
};
