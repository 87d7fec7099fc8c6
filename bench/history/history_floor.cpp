// The history window's floor, a program of its own on SQLite alone: the
// newest page of a room, then previous pages, by a keyset on the index
// (ChatRoomId, SendTime); every column read in its stored form, the message
// deciphered with the key expanded once, and the page's JSON text written.
// Commands on stdin, one a line: "time" runs the pages and prints the
// nanoseconds they took; "check" prints each row's id and plaintext, oldest
// first, then "end".
// Usage: bench_history_floor FILE ROOM KEY PAGES PAGE_SIZE

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Both the order and the length of this table fix the key that expand derives. The modulus there
// is written as 52 because the literal's closing zero makes the array one longer.
const char kAlphabet[] = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm";

bool digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The scrambler's byte expansion: a digit stays, another ASCII byte becomes
// a letter, its decimal value and a letter.
std::string expand(const std::string& bytes)
{
    std::string out;
    // 'a' is 97: 97 % 52 is 45, giving 'z', and 194 % 52 is 38, giving 'd', so it becomes "z97d".
    // Bytes from 0x80 up add nothing.
    for (unsigned char x : bytes) {
        if (digit(x)) {
            out += char(x);
        } else if (x < 0x80) {
            out += kAlphabet[x % 52];
            out += std::to_string(x);
            out += kAlphabet[(2 * x) % 52];
        }
    }
    return out;
}

std::string keyBytes(const std::string& key)
{
    static const char hex[] = "0123456789abcdef";
    std::string h;
    // Key bytes past the first 256 have no effect. 'J' is 0x4a, so its hex is "4a" and expand
    // turns that into "4z97d"; the result holds digits and letters only.
    for (size_t i = 0; i < key.size() && i < 256; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        h += hex[c >> 4];
        h += hex[c & 15];
    }
    return expand(h);
}

int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (digit(c))
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // Padding '=' and stray bytes land here, and the decoder skips them.
    return -1;
}

class Decipher
{
public:
    explicit Decipher(const std::string& key) : m_key(keyBytes(key)) {}

    // The stored text (UTF-8 of units up to U+00FF) to its UTF-8 plaintext.
    void operator()(const unsigned char* p, int n, std::string* out)
    {
        out->clear();
        // One unit per input byte is enough room: a unit takes at least one byte, and the
        // four-byte form yields two units.
        m_raw.resize(size_t(n));
        int size = 0;
        size_t k = 0;
        for (int i = 0; i < n;) {
            unsigned c = p[i];
            int units = 1;
            if (c < 0x80) {
                ++i;
            } else if ((c & 0xe0) == 0xc0 && i + 1 < n) {
                // C3 A9 gives (3 << 6) | 0x29, which is 0xE9. Lead bytes above C3 give values past
                // 0xff, which become '?' below.
                c = ((c & 0x1f) << 6) | (p[i + 1] & 0x3f);
                i += 2;
            } else {
                // Beyond Latin-1: '?' for each UTF-16 unit.
                const int len = (c & 0xf0) == 0xe0 ? 3 : (c & 0xf8) == 0xf0 ? 4 : 1;
                // Four UTF-8 bytes are a surrogate pair in UTF-16, so they must use up two key
                // bytes or every later unit would meet the wrong one.
                units = len == 4 ? 2 : 1;
                c = '?';
                i += len;
            }
            if (c > 0xff)
                c = '?';
            for (int u = 0; u < units; ++u) {
                const unsigned char y = static_cast<unsigned char>(m_key[k]);
                // A unit smaller than its key byte produces no output, yet the key still steps,
                // which keeps the following units aligned.
                if (c >= y)
                    m_raw[size_t(size++)] = char(c - y);
                if (++k == m_key.size())
                    k = 0;
            }
        }
        // Contract: digits stay, letter digits letter is one byte.
        char* b = &m_raw[0];
        int len = 0;
        for (int i = 0; i < size;) {
            if (digit(static_cast<unsigned char>(b[i]))) {
                b[len++] = b[i++];
                continue;
            }
            int close = i + 1;
            long v = 0;
            while (close < size && digit(static_cast<unsigned char>(b[close])))
                v = std::min(v * 10 + (b[close++] - '0'), 1L << 40);
            // No closing byte follows, so only the opening one is dropped; digits after it are
            // then read again and kept as they are.
            if (close >= size) {
                ++i;
                continue;
            }
            // The cast keeps the low eight bits, so "z97d" gives 'a' and a value of 353 would too.
            // Values above 0x7fffffff become a zero byte.
            b[len++] = char(v > 0x7fffffff ? 0 : v);
            i = close + 1;
        }
        // out was cleared at the start, so text too short for its three-digit count gives an empty
        // plaintext.
        if (len < 3)
            return;
        const int pad = (b[0] - '0') * 100 + (b[1] - '0') * 10 + (b[2] - '0');
        unsigned acc = 0;
        int bits = 0;
        for (int i = 3 + pad; i < len; ++i) {
            const int v = base64Value(static_cast<unsigned char>(b[i]));
            if (v < 0)
                continue;
            // "QUI=" carries 16, 20 and 8: after two digits 12 bits are held and 'A' leaves, after
            // the third 10 are held and 'B' leaves. The last two bits are never written. Old bits
            // shifted off the top of acc do no harm, as only the lowest ones are read.
            acc = (acc << 6) | unsigned(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out->push_back(char((acc >> bits) & 0xff));
            }
        }
    }

private:
    std::string m_key;
    std::string m_raw;
};

