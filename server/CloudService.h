#pragma once
// CloudService: the Halden cloud service's HTTPS interface in front of PostgreSQL (Store.h).
// Every process is stateless: sessions, codes and records live in the database, so any number of
// processes can serve behind a load balancer.
//
// Sign-up and sign-in (no session needed):
//   POST /v1/codes            {email}                        mails a new four-digit code
//   POST /v1/codes/check      {email, code}                  {"verdict": "correct"|"wrong"|"expired"|"noAttemptsLeft"}
//   POST /v1/addresses        {email}                        {"manualAccount": bool, "provider": "Google"|"Microsoft"|""}
//   POST /v1/accounts         {name, email, password}        a manual account, once the address's code was confirmed
//   POST /v1/sessions         {email, password}              signs a manual account in
//   POST /v1/sessions/provider {provider, idToken, nonce}    signs a Google or Microsoft account in (made on first use)
// Each sign-in answers {"token", "expiresIn", "record", "created"}: a new random session token,
// stored only as its SHA-256 hash, and the student's record without any password hash.
//
// With a session (Authorization: Bearer <token>), only below "game_users"/<the session's student>:
//   POST /v1/read {path, query?}   POST /v1/write {path, value}   POST /v1/update {writes: [[path, value]...]}
//   POST /v1/increment {path, amount}                             DELETE /v1/sessions/current
// An unknown, expired or revoked token gets 401; a path outside the student's record gets 403 and
// changes nothing.

#include "platform/mail/MailSender.h"
#include "platform/signin/IdentityProviderSettings.h"
#include "server/IdTokenChecker.h"
#include "server/PgConnection.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace cloud {

struct CloudServiceSettings {
    std::string host = "127.0.0.1";
    int port = 8443; // 0: a free port
    std::string certificateFile;
    std::string keyFile;
    std::string databaseConninfo;
    size_t databaseConnections = 8;
    size_t threads = 16;
    std::chrono::seconds sessionLifetime{std::chrono::hours(24 * 30)};
    std::chrono::seconds codeLifetime{std::chrono::minutes(15)};
    int codeAttempts = 5;
    // The verification mail: SMTP when mail.host is set, else .eml files in outbox.
    platform::MailSettings mail;
    std::string pictureUrl;
    std::filesystem::path outbox;
    platform::IdentityProviderSettings identity;
};

class CloudService {
public:
    explicit CloudService(CloudServiceSettings settings);
    ~CloudService();

    // Opens the database (creating the tables) and binds the port; fails with the reason.
    engine::Result<void> Prepare();
    int Port() const { return port_; }
    // Serves until Stop() (from any thread).
    void Serve();
    void Stop();

private:
    void Routes();
    CloudServiceSettings settings_;
    PgPool pool_;
    IdTokenChecker tokens_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

} // namespace cloud
