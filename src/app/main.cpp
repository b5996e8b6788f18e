#include <iostream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "platform/log/Printable.hpp"

int main(int argc, char** argv) {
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
  return unveil::runApp(*cl);
}
