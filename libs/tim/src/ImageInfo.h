#pragma once
// Format and pixel size of an image file, read from its header.

#include <cstdint>
#include <string>

namespace tim {

struct ImageInfo
{
    int format = 255;  // kTIMImage*
    uint32_t width = 0;
    uint32_t height = 0;
};

ImageInfo imageInfo(const std::string& bytes);

}  // namespace tim
