#include "support/BoundedJson.h"

#include <string>

namespace kelmaro::BoundedJson {

namespace {

using Json = nlohmann::ordered_json;

// The library's own tree builder, which keeps its open containers on a list of its own (no
// recursion), with a count of the containers open.
class DepthBoundBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit DepthBoundBuilder(Json& root) : Base(root, true) {}

    bool start_object(std::size_t size) {
        enter();
        return Base::start_object(size);
    }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t size) {
        enter();
        return Base::start_array(size);
    }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

private:
    void enter() {
        if (++depth_ > kMaxDepth) throw TooDeepError();
    }

    int depth_ = 0;
};

}  // namespace

TooDeepError::TooDeepError()
    : std::runtime_error("The answer nests deeper than " + std::to_string(kMaxDepth) + " levels") {}

Json parse(const char* begin, const char* end) {
    Json root;
    DepthBoundBuilder builder(root);
    Json::sax_parse(begin, end, &builder);
    return root;
}

}  // namespace kelmaro::BoundedJson
