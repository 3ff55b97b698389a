#include "platform/http/ExtraCertificateAuthorities.h"
#include "platform/http/CurlLibrary.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace platform {

namespace {
// Adds the extra CAs to the store libcurl has already filled with the system's.
CURLcode AddCaFile(CURL*, void* sslContext, void* user) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return X509_STORE_load_file(store, static_cast<const std::string*>(user)->c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}
} // namespace

bool TrustExtraCaFile(void* handle, const std::string* caFile) {
    CURL* curl = static_cast<CURL*>(handle);
    if (Curl().easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, AddCaFile) != CURLE_OK) return false;
    Curl().easy_setopt(curl, CURLOPT_SSL_CTX_DATA, caFile);
    // A cached store would carry these CAs over to other transfers.
    Curl().easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    return true;
}

} // namespace platform
