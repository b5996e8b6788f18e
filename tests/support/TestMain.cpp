#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // A home of the tests' own: what the game writes into the player's folders (a backup into the
  // documents folder) stays in the build tree, never in the home of whoever runs the tests.
  const std::string home = std::string(UNVEIL_BINARY_DIR) + "/test-home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  return RUN_ALL_TESTS();
}
