/*
 * Computes MD5 digests through OpenSSL and prints them as hexadecimal. A file is fed to the digest
 * in 64 KiB chunks, so its size does not decide the memory used, and one that cannot be opened or
 * read gives a reason instead of a digest. Bytes already in memory are hashed in one call.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace torvane {

std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing, and directories are turned away
    // before a stream is opened on them.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": not a readable file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        error = "MD5 not available";
        return std::nullopt;
    }
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually falls short and sets the fail bit, yet its bytes count: 100,000
        // bytes come as 65,536 and then 34,464.
        if (in.gcount() > 0)
            EVP_DigestUpdate(context.get(), chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = file.string() + ": read failed";
        return std::nullopt;
    }
    Md5Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) {
        error = "MD5 could not be finished";
        return std::nullopt;
    }
    return digest;
}

Md5Digest Md5OfBytes(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int length = 0;
    // One-shot EVP digest: MD5 is always present in the default provider.
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    return digest;
}

std::string Md5Hex(const Md5Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0xf];
    }
    return hex;
}

}  // namespace torvane
