// The program, started as main starts it, ending at the sign-in window's first frame.
#include <QApplication>

#include "FirstFrameProbe.h"
#include "VStartup.h"

int main(int argc, char* argv[])
{
    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    FirstFrameProbe probe(QStringLiteral("FrmLogin"));
    if (const int error = VStartup::start(app))
        return error;
    return app.exec();
}
