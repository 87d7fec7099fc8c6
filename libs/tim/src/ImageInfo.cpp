/*
 * Recognises PNG, GIF, BMP and JPEG by their leading bytes and reads the pixel size through small
 * byte-order readers. Those readers check no bounds, so each branch tests the length first.
 * Unrecognised input keeps the defaults.
 */
#include "ImageInfo.h"

namespace tim {

namespace {

uint32_t be16(const std::string& b, size_t i)
{
    return (uint32_t(uint8_t(b[i])) << 8) | uint8_t(b[i + 1]);
}
uint32_t be32(const std::string& b, size_t i)
{
    return (be16(b, i) << 16) | be16(b, i + 2);
}
uint32_t le16(const std::string& b, size_t i)
{
    return uint32_t(uint8_t(b[i])) | (uint32_t(uint8_t(b[i + 1])) << 8);
}
uint32_t le32(const std::string& b, size_t i)
{
    return le16(b, i) | (le16(b, i + 2) << 16);
}

}  // namespace

ImageInfo imageInfo(const std::string& b)
{
    ImageInfo info;
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        info.format = 3;
        info.width = be32(b, 16);
        info.height = be32(b, 20);
    } else if (b.size() >= 10 &&
               (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        info.format = 2;
        info.width = le16(b, 6);
        info.height = le16(b, 8);
    } else if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        info.format = 4;
        info.width = le32(b, 18);
        // The height is signed, negative when rows run top to bottom: bytes 9C FF FF FF read as
        // -100 and give 100.
        const int32_t h = static_cast<int32_t>(le32(b, 22));
        info.height = static_cast<uint32_t>(h < 0 ? -h : h);
    } else if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        info.format = 1;
        // Walk the segments to the first start-of-frame marker.
        size_t i = 2;
        // The farthest byte read below is b[i + 8], which this bound keeps inside the data.
        while (i + 9 < b.size()) {
            if (uint8_t(b[i]) != 0xFF) {
                ++i;
                continue;
            }
            const uint8_t m = uint8_t(b[i + 1]);
            if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7) || m == 0xFF) {
                i += (m == 0xFF) ? 1 : 2;
                continue;
            }
            const uint32_t len = be16(b, i + 2);
            // C4, C8 and CC lie in this range but are not frame headers.
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
                info.height = be16(b, i + 5);
                info.width = be16(b, i + 7);
                break;
            }
            // The length counts its own two bytes but not the marker: from i = 2, length 16 leads
            // to 20.
            i += 2 + len;
        }
    }
    return info;
}

}  // namespace tim
