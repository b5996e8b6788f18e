#pragma once

#include <string>

#include "platform/resources/TempDir.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil::testing {

// Self-signed certificates made for this test run with the openssl program, so no key or
// certificate is ever kept in the source tree. Each certificate is its own authority: a client
// that trusts its file accepts it, any other client refuses it.
class TestCertificates {
 public:
  // Throws when openssl is missing or fails.
  TestCertificates();

  // For 127.0.0.1 and localhost.
  const TlsIdentity& local() const { return local_; }
  // For another host only: a client that checks names refuses it on 127.0.0.1 even when it
  // trusts the certificate.
  const TlsIdentity& elsewhere() const { return elsewhere_; }

 private:
  TlsIdentity make(const std::string& name, const std::string& altNames);

  TempDir dir_;
  TlsIdentity local_;
  TlsIdentity elsewhere_;
};

}  // namespace unveil::testing
