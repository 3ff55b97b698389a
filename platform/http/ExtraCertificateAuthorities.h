#pragma once
// Trusting one more certificate authority for a libcurl transfer, on top of the system's: a mail
// server or an identity provider with a certificate of its own authority (a university's, a test
// machine's). The system's certificates are always checked too.

#include <string>

namespace platform {

// Sets up `curl` (a CURL*) to add the certificates of `caFile` to its store. `caFile` must live
// as long as the transfer. False when this libcurl cannot do it.
bool TrustExtraCaFile(void* curl, const std::string* caFile);

} // namespace platform
