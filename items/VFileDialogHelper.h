#pragma once

#include <qpa/qplatformdialoghelper.h>

// The platform theme's file dialog, or Qt's own one where the platform has none.
QPlatformFileDialogHelper* vCreateFileDialogHelper();
