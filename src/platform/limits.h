// The fixed sizes of the program's tables and texts, and the DOS error
// numbers with which a run-time error ends the program. Every other unit
// takes these from here.
// Tested through the units that use its limits.
#ifndef ZMK_PLATFORM_LIMITS_H_
#define ZMK_PLATFORM_LIMITS_H_

#include <cstddef>

namespace zmk {

// Table sizes.
constexpr int kMaxContacts = 1999;        // contacts read from one data file
constexpr int kTableEntries = 2001;       // entries 0..2000 of each record array
constexpr int kMaxExchangeValues = 500;   // value entries of an exchange database
constexpr int kMinExchangeRecords = 2;    // a usable database file holds 2..501
constexpr int kMaxExchangeRecords = 501;  // records of 8 bytes
constexpr int kExchangeRecordSize = 8;

// Text lengths: a longer value is cut to these where it is stored.
constexpr std::size_t kMaxText = 255;            // any text, a layout line
constexpr std::size_t kDataLineLength = 127;     // a line of the data file
constexpr std::size_t kCallLength = 14;          // Call, OWNCALL
constexpr std::size_t kBaseCallLength = 7;       // the base callsign
constexpr std::size_t kExchangeLength = 6;       // exchange texts and type
constexpr std::size_t kLocatorLength = 8;        // WwlReceived, OWNWWL
constexpr std::size_t kCodeLength = 10;          // band, mode and QSL codes
constexpr std::size_t kFileBufferSize = 65536;   // read buffer of a text file
constexpr std::size_t kWriteBufferSize = 65536;  // write buffer of the log

// DOS error numbers.
constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrTooManyOpenFiles = 4;
constexpr int kErrAccessDenied = 5;
constexpr int kErrDiskRead = 100;
constexpr int kErrDiskWrite = 101;
constexpr int kErrOutOfMemory = 203;

}  // namespace zmk

#endif  // ZMK_PLATFORM_LIMITS_H_
