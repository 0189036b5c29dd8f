// What names a log's bytes in the committee's decisions: the SHA-256 of
// the file as it was read, in lower-case hex (OpenSSL's, which uses the
// processor's SHA instructions where it has them: some six times the speed
// of a plain C++ one on the logs of a large contest).
#ifndef ZMK_CROSS_LOG_HASH_H_
#define ZMK_CROSS_LOG_HASH_H_

#include <string>
#include <string_view>

namespace zmk {

// The 64 hex digits of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

}  // namespace zmk

#endif  // ZMK_CROSS_LOG_HASH_H_
