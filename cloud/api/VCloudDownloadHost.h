#pragma once

#include <QString>

class VCloudFile;
class VCloudFolder;

// What the download preparation asks of the cloud facade. The facade
// registers itself when it is made; without one no target file can be made.
class VCloudDownloadHost
{
public:
    virtual ~VCloudDownloadHost() = default;

    static VCloudDownloadHost* instance();
    static void setInstance(VCloudDownloadHost* host);

    // Creates the empty target file of the file's size; reports its own errors.
    virtual bool createFileOnDisk(const QString& path, VCloudFile* file) = 0;
    // One file of the folder download rooted at root is complete.
    virtual void folderFileDone(VCloudFolder* root) = 0;
};
