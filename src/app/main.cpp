#include <iostream>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "app/SaveCommands.hpp"
#include "platform/engine/Paths.hpp"
#include "platform/log/Printable.hpp"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // One heap for every thread. The picture decoders' threads would each get an arena of their
  // own, and what a decode frees there stays in the process: two megabytes of a 20-level session,
  // for locking that the few decodes a scene makes never notice.
  mallopt(M_ARENA_MAX, 1);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = unveil::CommandLine::parse(args, error);
  if (!cl) {
    std::cerr << "unveil: " << unveil::printable(error) << "\n" << unveil::CommandLine::usage();
    return 2;
  }
  if (cl->help) {
    std::cout << unveil::CommandLine::usage();
    return 0;
  }
  if (cl->version) {
    std::cout << "unveil " << UNVEIL_VERSION << "\n";
    return 0;
  }
  if (!cl->exportSave.empty() || !cl->importSave.empty()) {
    std::string store = cl->store;
    if (store.empty()) {
      const std::string pref = unveil::Paths::prefDir("Unveil", "Unveil");
      if (!pref.empty()) store = pref + "player.db";
    }
    return cl->exportSave.empty() ? unveil::importSave(store, cl->importSave, std::cout, std::cerr)
                                  : unveil::exportSave(store, cl->exportSave, std::cout, std::cerr);
  }
  return unveil::runApp(*cl);
}
