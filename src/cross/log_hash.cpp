/*
 * Hashes the bytes in one OpenSSL call and spells the digest as hex, the high half of each byte
 * first.
 */
#include "cross/log_hash.h"

#include <openssl/evp.h>

#include <new>

namespace zmk {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // The call sets size to the digest's length, 32 for SHA-256, hence 64 digits.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::bad_alloc();  // OpenSSL fails a digest only for want of memory
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(std::size_t{2} * size);
  for (unsigned int k = 0; k < size; ++k) {
    hex += kHex[digest[k] >> 4];
    hex += kHex[digest[k] & 15];
  }
  return hex;
}

}  // namespace zmk
