// The floor: a bare Qt Quick window of the sign-in window's size with one image
// and one text field, ending at its first frame.
#include <QApplication>
#include <QQmlApplicationEngine>

#include "FirstFrameProbe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    FirstFrameProbe probe(QString{});
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/floor/floor.qml")));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
