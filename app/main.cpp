#include <QApplication>

#include "VStartup.h"

int main(int argc, char* argv[])
{
    VStartup::beforeApplication();
    QApplication app(argc, argv);
    VStartup::setupApplication(app);
    if (const int error = VStartup::start(app))
        return error;
    const int result = app.exec();
    VStartup::finish();
    return result;
}
