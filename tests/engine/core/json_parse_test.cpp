// The bounded JSON parser every reader uses: nesting up to the bound reads, one level
// more is refused with its own reason (also when a key follows the deep value, the shape
// that overflowed the stack while the parsed object was copied), bad JSON keeps the
// parser's message, and an own SAX document builder gets the same bound.
#include <gtest/gtest.h>

#include <string>

#include "eng/core/json_parse.hpp"

namespace {

// {"deep": [[...]], "after": 1} with the array nested `depth` levels.
std::string Nested(std::size_t depth) {
  return "{\"deep\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"after\":1}";
}

template <class J>
void ChecksDepth() {
  const std::size_t arrays = eng::kMaxJsonDepth - 1;  // plus the enclosing object
  std::string error;
  const std::optional<J> within = eng::parseJson<J>(Nested(arrays), &error);
  ASSERT_TRUE(within) << error;
  EXPECT_EQ(within->at("after"), 1);

  for (std::size_t depth : {arrays + 1, std::size_t(200000)}) {
    SCOPED_TRACE(depth);
    error.clear();
    EXPECT_FALSE(eng::parseJson<J>(Nested(depth), &error));
    EXPECT_EQ(error, "nested deeper than " + std::to_string(eng::kMaxJsonDepth) + " levels");
  }
}

TEST(JsonParse, RefusesNestingBeyondTheBound) {
  ChecksDepth<nlohmann::json>();
  ChecksDepth<nlohmann::ordered_json>();
}

TEST(JsonParse, BadJsonKeepsTheParsersMessage) {
  std::string error;
  EXPECT_FALSE(eng::parseJson("{\"a\": ", &error));
  EXPECT_EQ(error.rfind("not valid JSON: [json.exception.parse_error.101] parse error at line 1, column 7", 0), 0u)
      << error;
  EXPECT_FALSE(eng::parseJson("{} {}", &error)) << "one document, nothing after it";
  EXPECT_EQ(eng::parseJson("[1, {\"b\": null}]", &error), nlohmann::json::parse("[1, {\"b\": null}]"));
}

// Counts the values it sees; stops at the first string.
struct StopAtString : nlohmann::json_sax<nlohmann::json> {
  int values = 0;
  bool null() override { return ++values; }
  bool boolean(bool) override { return ++values; }
  bool number_integer(number_integer_t) override { return ++values; }
  bool number_unsigned(number_unsigned_t) override { return ++values; }
  bool number_float(number_float_t, const string_t&) override { return ++values; }
  bool string(string_t&) override { return false; }
  bool binary(binary_t&) override { return ++values; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

TEST(JsonParse, OwnHandlersGetTheSameBound) {
  std::string error;
  StopAtString handler;
  EXPECT_TRUE(eng::parseJsonSax<nlohmann::json>("[[1, 2], {\"k\": true}]", handler, &error)) << error;
  EXPECT_EQ(handler.values, 3);

  EXPECT_FALSE(eng::parseJsonSax<nlohmann::json>("[[[1]]]", handler, &error, 2));
  EXPECT_EQ(error, "nested deeper than 2 levels");
  EXPECT_FALSE(eng::parseJsonSax<nlohmann::json>("[1, \"stop\"]", handler, &error));
  EXPECT_EQ(error, "not valid JSON") << "a handler that stops gives no parser message";
}

}  // namespace
