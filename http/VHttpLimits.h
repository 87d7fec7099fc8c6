#pragma once

#include <QtGlobal>

// What any answer may cost us, and how long the transport waits: the one
// place for these values.
namespace VHttpLimits {
// The status line and header fields of one answer, all together; its
// trailers have as much again of their own.
constexpr qint64 HeadBytes = 256 * 1024;
// One header field line, as curl allows it.
constexpr qint64 FieldBytes = 100 * 1024;
constexpr int FieldCount = 500;
// A decoded body held in memory by a reply without a read buffer bound: a
// cloud listing of 250,000 entries is 80 to 100 MB.
constexpr qint64 RestBody = 160 * 1024 * 1024;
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
// The whole of a request held in memory (REST, pictures), from its start,
// the wait for a connection included.
int requestDeadline();
// For tests; 0 or less restores the default.
void setConnectTimeout(int ms);
void setInactivityTimeout(int ms);
void setRequestDeadline(int ms);
}  // namespace VHttpLimits
