/*
 * Makes two self-signed certificates by running the openssl program once for each during
 * construction. Each run writes a key file and a certificate file into the object's temporary
 * directory. A failed run becomes an exception, so a constructed object has both pairs.
 */
#include "platform/net/TestCertificates.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace unveil::testing {

namespace {

// Runs the program with `args` (no shell), its output dropped; true when it exits with 0.
bool run(std::vector<std::string> args) {
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must stay unchanged until the spawn call
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  // A signal can interrupt the wait, so EINTR means waiting again; other errors count as failure.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The header declares dir_ before both identities, so the directory exists when make builds paths
// in it.
TestCertificates::TestCertificates()
    : local_(make("local", "IP:127.0.0.1,DNS:localhost")), elsewhere_(make("elsewhere", "DNS:elsewhere.invalid")) {}

TlsIdentity TestCertificates::make(const std::string& name, const std::string& altNames) {
  TlsIdentity identity{dir_ / (name + ".pem"), dir_ / (name + ".key")};
  // An elliptic-curve key is made in milliseconds; a day is all a test run needs.
  const bool made =
      run({UNVEIL_OPENSSL_PROGRAM, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
           "-nodes", "-days", "1", "-subj", "/CN=Unveil test " + name, "-addext", "subjectAltName=" + altNames,
           "-keyout", identity.keyFile, "-out", identity.certificateFile});
  if (!made) throw std::runtime_error(std::string("could not make a test certificate with ") + UNVEIL_OPENSSL_PROGRAM);
  return identity;
}

}  // namespace unveil::testing
