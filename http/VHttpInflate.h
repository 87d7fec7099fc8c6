#pragma once

#include <QByteArray>

// The gzip and deflate answers Qt's client reads, decoded by zlib: zlib or
// gzip under either name, raw deflate, gzip members one after another;
// bytes after the last stream that start no new member are dropped, as Qt
// drops them. Input is kept until decoded, so the output can be taken in
// bounded pieces.
class VHttpInflate
{
public:
    VHttpInflate();
    ~VHttpInflate();
    VHttpInflate(const VHttpInflate&) = delete;
    VHttpInflate& operator=(const VHttpInflate&) = delete;

    void append(const char* data, qint64 size);
    // Decodes held input onto out, at most most bytes (-1: all). False when
    // the data is not a stream zlib reads.
    bool decode(QByteArray* out, qint64 most);
    // The last decode stopped at most with input left.
    bool full() const;

private:
    bool restart(int windowBits);

    struct State;
    State* m_state;
};
