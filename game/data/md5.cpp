/*
 * Computes an MD5 digest through OpenSSL's EVP interface and writes it as lower-case hexadecimal,
 * throwing when any step fails, as it can where the OpenSSL configuration disallows MD5.
 */
#include "game/data/md5.hpp"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

std::string MD5::_32(std::string_view str) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), str.data(), str.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    throw std::runtime_error("MD5 digest is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x0A gives "0a", so leading zeros are kept.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}
