#pragma once

#include <string>

namespace kelmaro {

// What the stand-in does with secrets: passwords are kept only as salted PBKDF2 hashes and
// tokens only as SHA-256 digests, so its data folder holds nothing that signs anyone in.
class Secrets {
public:
    struct PasswordHash {
        std::string salt;  // hex
        std::string hash;  // hex
        int iterations = 0;
    };

    static PasswordHash hashPassword(const std::string& password, int iterations = 10000);
    static bool verifyPassword(const std::string& password, const PasswordHash& stored);
    // A new random token in the server's usual form: "<user id>|<random text with '=' in it>".
    static std::string newToken(long long userId);
    static std::string digest(const std::string& text);  // SHA-256, hex
    static std::string randomHex(int bytes);

private:
    static std::string toHex(const unsigned char* data, size_t size);
};

}  // namespace kelmaro
