#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelmaro {

// Decodes the two request bodies the client sends, keeping the fields in the order sent.
class FormFields {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // application/x-www-form-urlencoded: '+' is a space, %XX a byte (UTF-8 sequences stay whole).
    static Fields decodeUrlEncoded(const std::string& body);
    // multipart/form-data with the boundary of the Content-Type; nullopt when the body is malformed.
    static std::optional<Fields> decodeMultipart(const std::string& contentType, const std::string& body);
    // The value of a parameter of a header such as `multipart/form-data; boundary=xyz`.
    static std::string headerParameter(const std::string& header, const std::string& name);
    // The header's media type, lower-cased, without parameters.
    static std::string mediaType(const std::string& header);

private:
    static std::string percentDecode(const std::string& text);
};

}  // namespace kelmaro
