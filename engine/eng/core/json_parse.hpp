// Bounded JSON parsing: the one way the project turns text into JSON. Arrays and objects
// may nest at most kMaxJsonDepth levels; a deeper text is refused like any other bad
// text. The bound matters because copying, comparing, dumping and reading a parsed value
// recurse once per level, so a file nested some ten thousand levels deep (a few tens of
// kilobytes) would overflow the stack wherever it is used next.
//
//   std::string error;
//   std::optional<nlohmann::json> doc = eng::parseJson(text, &error);  // nullopt: error says why
//   eng::parseJsonSax<Json>(text, myHandler, &error);                  // an own document builder
//
// Errors read "not valid JSON: <the parser's message>" or "nested deeper than 128 levels".
// Not supported: streams (read the text first), comments, binary formats.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Real content nests about 20 levels (a window template); the bound leaves room to grow.
inline constexpr std::size_t kMaxJsonDepth = 128;

namespace detail {

// Forwards nlohmann's SAX events to `inner` and stops the parse at a container that
// would open one level too many.
template <class J, class Inner>
class DepthBoundSax {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  DepthBoundSax(Inner& inner, std::size_t maxDepth) : inner_(inner), maxDepth_(maxDepth) {}

  bool null() { return inner_.null(); }
  bool boolean(bool v) { return inner_.boolean(v); }
  bool number_integer(number_integer_t v) { return inner_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return inner_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return inner_.number_float(v, s); }
  bool string(string_t& v) { return inner_.string(v); }
  bool binary(binary_t& v) { return inner_.binary(v); }
  bool key(string_t& k) { return inner_.key(k); }
  bool start_object(std::size_t n) { return Open() && inner_.start_object(n); }
  bool end_object() { return Close() && inner_.end_object(); }
  bool start_array(std::size_t n) { return Open() && inner_.start_array(n); }
  bool end_array() { return Close() && inner_.end_array(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& ex) {
    error = std::string("not valid JSON: ") + ex.what();
    return inner_.parse_error(at, token, ex);
  }

  std::string error;  // set when the parse stopped

 private:
  bool Open() {
    if (depth_ >= maxDepth_) {
      error = "nested deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  Inner& inner_;
  std::size_t maxDepth_;
  std::size_t depth_ = 0;
};

}  // namespace detail

// Runs `handler` (anything with nlohmann's SAX member functions) over the whole text.
// False, with `error` set when given, on bad JSON, a too deep text or a handler that
// stopped the parse (then its own reason, if any, is the handler's to keep).
template <class J, class Handler>
bool parseJsonSax(std::string_view text, Handler& handler, std::string* error, std::size_t maxDepth = kMaxJsonDepth) {
  detail::DepthBoundSax<J, Handler> bounded(handler, maxDepth);
  if (J::sax_parse(text, &bounded)) return true;
  if (error) *error = bounded.error.empty() ? std::string("not valid JSON") : bounded.error;
  return false;
}

// The whole text as one value of type J (nlohmann::json or nlohmann::ordered_json).
template <class J = nlohmann::json>
std::optional<J> parseJson(std::string_view text, std::string* error, std::size_t maxDepth = kMaxJsonDepth) {
  J doc;
  nlohmann::detail::json_sax_dom_parser<J> builder(doc, /*allow_exceptions=*/false);
  if (!parseJsonSax<J>(text, builder, error, maxDepth)) return std::nullopt;
  return doc;
}

}  // namespace eng
