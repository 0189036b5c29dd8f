/*
 * Prints the banner and then tests, in this order, that the layout loads, that there is exactly
 * one argument and that the data file exists. The first test to fail prints its own message and
 * ends the run with status 0.
 */
#include "driver/run.h"

#include "driver/layout.h"
#include "driver/run_state.h"
#include "model/qso_table.h"
#include "util/file_utils.h"

namespace zmk {

namespace {

constexpr const char* kBanner = "  Dravik to log conversion program, version 1,22";
constexpr const char* kUsage[] = {
    "",
    "  Syntax: ZMK FileName",
    "",
    "     e.g. ZMK C:\\DRAVIK\\DV_C_144\\DV931102\\DV931102.DAT",
    "",
    "  Output is ZMK.LOG in current directory"};

}  // namespace

int RunConversion(Env& env, Console& console, const std::vector<std::string>& args) {
  console.WriteLine(kBanner);

  LayoutConfig layout;
  // Tested before the arguments, so a missing layout is reported even when the command line is
  // wrong too.
  if (!LoadLayout(env, layout)) {
    console.WriteLine("  Could not load ZMK.INI");
    return 0;
  }
  if (args.size() != 1) {
    for (const char* line : kUsage) console.WriteLine(line);
    return 0;
  }

  RunState state;
  state.DataFileName = args[0];  // kept whole: a cut path could name another file
  if (!FileExists(env, state.DataFileName)) {
    console.WriteLine("  File not found");
    return 0;
  }

  QsoTable table;
  ReserveQsoTable(table);
  return 0;
}

}  // namespace zmk
