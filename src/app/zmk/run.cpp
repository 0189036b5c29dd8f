/*
 * Turns one data file into a log. RunProgram calls RunConversion, turns a thrown run-time error or
 * memory shortage into a console line and a status, and flushes the console last. RunConversion
 * checks the layout, the arguments and the data file in turn, and a check that fails ends the run
 * with a message and status 0.
 */
#include "app/zmk/run.h"

#include <memory>
#include <new>

#include "model/country_list.h"
#include "model/layout.h"
#include "platform/limits.h"
#include "platform/run_error.h"
#include "scoring/check.h"
#include "text/file_utils.h"
#include "zmklog/log_writer.h"

namespace zmk {

namespace {

constexpr const char* kBanner = "  Dravik to log conversion program, version 1,22";
constexpr const char* kUsage[] = {
    "", "  Syntax: ZMK FileName",
    "", "     e.g. ZMK C:\\DRAVIK\\DV_C_144\\DV931102\\DV931102.DAT",
    "", "  Output is ZMK.LOG in current directory"};

}  // namespace

int RunProgram(Env& env, const std::vector<std::string>& args, int out_fd) {
  Console console;
  int status;
  try {
    status = RunConversion(env, console, args);
  } catch (const RunError& error) {
    console.WriteLine(RunErrorLine(error));
    status = error.code;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc carries no code or place, so both are supplied here and the line is built
    // like that of a RunError.
    console.WriteLine(RunErrorLine({kErrOutOfMemory, kRunConversionLocation}));
    status = kErrOutOfMemory;
  }
  console.Flush(out_fd);
  return status;
}

int RunConversion(Env& env, Console& console, const std::vector<std::string>& args) {
  console.WriteLine(kBanner);

  LayoutConfig layout;
  // This comes before the argument check, so without a layout the usage text is not shown.
  if (!LoadLayout(env, layout)) {
    console.WriteLine("  Could not load ZMK.INI");
    return 0;
  }
  if (args.size() != 1) {
    for (const char* line : kUsage) console.WriteLine(line);
    return 0;
  }

  const std::string& data_file = args[0];  // whole: a cut path could name another file
  if (!FileExists(env, data_file)) {
    console.WriteLine("  File not found");
    return 0;
  }

  CountryList countries;
  bool has_countries = !layout.COUNTRYFILE.empty();
  if (has_countries) LoadCountryFile(env, layout.COUNTRYFILE, countries);

  // `checked` owns the log that `log` refers to, so it must outlive WriteLog. The country list is
  // null, not empty, when the layout names no file.
  std::unique_ptr<CheckedDataFile> checked = LoadAndCheck(
      env, {&data_file, nullptr}, {has_countries ? &countries : nullptr, Reading::kPlain, true});
  const LoadedLog& log = checked->log;
  if (log.count == 0) {
    console.WriteLine("No QSOs in file");
    return 0;
  }
  WriteLog(env, {log.table, log.rules, layout, log.band_letter}, log.count);
  return 0;
}

}  // namespace zmk
