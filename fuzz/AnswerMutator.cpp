/*
 * Damages one server answer by a few random steps. About one answer in three is changed as raw
 * bytes and the rest as a parsed JSON tree; an answer that does not parse goes to the byte path as
 * well. Each step works on the result of the one before, and both paths draw from the same table
 * of texts. The byte path can break the syntax, while the tree path writes well-formed JSON again
 * and so gets past a parser to the code that uses the values. The random state carries over
 * between calls, so repeating an output takes the same seed and the same earlier calls.
 */
#include "AnswerMutator.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kelmaro::fuzz {

namespace {

using Json = nlohmann::ordered_json;

// Texts that must stay data wherever they land: quotes and SQL, path parts, control characters,
// a name of a bookkeeping table, numbers out of range.
const std::vector<std::string>& hostileTexts() {
    // The entry with a zero byte states its length, as a plain literal would end at the zero.
    // Adding or removing an entry changes what a given seed produces.
    static const std::vector<std::string> texts{
        "'; DROP TABLE tb_collar; --",
        "\" OR 1=1 --",
        "x\"); DELETE FROM cat_status_sync; --",
        "../../../../etc/passwd",
        "..\\..\\windows\\system32",
        "/tmp/../kelmaro_db.db",
        std::string("a\0b", 3),
        "\x01\x02\x1b[31m\r\n\t",
        "tb_sincronizacion_local_app",
        "cat_status_sync",
        "sqlite_master",
        "1e999",
        "-9223372036854775809",
        "NaN",
        "Infinity",
        "\xc3\x28",
        "\xef\xbf\xbf\xf4\x90\x80\x80",
        "",
    };
    return texts;
}

// Remainders 0 to 8 choose a fixed value and 9 to 11 a text: pick 21 gives 21 % 12 = 9, so a text.
// Of the callers' 1000 picks, 249 end there.
Json hostileValue(int pick, std::mt19937& random) {
    switch (pick % 12) {
        case 0:
            return nullptr;
        case 1:
            return Json::array();
        case 2:
            return Json::object();
        case 3:
            return true;
        case 4:
            return -1;
        case 5:
            return 1e308;
        case 6:
            return std::numeric_limits<std::int64_t>::min();
        case 7:
            return std::string(1 << 20, 'M');  // a megabyte
        case 8:
            return Json::array({Json::array({Json::array({nullptr})})});
        default: {
            const auto& texts = hostileTexts();
            const std::string& text = texts[std::uniform_int_distribution<size_t>(0, texts.size() - 1)(random)];
            // Kept only where it is valid UTF-8; the byte mutations bring the invalid ones.
            try {
                // dump() throws on invalid UTF-8, which is how such a text is found and sent to
                // the catch below.
                return Json::parse(Json(text).dump());
            } catch (const std::exception&) {
                // Six visible characters, a backslash and u0000, not a zero character.
                return "\\u0000";
            }
        }
    }
}

// Every value of the document, depth first, as pointers into it.
void collect(Json& node, std::vector<Json*>& out) {
    out.push_back(&node);
    if (node.is_structured()) {
        for (auto& child : node) collect(child, out);
    }
}

}  // namespace

QByteArray AnswerMutator::mutate(const QByteArray& answer) {
    return below(3) == 0 ? mutateBytes(answer) : mutateJson(answer);
}

QByteArray AnswerMutator::mutateBytes(QByteArray bytes) {
    const int steps = 1 + below(4);
    // A cut or removal can leave nothing, and then there is no position left to choose.
    for (int step = 0; step < steps && !bytes.isEmpty(); ++step) {
        const int at = below(static_cast<int>(bytes.size()));
        switch (below(6)) {
            case 0:
                // Flips one bit: '{' (0x7B) with bit 1 flipped is 'y' (0x79).
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << below(8)));
                break;
            case 1:
                bytes.truncate(at);
                break;
            case 2:
                bytes.remove(at, 1 + below(64));
                break;
            case 3:
                // Repeats a slice of 1 to 128 bytes, shorter near the end, at another place.
                bytes.insert(at, bytes.mid(below(static_cast<int>(bytes.size())), 1 + below(128)));
                break;
            case 4: {
                const auto& texts = hostileTexts();
                const std::string& text = texts[static_cast<size_t>(below(static_cast<int>(texts.size())))];
                bytes.insert(at, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
                break;
            }
            default:
                bytes[at] = static_cast<char>(below(256));
                break;
        }
    }
    return bytes;
}

QByteArray AnswerMutator::mutateJson(const QByteArray& answer) {
    Json doc = Json::parse(answer.constData(), answer.constData() + answer.size(), nullptr, false);
    if (doc.is_discarded()) return mutateBytes(answer);
    const int steps = 1 + below(3);
    for (int step = 0; step < steps; ++step) {
        // Collected anew in each step, because erasing or appending can move values and leave old
        // pointers dangling.
        std::vector<Json*> nodes;
        collect(doc, nodes);
        Json& node = *nodes[static_cast<size_t>(below(static_cast<int>(nodes.size())))];
        switch (below(4)) {
            case 0:
                // A member renamed to a hostile name (a table or column name, where the answer
                // names tables by its members).
                if (node.is_object() && !node.empty()) {
                    auto it = node.begin();
                    std::advance(it, below(static_cast<int>(node.size())));
                    // Value and key are copied out before the erase destroys them. The new member
                    // goes to the end, or overwrites one that already has that name.
                    Json value = it.value();
                    const std::string key = it.key();
                    node.erase(key);
                    const auto& texts = hostileTexts();
                    std::string name = texts[static_cast<size_t>(below(static_cast<int>(texts.size())))];
                    if (name.find('\xc3') != std::string::npos || name.find('\xef') != std::string::npos) name = "\"";
                    node[below(2) ? key + name : name] = std::move(value);
                    break;
                }
                // A node without members gets a replaced value instead, so the step still changes
                // something.
                [[fallthrough]];
            case 1:
                // The root is among the nodes, so this can replace the whole document.
                node = hostileValue(below(1000), random_);
                break;
            case 2:
                // A list or object repeated, as a long answer.
                if (node.is_array() && !node.empty()) {
                    // A copy, not a reference: push_back may move the elements. [3,4] grows to 52
                    // elements, the last 50 of them 3.
                    const Json first = node.front();
                    for (int n = 0; n < 50; ++n) node.push_back(first);
                    break;
                }
                [[fallthrough]];
            default:
                if (node.is_structured() && !node.empty()) {
                    node.erase(node.begin());
                } else {
                    node = hostileValue(below(1000), random_);
                }
                break;
        }
    }
    // The replace handler writes a substitute character for invalid UTF-8 where the default would
    // throw.
    const std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kelmaro::fuzz
