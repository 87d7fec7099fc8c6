#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>

// SHA-1 and MD5 through OpenSSL's EVP interface (its processor-specific code),
// for files read piece by piece.
class VFileDigest
{
public:
    enum Algorithm
    {
        Sha1,
        Md5
    };
    enum
    {
        DefaultPiece = 1 << 20
    };

    explicit VFileDigest(Algorithm algorithm = Sha1);
    ~VFileDigest();
    VFileDigest(const VFileDigest&) = delete;
    VFileDigest& operator=(const VFileDigest&) = delete;

    void addData(const char* data, qint64 length);
    // Lower-case hexadecimal text of the digest so far; the digest starts again.
    QByteArray hexResult();

    // The digest of a file in lower-case hexadecimal, read in pieces of pieceSize
    // bytes; empty when it cannot be read or when stop is set between two pieces.
    static QByteArray ofFile(const QString& path, Algorithm algorithm = Sha1,
                             qint64 pieceSize = DefaultPiece,
                             const std::atomic<bool>* stop = nullptr);

private:
    void reset();

    Algorithm m_algorithm;
    void* m_context;
};
