/*
 * Hashes passwords, checks them against stored hashes and makes random tokens and hex texts with
 * OpenSSL. Hashing draws a new salt and runs PBKDF2; checking repeats the run with the stored salt
 * and iteration count and compares the keys. A failure of the random source or of the hashing
 * throws instead of returning a value.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace kelmaro {

namespace {

std::vector<unsigned char> randomBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("no random bytes available");
    return bytes;
}

// Takes two digits at a time; an odd last digit is left out, and std::stoi throws on a pair such
// as "zz".
std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::vector<unsigned char> pbkdf2(const std::string& password, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> key(32);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                          key.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return key;
}

}  // namespace

std::string Secrets::toHex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

Secrets::PasswordHash Secrets::hashPassword(const std::string& password, int iterations) {
    const auto salt = randomBytes(16);
    const auto key = pbkdf2(password, salt, iterations);
    return {toHex(salt.data(), salt.size()), toHex(key.data(), key.size()), iterations};
}

bool Secrets::verifyPassword(const std::string& password, const PasswordHash& stored) {
    // A 32-byte key makes 64 hex digits; a record of another length is refused before any hashing.
    if (stored.iterations <= 0 || stored.hash.size() != 64) return false;
    const auto key = pbkdf2(password, fromHex(stored.salt), stored.iterations);
    const auto expected = fromHex(stored.hash);
    // The sizes must agree first, as the comparison reads key.size() bytes from both; its time
    // does not depend on where they differ.
    return expected.size() == key.size() && CRYPTO_memcmp(key.data(), expected.data(), key.size()) == 0;
}

std::string Secrets::newToken(long long userId) {
    // 40 random bytes as base64 end in one '=' and may hold '+' and '/': the client must send
    // the token back byte for byte.
    const auto bytes = randomBytes(40);
    // 40 bytes need 4 * (42 / 3) = 56 characters, plus one for the terminator EVP_EncodeBlock
    // writes, which the resize drops.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return std::to_string(userId) + "|" + text;
}

// Unsalted, so the same text gives the same digest and a token can be looked up by it.
std::string Secrets::digest(const std::string& text) {
    unsigned char out[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
    return toHex(out, sizeof out);
}

std::string Secrets::randomHex(int bytes) {
    const auto data = randomBytes(bytes);
    return toHex(data.data(), data.size());
}

}  // namespace kelmaro
