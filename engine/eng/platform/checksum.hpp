// CRC-32 (the zip and PNG polynomial) of a byte string: a check that catches every
// single-bit change and every burst of up to 32 changed bits.
//
//   std::uint32_t c = eng::crc32("123456789");  // 0xCBF43926
#pragma once
#include <cstdint>
#include <string_view>

namespace eng {

std::uint32_t crc32(std::string_view bytes);

}  // namespace eng
