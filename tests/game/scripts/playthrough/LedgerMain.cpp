// playthrough-ledger SCRIPT...: the save each checkpoint of the day scripts must find, as
// JSON on stdout (see Ledger.h); exit 1 naming the line of an event the rules do not allow.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/game/scripts/playthrough/Ledger.h"

int main(int argc, char** argv) {
  using namespace quill::playthrough;
  if (argc < 2) {
    std::fputs("usage: playthrough-ledger SCRIPT...\n", stderr);
    return 2;
  }
  std::vector<Script> scripts;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "playthrough-ledger: cannot read %s\n", argv[i]);
      return 2;
    }
    scripts.push_back({std::filesystem::path(argv[i]).filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  try {
    std::fputs(toJson(keepLedger(scripts)).c_str(), stdout);
  } catch (const LedgerError& e) {
    std::fprintf(stderr, "playthrough-ledger: %s\n", e.what());
    return 1;
  }
  return 0;
}
