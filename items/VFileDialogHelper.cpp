#include "VFileDialogHelper.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include "VWidgetFileDialogHelper.h"

QPlatformFileDialogHelper* vCreateFileDialogHelper()
{
    if (QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme()) {
        if (theme->usePlatformNativeDialog(QPlatformTheme::FileDialog)) {
            if (auto* helper = static_cast<QPlatformFileDialogHelper*>(
                    theme->createPlatformDialogHelper(QPlatformTheme::FileDialog)))
                return helper;
        }
    }
    return new VWidgetFileDialogHelper;
}
