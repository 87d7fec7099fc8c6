#include "TimCopy.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>

bool TimCopy::load(const QString& folder, const QString& tag)
{
    const QString source = QStringLiteral(TOLVANE_BINARY_DIR "/bin/libtim.so");
    const QString target = QDir(folder).filePath(QStringLiteral("libtim_%1.so").arg(tag));
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        error = QStringLiteral("cannot copy ") + source;
        return false;
    }
    m_handle = dlopen(QFile::encodeName(target).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        error = QString::fromLocal8Bit(dlerror());
        return false;
    }
#define TIM_COPY_RESOLVE(fn)                                      \
    fn = reinterpret_cast<decltype(fn)>(dlsym(m_handle, #fn));    \
    if (!fn) {                                                    \
        error = QStringLiteral("missing ") + QStringLiteral(#fn); \
        return false;                                             \
    }
    TIM_COPY_FUNCTIONS(TIM_COPY_RESOLVE)
#undef TIM_COPY_RESOLVE
    return true;
}

void TimCopy::unload()
{
    // Left loaded: its threads are gone after TIMUninit, but callbacks it
    // handed out may still be on the stack of the caller.
    m_handle = nullptr;
}