void appendJsonString(const unsigned char* p, size_t n, std::string* text)
{
    static const char hex[] = "0123456789abcdef";
    text->push_back('"');
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        if (c == '"' || c == '\\') {
            text->push_back('\\');
            text->push_back(char(c));
        } else if (c < 0x20) {
            text->append("\\u00");
            text->push_back(hex[c >> 4]);
            text->push_back(hex[c & 15]);
        } else {
            text->push_back(char(c));
        }
    }
    text->push_back('"');
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    // On failure st is null, which main tests before using either statement.
    return st;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: bench_history_floor FILE ROOM KEY PAGES PAGE_SIZE\n");
        return 2;
    }
    const std::string room = argv[2];
    Decipher decipher(argv[3]);
    const int pages = std::atoi(argv[4]);
    const int pageSize = std::atoi(argv[5]);
    sqlite3* db = nullptr;
    // Read-only mode also means a missing file is an error and isn't created. NOMUTEX fits because
    // a single thread uses the connection.
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    sqlite3_stmt* newest = prepare(db, "SELECT * FROM tb_ChatMessage WHERE ChatRoomId = ? "
                                       "ORDER BY SendTime DESC LIMIT ?");
    // Starting below the last SendTime seen spares SQLite from stepping over the earlier pages, as
    // an OFFSET would.
    sqlite3_stmt* before = prepare(db, "SELECT * FROM tb_ChatMessage WHERE ChatRoomId = ? AND "
                                       "SendTime < ? ORDER BY SendTime DESC LIMIT ?");
    if (!newest || !before)
        return 1;
    // Both statements select the same columns, so the numbers found on newest serve for before as
    // well.
    const int columns = sqlite3_column_count(newest);
    int messageColumn = -1;
    int idColumn = -1;
    int timeColumn = -1;
    std::vector<std::string> keys;
    for (int c = 0; c < columns; ++c) {
        const std::string name = sqlite3_column_name(newest, c);
        messageColumn = name == "Message" ? c : messageColumn;
        idColumn = name == "Id" ? c : idColumn;
        timeColumn = name == "SendTime" ? c : timeColumn;
        keys.push_back(name);
    }
    if (messageColumn < 0 || idColumn < 0 || timeColumn < 0)
        return 1;
    // Keys in order, as the window's rows have them.
    std::vector<int> order(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        order[size_t(c)] = c;
    // Column numbers are sorted, not the names, so values can still be fetched by number. Columns
    // Id, SendTime, ChatRoomId give the order 2, 0, 1.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });

    // These buffers live outside run so that their capacity is reused from row to row and page to
    // page.
    std::string plain;
    std::string text;
    std::string line;
    // One run of the pages; check lists each row, oldest first.
    const auto run = [&](std::vector<std::string>* check) {
        std::string key;
        for (int page = 0; page < pages; ++page) {
            sqlite3_stmt* s = page == 0 ? newest : before;
            sqlite3_bind_text(s, 1, room.data(), int(room.size()), SQLITE_STATIC);
            if (page > 0)
                sqlite3_bind_text(s, 2, key.data(), int(key.size()), SQLITE_STATIC);
            // The limit is the second parameter of newest but the third of before, where SendTime
            // comes between.
            sqlite3_bind_int(s, page == 0 ? 2 : 3, pageSize);
            std::vector<std::string> rows;
            text.assign("{\"HasNext\":false,\"HasPrev\":true,\"Rows\":[");
            bool first = true;
            while (sqlite3_step(s) == SQLITE_ROW) {
                text.append(first ? "{" : ",{");
                first = false;
                for (size_t k = 0; k < order.size(); ++k) {
                    const int c = order[k];
                    if (k > 0)
                        text.push_back(',');
                    appendJsonString(reinterpret_cast<const unsigned char*>(keys[size_t(c)].data()),
                                     keys[size_t(c)].size(), &text);
                    text.push_back(':');
                    // The type is asked before sqlite3_column_text, since a conversion to text can
                    // leave the reported type undefined. Integers go out bare; other types are
                    // quoted, and NULL becomes "".
                    if (sqlite3_column_type(s, c) == SQLITE_INTEGER) {
                        text.append(std::to_string(sqlite3_column_int64(s, c)));
                        continue;
                    }
                    const unsigned char* v = sqlite3_column_text(s, c);
                    // Asked after the text call, so the length is that of the UTF-8 form just
                    // returned.
                    const int n = sqlite3_column_bytes(s, c);
                    if (c == messageColumn) {
                        decipher(v, n, &plain);
                        appendJsonString(reinterpret_cast<const unsigned char*>(plain.data()),
                                         plain.size(), &text);
                    } else {
                        appendJsonString(v, size_t(n), &text);
                    }
                }
                text.append("}");
                if (check)
                    rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, idColumn)) +
                                   std::string("\t") + plain);
                // Rows arrive newest first, so the last assignment leaves the page's oldest time:
                // after 9, 8, 7 the next page starts below 7. An empty page leaves key unchanged.
                key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, timeColumn)),
                           size_t(sqlite3_column_bytes(s, timeColumn)));
            }
            text.append("]}");
            // A statement that has been stepped must be reset before it can take new bindings for
            // the next page or run.
            sqlite3_reset(s);
            if (check)
                check->insert(check->begin(), rows.rbegin(), rows.rend());
        }
    };
    while (std::getline(std::cin, line)) {
        if (line == "time") {
            // The measured span covers binding, stepping, deciphering and building the JSON, with
            // no printing inside it.
            const auto t = std::chrono::steady_clock::now();
            run(nullptr);
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now() - t)
                                .count();
            std::printf("%lld\n", static_cast<long long>(ns));
        } else if (line == "check") {
            std::vector<std::string> rows;
            run(&rows);
            for (const std::string& r : rows)
                std::printf("%s\n", r.c_str());
            std::printf("end\n");
        }
        // Output to a pipe is block buffered, so without this a caller waiting for its answer
        // before the next command would hang.
        std::fflush(stdout);
    }
    // Statements go first, because sqlite3_close refuses a connection that still has unfinalized
    // ones.
    sqlite3_finalize(newest);
    sqlite3_finalize(before);
    sqlite3_close(db);
    return 0;
}
