// The floor: a bare Qt Quick window of the sign-in window's size with one image
// and one text input (as the sign-in panel draws it), ending at its first frame. --share-contexts shares its
// OpenGL context as the program must when Qt Quick draws through OpenGL.
#include <QApplication>
#include <QQmlApplicationEngine>

#include "FirstFrameProbe.h"

int main(int argc, char* argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--share-contexts") == 0)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    FirstFrameProbe probe(QString{});
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/floor/floor.qml")));
    return engine.rootObjects().isEmpty() ? 1 : app.exec();
}
