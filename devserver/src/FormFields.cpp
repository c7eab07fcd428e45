/*
 * Turns the body of an HTTP request into name and value pairs in the order received. A URL-encoded
 * body is cut at '&' and '=' before its escapes are undone; a multipart body is walked from
 * delimiter to delimiter, with the boundary taken from the Content-Type header. The helpers that
 * read that header also read the headers inside each part. No state is kept between calls.
 */
#include "FormFields.h"

#include "PlainText.h"

namespace kelmaro {

namespace {

// Gives -1 for a character that is no hex digit, which percentDecode tests before it combines two
// digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string FormFields::percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%C3" gives 12 * 16 + 3 = 195, one byte; a longer UTF-8 character comes together
            // from escapes in a row.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;  // a stray '%' stays as it is
        }
    }
    return out;
}

FormFields::Fields FormFields::decodeUrlEncoded(const std::string& body) {
    Fields fields;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        // The last pair has no '&' behind it; start then becomes size + 1, which ends the loop.
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Cut at the first '=' and before decoding, so that "a=b%3Dc=d" gives the value
            // "b=c=d".
            const size_t eq = pair.find('=');
            if (eq == std::string::npos)
                fields.emplace_back(percentDecode(pair), std::string());
            else
                fields.emplace_back(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

std::string FormFields::mediaType(const std::string& header) {
    return PlainText::lower(PlainText::trim(header.substr(0, header.find(';'))));
}

std::string FormFields::headerParameter(const std::string& header, const std::string& name) {
    size_t pos = header.find(';');
    while (pos != std::string::npos) {
        const size_t next = header.find(';', pos + 1);
        const std::string item = header.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        const size_t eq = item.find('=');
        if (eq != std::string::npos &&
            PlainText::lower(PlainText::trim(item.substr(0, eq))) == PlainText::lower(name)) {
            std::string value = PlainText::trim(item.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        pos = next;
    }
    return {};
}

std::optional<FormFields::Fields> FormFields::decodeMultipart(const std::string& contentType, const std::string& body) {
    const std::string boundary = headerParameter(contentType, "boundary");
    if (boundary.empty()) return std::nullopt;
    const std::string delimiter = "--" + boundary;
    Fields fields;
    size_t pos = body.find(delimiter);
    if (pos == std::string::npos) return std::nullopt;
    while (true) {
        pos += delimiter.size();
        // The delimiter was found whole, so pos is at most body.size() and compare cannot throw.
        if (body.compare(pos, 2, "--") == 0) return fields;  // closing delimiter
        if (body.compare(pos, 2, "\r\n") != 0) return std::nullopt;
        pos += 2;
        const size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos) return std::nullopt;
        std::string name;
        bool named = false;
        size_t line = pos;
        while (line < headersEnd) {
            size_t lineEnd = body.find("\r\n", line);
            if (lineEnd == std::string::npos || lineEnd > headersEnd) lineEnd = headersEnd;
            const std::string header = body.substr(line, lineEnd - line);
            const size_t colon = header.find(':');
            if (colon != std::string::npos &&
                PlainText::lower(PlainText::trim(header.substr(0, colon))) == "content-disposition") {
                const std::string value = header.substr(colon + 1);
                if (mediaType(value) != "form-data") return std::nullopt;
                name = headerParameter(value, "name");
                // An explicit empty name is accepted, while a part without a name makes the whole
                // body malformed.
                named = !name.empty() || value.find("name=\"\"") != std::string::npos;
            }
            line = lineEnd + 2;
        }
        if (!named) return std::nullopt;
        const size_t contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so the content keeps its own
        // line breaks byte for byte.
        const size_t next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string::npos) return std::nullopt;
        fields.emplace_back(name, body.substr(contentStart, next - contentStart));
        // Steps over that line break, since the loop starts with pos on a delimiter.
        pos = next + 2;
    }
}

}  // namespace kelmaro
