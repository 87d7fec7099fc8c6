#pragma once

#include <QString>

class QLibrary;

// Owns one QLibrary; the library itself stays loaded for the process's life.
class VLibraryHolder
{
public:
    VLibraryHolder();
    virtual ~VLibraryHolder();
    VLibraryHolder(const VLibraryHolder&) = delete;
    VLibraryHolder& operator=(const VLibraryHolder&) = delete;

    bool load(const QString& fileName);
    bool isLoaded() const;
    QString fileName() const;
    QString errorString() const;
    // Resolved on every call; null when not loaded or missing.
    void* resolve(const char* symbol) const;

protected:
    QLibrary* m_library;
};
