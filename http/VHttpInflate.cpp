#include "VHttpInflate.h"

#include <zlib.h>

namespace {
// Output is grown by at most this much per call of inflate.
const qint64 Step = 64 * 1024;
// Input kept for a start over as raw deflate, at most.
const qint64 RawRetry = 64 * 1024;
}  // namespace

struct VHttpInflate::State
{
    z_stream z{};
    bool open = false;
    bool ended = false;
    bool triedRaw = false;
    // Input: all of it until the first output (a raw stream starts over
    // from it), then what is not consumed yet.
    QByteArray in;
    qint64 at = 0;
    qint64 produced = 0;
    bool full = false;
};

VHttpInflate::VHttpInflate() : m_state(new State)
{
    // Zlib or gzip, told apart by their headers.
    restart(MAX_WBITS + 32);
}

VHttpInflate::~VHttpInflate()
{
    if (m_state->open)
        inflateEnd(&m_state->z);
    delete m_state;
}

bool VHttpInflate::restart(int windowBits)
{
    State& s = *m_state;
    if (s.open)
        inflateEnd(&s.z);
    s.z = z_stream{};
    s.open = inflateInit2(&s.z, windowBits) == Z_OK;
    s.ended = false;
    return s.open;
}

void VHttpInflate::append(const char* data, qint64 size)
{
    State& s = *m_state;
    if (s.at > 0 && (s.produced > 0 || s.at > RawRetry)) {
        s.triedRaw = s.triedRaw || s.produced == 0;
        s.in.remove(0, int(s.at));
        s.at = 0;
    }
    s.in.append(data, int(size));
}

bool VHttpInflate::full() const
{
    return m_state->full;
}

bool VHttpInflate::decode(QByteArray* out, qint64 most)
{
    State& s = *m_state;
    qint64 made = 0;
    s.full = false;
    while (s.at < s.in.size()) {
        if (most >= 0 && made >= most) {
            s.full = true;
            return true;
        }
        const qint64 left = s.in.size() - s.at;
        if (s.ended) {
            // Another gzip member, or bytes Qt's client drops.
            if (left < 2 && uchar(s.in.at(int(s.at))) == 0x1f)
                return true;
            if (uchar(s.in.at(int(s.at))) != 0x1f || uchar(s.in.at(int(s.at) + 1)) != 0x8b) {
                s.at = s.in.size();
                return true;
            }
            if (!restart(MAX_WBITS + 16))
                return false;
        }
        if (!s.open)
            return false;
        const qint64 room = most < 0 ? Step : qMin(Step, most - made);
        const int before = out->size();
        out->resize(before + int(room));
        s.z.next_in = reinterpret_cast<Bytef*>(s.in.data() + s.at);
        s.z.avail_in = uInt(left);
        s.z.next_out = reinterpret_cast<Bytef*>(out->data() + before);
        s.z.avail_out = uInt(room);
        const int result = inflate(&s.z, Z_NO_FLUSH);
        const qint64 got = room - qint64(s.z.avail_out);
        out->resize(before + int(got));
        made += got;
        s.produced += got;
        const qint64 used = left - qint64(s.z.avail_in);
        if (result == Z_DATA_ERROR && !s.triedRaw && s.produced == 0) {
            // Deflate without its zlib header, from the first byte again.
            s.triedRaw = true;
            s.at = 0;
            if (!restart(-MAX_WBITS))
                return false;
            continue;
        }
        s.at += used;
        if (result == Z_STREAM_END) {
            s.ended = true;
            continue;
        }
        if (result == Z_BUF_ERROR && used == 0 && got == 0)
            return true;
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
    }
    if (s.produced > 0 && s.at > 0 && s.at == s.in.size()) {
        s.in.resize(0);
        s.at = 0;
    }
    return true;
}
