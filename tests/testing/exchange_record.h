// The one builder of exchange-database records for tests: a text of at
// most 6 characters and its limit, in the 8 bytes of a record.
#ifndef ZMK_TESTING_EXCHANGE_RECORD_H_
#define ZMK_TESTING_EXCHANGE_RECORD_H_

#include <string>

namespace zmk {

inline std::string ExchangeRecord(const std::string& text, unsigned char limit) {
  std::string record(8, '\0');
  record[0] = static_cast<char>(text.size());
  record.replace(1, text.size(), text);
  record[7] = static_cast<char>(limit);
  return record;
}

}  // namespace zmk

#endif  // ZMK_TESTING_EXCHANGE_RECORD_H_
