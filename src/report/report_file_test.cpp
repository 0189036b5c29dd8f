/*
 * Checks the wording of FailureText against a table of errors, covering both its sources: the
 * system's number and the DOS code it falls back on.
 */
#include "report/report_file.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zmk {
namespace {

// What happened, where the system says more than the DOS number.
TEST(ReportFileTest, FailuresInWords) {
  struct Case {
    RunError error;
    const char* text;
  };
  // Several rows pair a system number with a DOS code of another meaning: EIO with
  // kErrAccessDenied must give the disk text, not "access denied". ENOENT and EINVAL have no text
  // of their own, and one row names no system number, so these three expect the DOS wording.
  const Case cases[] = {
      {{kErrAccessDenied, "WriteReportFile", EIO}, "a read or write error of the disk"},
      {{kErrAccessDenied, "WriteReportFile", EXDEV},
       "the temporary file and the name are on different file systems"},
      {{kErrPathNotFound, "WriteReportFile", ENAMETOOLONG}, "the name is too long"},
      {{kErrDiskWrite, "WriteReportFile", EFBIG},
       "the file would exceed the file-size limit (ulimit -f)"},
      {{kErrDiskWrite, "WriteReportFile", ENOSPC}, "the disk is full"},
      {{kErrDiskWrite, "WriteReportFile", EPIPE},
       "the program reading it went away (broken pipe)"},
      {{kErrAccessDenied, "WriteReportFile", EACCES}, "access denied"},
      {{kErrFileNotFound, "WriteReportFile", ENOENT}, "its directory is not there"},
      {{kErrDiskWrite, "WriteReportFile"}, "write error or disk full"},
      {{kErrAccessDenied, "WriteReportFile", EINVAL}, "access denied"},
  };
  for (const Case& c : cases) {
    // The system number is printed on a mismatch to tell which row failed.
    EXPECT_EQ(FailureText(c.error), c.text) << c.error.system_error;
  }
}

}  // namespace
}  // namespace zmk
