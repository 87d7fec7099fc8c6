// The few members of the QML surface that hold no logic of their own: state
// read by QML and result slots that change nothing.
#include "VTolVaneService.h"

#include <QFileInfo>

void VTolVaneService::emitCloseImage()
{
    emit closeImage();
}

bool VTolVaneService::hasSameFileNameInDir(QString filepath)
{
    return !filepath.isEmpty() && QFileInfo::exists(filepath);
}
