#pragma once

#include <QtGlobal>

// What any answer may cost us, and how long the transport waits: the one
// place for these values.
namespace VHttpLimits {
// The status line and header fields of one answer, all together.
constexpr qint64 HeadBytes = 256 * 1024;
// One header field line.
constexpr qint64 FieldBytes = 64 * 1024;
constexpr int FieldCount = 500;
// A decoded body held in memory by a reply without a read buffer bound.
constexpr qint64 RestBody = 8 * 1024 * 1024;
// Pictures (avatars, thumbnails, QML images).
constexpr qint64 PictureBody = 32 * 1024 * 1024;
// The object store's answer to an upload.
constexpr qint64 UploadAnswer = 16 * 1024 * 1024;
// A read buffer bound larger than this is taken as this.
constexpr qint64 LargestBuffer = qint64(1) << 30;

// Time-outs of every transfer, in ms: to set up a connection (TLS included),
// and without a byte moving either way (not counted while the caller's read
// buffer is full).
int connectTimeout();
int inactivityTimeout();
// For tests; 0 or less restores the default.
void setConnectTimeout(int ms);
void setInactivityTimeout(int ms);
}  // namespace VHttpLimits
