// The names of the classes and statuses; tested through cross_check_test.cpp
// and the outputs' golden files.
#include "cross/result.h"

namespace zmk {

// Turns class bits, statuses and unranked reasons into fixed string literals, so no caller has to
// free a name. A class name exists for one bit at a time: kClassTime | kClassLocator is 3, matches
// no case and gives "". The enum class switches have no default, which lets a compiler warn of an
// enumerator left out; values they do not match end as "invalid" for a status and "" for a reason.
const char* CrossClassName(int bit) {
  switch (bit) {
    case kClassTime:
      return "time";
    case kClassLocator:
      return "locator";
    case kClassExchange:
      return "exchange";
    case kClassSerial:
      return "serial";
    case kClassCall:
      return "call";
    default:
      return "";
  }
}

const char* CrossStatusName(CrossStatus status) {
  switch (status) {
    case CrossStatus::kConfirmed:
      return "confirmed";
    case CrossStatus::kError:
      return "error";
    case CrossStatus::kDuplicate:
      return "duplicate";
    case CrossStatus::kNil:
      return "nil";
    case CrossStatus::kBusted:
      return "busted";
    case CrossStatus::kNoLog:
      return "no_log";
    case CrossStatus::kInvalid:
      break;
  }
  return "invalid";
}

const char* UnrankedName(Unranked why) {
  switch (why) {
    case Unranked::kSetAside:
      return "set_aside";
    case Unranked::kCheckLog:
      return "check_log";
    case Unranked::kOtherContest:
      return "other_contest";
    case Unranked::kNoCall:
      return "no_call";
    case Unranked::kNoBand:
      return "no_band";
    case Unranked::kNoRecords:
      return "no_records";
    case Unranked::kRanked:
      break;
  }
  return "";
}

}  // namespace zmk
