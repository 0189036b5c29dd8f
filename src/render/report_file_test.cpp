#include "render/report_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/failure_text.h"

namespace zmk {
namespace {

// What happened: in words of our own where they say more than the
// system's, else the system's.
TEST(ReportFileTest, FailuresInWords) {
  struct Case {
    RunError error;
    const char* text;
  };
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
      // Else what the system said, and without it what the DOS number means.
      {{kErrAccessDenied, "WriteReportFile", EACCES}, "Permission denied"},
      {{kErrFileNotFound, "WriteReportFile", ENOENT}, "No such file or directory"},
      {{kErrAccessDenied, "WriteReportFile", ELOOP}, "Too many levels of symbolic links"},
      {{kErrAccessDenied, "WriteReportFile", EINVAL}, "Invalid argument"},
      {{kErrDiskWrite, "WriteReportFile"}, "write error or disk full"},
      {{kErrFileNotFound, "WriteReportFile"}, "its directory is not there"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureText(c.error), c.text) << c.error.system_error;
  }
}

}  // namespace
}  // namespace zmk
