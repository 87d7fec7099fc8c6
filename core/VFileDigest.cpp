/*
 * Feeds bytes to an OpenSSL digest context that the constructor starts and the destructor frees.
 * addData() may be called any number of times before hexResult(), and ofFile() runs that whole
 * cycle over one file.
 */
#include "VFileDigest.h"

#include <openssl/evp.h>
#include <QFile>

VFileDigest::VFileDigest(Algorithm algorithm) : m_algorithm(algorithm), m_context(EVP_MD_CTX_new())
{
    reset();
}

VFileDigest::~VFileDigest()
{
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(m_context));
}

void VFileDigest::reset()
{
    EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(m_context),
                      m_algorithm == Sha1 ? EVP_sha1() : EVP_md5(), nullptr);
}

void VFileDigest::addData(const char* data, qint64 length)
{
    // A negative length would become a huge size_t in the cast.
    if (length > 0)
        EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(m_context), data, size_t(length));
}

QByteArray VFileDigest::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(static_cast<EVP_MD_CTX*>(m_context), digest, &length);
    // A finalised context takes no more data until it is initialised again.
    reset();
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

QByteArray VFileDigest::ofFile(const QString& path, Algorithm algorithm, qint64 pieceSize,
                               const std::atomic<bool>* stop)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    VFileDigest digest(algorithm);
    // At least one byte: a read into an empty buffer returns 0, which the loop takes for the end
    // of the file.
    QByteArray piece(int(qMax<qint64>(1, pieceSize)), Qt::Uninitialized);
    for (;;) {
        if (stop && stop->load())
            return QByteArray();
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0)
            return QByteArray();
        if (n == 0)
            break;
        digest.addData(piece.constData(), n);
    }
    // An empty file gets here too and yields the digest of no bytes, so an empty result always
    // means failure or a stop.
    return digest.hexResult();
}
