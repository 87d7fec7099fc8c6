/*
 * Wraps a QLibrary that lives from constructor to destructor, so the methods use the pointer
 * unchecked. Deleting a QLibrary does not unload the library.
 */
#include "VLibraryHolder.h"

#include <QLibrary>

VLibraryHolder::VLibraryHolder() : m_library(new QLibrary) {}

VLibraryHolder::~VLibraryHolder()
{
    delete m_library;
}

bool VLibraryHolder::load(const QString& fileName)
{
    m_library->setFileName(fileName);
    return m_library->load();
}

bool VLibraryHolder::isLoaded() const
{
    return m_library->isLoaded();
}

QString VLibraryHolder::fileName() const
{
    return m_library->fileName();
}

QString VLibraryHolder::errorString() const
{
    return m_library->errorString();
}

void* VLibraryHolder::resolve(const char* symbol) const
{
    // QLibrary::resolve would try to load the library itself; this check leaves loading to load().
    if (!m_library->isLoaded())
        return nullptr;
    return reinterpret_cast<void*>(m_library->resolve(symbol));
}
