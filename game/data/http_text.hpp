// Answer bodies as text: the encoding comes from a byte-order mark (UTF-8, UTF-16 and
// UTF-32 in either byte order), UTF-8 otherwise. The result is always valid UTF-8 without
// the mark: every malformed sequence becomes U+FFFD.
#pragma once
#include <string>
#include <string_view>

std::string DecodeAnswerText(std::string_view bytes);
