/*
 * Serves the HTTPS routes by which a device signs up, signs in and works on its student's record
 * in PostgreSQL. Prepare migrates the database, sets up the server, registers the routes and binds
 * the port; Serve then blocks until Stop. A request's JSON is parsed by Body, its handler runs on
 * one pooled connection lent by withStore, and Answer, Refuse or failed fills the response. The
 * sign-in routes end in signedIn, which hands out a token; the record routes turn that token back
 * into a student id before they look at a path. Handler threads share the settings, the pool and
 * the token checker, and keep no request state in the object.
 */
#include "server/CloudService.h"

#include "core/GameUser.h"
#include "platform/cloud/CloudProtocol.h"
#include "platform/cloud/CloudValue.h"
#include "platform/cloud/DatabasePath.h"
#include "platform/cloud/PushKey.h"
#include "platform/content/Content.h"
#include "platform/mail/SmtpMailSender.h"
#include "platform/mail/VerificationMail.h"
#include "platform/signin/AuthService.h"
#include "platform/system/CryptoRandom.h"
#include "platform/text/TextUtil.h"
#include "server/RecordTree.h"
#include "server/Store.h"

#include <httplib.h>
#include <openssl/sha.h>
#include <sodium.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sys/stat.h>

namespace cloud {

using engine::Result;
using halden::GameUser;
using nlohmann::json;
using platform::CloudValue;

namespace {

// Argon2id at the app's cost: 2 passes over 19 MiB.
constexpr unsigned long long kPasses = 2;
// libsodium takes this limit in bytes: 19 << 20 is 19,922,944. A change of either cost touches new
// hashes alone, because the encoded hash carries its own parameters and verification reads them
// from there.
constexpr size_t kMemoryBytes = 19u << 20;
// 524,288 bytes, compared with the compact JSON text of the whole record after a write or update,
// not with the size of the request.
constexpr size_t kMaxRecordBytes = 512u << 10;

// The replace handler swaps invalid UTF-8 for U+FFFD; with the default handler dump would throw on
// such a string and the answer would be lost.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// The error string is a short code for the device to act on; details belong in the log, not here.
void Refuse(httplib::Response& res, int status, const std::string& error) { Answer(res, status, {{"error", error}}); }

// Parses without exceptions. An array, a number or broken JSON gives nullopt, so callers can use
// find, value and contains on the result as on an object.
std::optional<json> Body(const httplib::Request& req) {
    json j = json::parse(req.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A missing member and one of another type both read as an empty string: {"email": 5} gives ""
// just as {} does. Callers therefore need no type check but must be ready for "".
std::string Text(const json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Gives 64 lowercase hex digits, high half of each byte first: 0xAF becomes "af". Stored tokens
// and codes are matched in this exact form, so changing it would make the existing rows
// unfindable.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The result is libsodium's encoded string, with algorithm, costs and a fresh random salt inside,
// so hashing one password twice gives two different texts. It is empty when hashing fails, for
// example for lack of memory; callers must test for that before storing it.
std::string HashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasses, kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) return {};
    return out;
}

// The prefix test turns away an empty or foreign stored value before libsodium sees it. The
// comparison takes the costs and the salt from the stored string, so it takes about as long as
// making the hash did.
bool VerifyPassword(const std::string& password, const std::string& stored) {
    return stored.starts_with("$argon2") && crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

// A hash to check against when an address has no account, so that a wrong address costs as
// long as a wrong password.
const std::string& DecoyHash() {
    // Built on the first call; the language makes the initialisation of a local static
    // thread-safe. Prepare makes that first call, otherwise the first unknown address would pay
    // for a hash and a check together.
    static const std::string decoy = HashPassword(platform::CryptoRandom::HexToken(16));
    return decoy;
}

// The session token handed to the device and the form the database keeps of it.
std::string NewToken() {
    // 32 random bytes are 256 bits, too many to try out, so a plain SHA-256 is enough for the
    // stored form. The four-digit codes, with few possible values, get a salt as well.
    const std::vector<uint8_t> bytes = platform::CryptoRandom::Bytes(32);
    return platform::JwtVerifier::Base64UrlEncode(std::span<const uint8_t>(bytes.data(), bytes.size()));
}

// The scheme is matched with exact case, and 7 is the length of "Bearer " with its blank. A
// missing header, another scheme or "Bearer " with nothing after it all give an empty string,
// which callers treat as no session.
std::string BearerToken(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    return h.starts_with("Bearer ") ? h.substr(7) : std::string();
}

// What a device gets of its record: the stored form, without any password member.
json ForDevice(json record) {
    // The test is needed because erase by key throws on anything but an object, and a record can
    // be null here. It removes the top-level member, so it has to run on the whole record, not on
    // a node below it.
    if (record.is_object()) record.erase("password");
    return record;
}

// Builds the first record by way of GameUser's own JSON, so its member names are those of that
// class. The password member stays blank: the hash is passed to InsertStudent as a separate
// argument.
json NewRecord(const std::string& id, const std::string& email, const std::string& name, const std::string& picture) {
    GameUser u;
    u.userId = id;
    u.userEmail = email;
    u.userName = name;
    u.userImgUrl = picture;
    u.password = "";
    u.dateLogin = "data";
    u.logins = 0;
    // If the conversion fails, an empty object takes its place, so the assignment below still has
    // an object to add its member to.
    json record = CloudValue::ToStored(json::parse(u.ToJson())).ValueOr(json::object());
    record["DaysHistogram"] = json::parse(R"({"Monday":"","Tuesday":"","Wednesday":"","Thursday":"","Friday":"","Saturday":"","Sunday":""})");
    return record;
}

struct Failure {
    int status;
    std::string error;
};

} // namespace

// The pool and the token checker read settings_, not the parameter, which has been moved from by
// then. That works because settings_ is declared before them in the class and members are
// initialised in declaration order; moving it down would hand them an unconstructed object.
CloudService::CloudService(CloudServiceSettings settings)
    : settings_(std::move(settings)), pool_(settings_.databaseConninfo, settings_.databaseConnections), tokens_(settings_.identity) {}

// Defined here, where httplib::Server is a complete type. The header has just a forward
// declaration, with which the unique_ptr could not delete the server.
CloudService::~CloudService() = default;

// Must succeed before Serve is called. The order matters: libsodium before any hashing, the tables
// before any route can query them, the routes before the port is bound. The first step that fails
// ends it with its reason.
Result<void> CloudService::Prepare() {
    // sodium_init returns 1 when the library was already started, so a negative value alone is a
    // failure.
    if (sodium_init() < 0) return Result<void>::Failure("libsodium could not start");
    auto lease = pool_.Acquire();
    if (!lease.Ok()) return Result<void>::Failure(lease.ErrorText());
    if (auto m = Store(*lease.Value()).Migrate(); !m.Ok()) return m;
    if (settings_.certificateFile.empty() || settings_.keyFile.empty())
        return Result<void>::Failure("the service needs tls.certificate and tls.key");
    server_ = std::make_unique<httplib::SSLServer>(settings_.certificateFile.c_str(), settings_.keyFile.c_str());
    // The constructor does not report an unreadable certificate or key; the server has to be
    // asked.
    if (!server_->is_valid()) return Result<void>::Failure("the certificate or its key could not be loaded");
    // Copied to a local so that the factory captures a number and not this object. httplib owns
    // and deletes the pool it returns. With the default settings 16 workers share 8 database
    // connections.
    const size_t threads = settings_.threads;
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // 1,048,576 bytes, twice kMaxRecordBytes, so a record at its limit fits in one request in
    // compact form together with its path. httplib itself refuses larger bodies.
    server_->set_payload_max_length(1u << 20);
    server_->set_tcp_nodelay(true);
    server_->set_read_timeout(30, 0);
    server_->set_write_timeout(30, 0);
    // Registered before listening starts, because httplib's workers read the route tables without
    // a lock.
    Routes();
    // The two calls report differently: bind_to_any_port returns the chosen port or -1,
    // bind_to_port a bool. Both are brought to a port number or -1, so one test below covers them
    // and Port() gives the real port even when 0 was asked for.
    if (settings_.port == 0) port_ = server_->bind_to_any_port(settings_.host.c_str());
    else port_ = server_->bind_to_port(settings_.host.c_str(), settings_.port) ? settings_.port : -1;
    if (port_ <= 0) return Result<void>::Failure("the port could not be bound on " + settings_.host);
    (void)DecoyHash();
    return Result<void>::Success();
}

// Blocks the calling thread. It needs a successful Prepare, since server_ is null before that.
void CloudService::Serve() { server_->listen_after_bind(); }

// The test covers a Stop after a Prepare that failed before it made the server.
void CloudService::Stop() {
    if (server_) server_->stop();
}

// The helpers below are lambdas captured by value, because the handlers outlive this method. The
// inner lambdas given to withStore capture by reference, which is fine since withStore runs them
// before it returns; one kept for later would refer to dead locals.
void CloudService::Routes() {
    httplib::Server& s = *server_;

    // Runs `handler` with a pooled connection; a database that cannot be reached answers 503.
    auto withStore = [this](httplib::Response& res, const std::function<void(Store&)>& handler) {
        auto lease = pool_.Acquire();
        if (!lease.Ok()) {
            std::cerr << "halden-cloud: " << lease.ErrorText() << "\n";
            return Refuse(res, 503, "unavailable");
        }
        // The lease lives until the handler returns, so all steps of a request, a transaction
        // included, run on the same connection.
        Store store(*lease.Value());
        handler(store);
    };
    // Sends the reason to the log and a bare 503 to the device, so database texts do not leave the
    // server.
    auto failed = [](httplib::Response& res, const std::string& why) {
        std::cerr << "halden-cloud: " << why << "\n";
        Refuse(res, 503, "unavailable");
    };
    // A signed-in answer: a new session for the student.
    auto signedIn = [this, failed](httplib::Response& res, Store& store, const std::string& userId, const json& record, bool created) {
        // The plain token exists in this answer alone, while the database gets its hash. The
        // session is stored before the answer is built, so a device is not given a token that the
        // next request would find unknown.
        const std::string token = NewToken();
        if (auto r = store.CreateSession(Sha256Hex(token), userId, settings_.sessionLifetime); !r.Ok()) return failed(res, r.ErrorText());
        Answer(res, created ? 201 : 200,
               {{"token", token}, {"expiresIn", settings_.sessionLifetime.count()}, {"record", ForDevice(record)}, {"created", created}});
    };
    // The student of the request's session; answers 401 itself when there is none.
    auto student = [failed](const httplib::Request& req, httplib::Response& res, Store& store) -> std::optional<std::string> {
        // An empty result means the response is already filled in, be it 401 or 503, and the
        // caller must return without touching it.
        const std::string token = BearerToken(req);
        if (token.empty()) {
            Refuse(res, 401, "session");
            return std::nullopt;
        }
        auto who = store.SessionStudent(Sha256Hex(token));
        if (!who.Ok()) {
            failed(res, who.ErrorText());
            return std::nullopt;
        }
        // A failed query was handled above; here the query worked and found no session. The empty
        // value is then returned as it is.
        if (!who.Value()) Refuse(res, 401, "session");
        return who.Value();
    };
    // The path below the student's own record, or a refusal.
    auto ownPath = [](const json& body, const std::string& key, const std::string& userId) {
        // A missing path is passed on as null, so OwnRelative judges it together with paths of a
        // wrong type or form.
        auto it = body.find(key);
        return RecordTree::OwnRelative(it == body.end() ? json() : *it, userId);
    };
    auto refusePath = [](httplib::Response& res, const std::string& code) {
        // OwnRelative tells its two kinds of refusal apart by error text: "403" is a path outside
        // the student's record, and any other text is treated as a malformed path.
        if (code == "403") Refuse(res, 403, "forbidden");
        else Refuse(res, 400, "path");
    };
    auto fits = [](const json& record) { return record.is_null() || record.dump().size() <= kMaxRecordBytes; };

    s.Get("/v1/health", [withStore](const httplib::Request&, httplib::Response& res) {
        withStore(res, [&](Store& store) {
            // The id does not matter, nor whether it is found: a query that runs at all proves
            // that the database answers.
            auto r = store.StudentExists("");
            if (r.Ok()) Answer(res, 200, json::object());
            else Refuse(res, 503, "unavailable");
        });
    });

    // ---- sign-up codes ----
    s.Post("/v1/codes", [this, withStore, failed](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        const std::string email = body ? Text(*body, "email") : "";
        if (!platform::IsValidMailAddress(email)) return Refuse(res, 400, "address");
        withStore(res, [&](Store& store) {
            // Starting at 1000 keeps the code free of leading zeros. The check route parses the
            // typed code and prints it again before hashing, and a code such as 0042 would come
            // back as 42 and not match.
            const int code = platform::CryptoRandom::RangeInt(1000, 9999);
            const std::string salt = platform::CryptoRandom::HexToken(16);
            // Stored before the mail goes out, so a code that arrives can be checked. The row is
            // keyed by the lowercased address, while the mail uses the address as typed. The
            // order, salt then code, must stay the same as in the check route.
            if (auto r = store.PutCode(Lower(email), Sha256Hex(salt + std::to_string(code)), salt, settings_.codeLifetime); !r.Ok())
                return failed(res, r.ErrorText());
            platform::MailMessage message;
            message.to = email;
            message.subject = platform::VerificationMail::Subject();
            message.htmlBody = platform::VerificationMail::Body(code, settings_.pictureUrl);
            Result<void> sent = Result<void>::Success();
            if (!settings_.mail.host.empty()) {
                sent = platform::SmtpMailSender::SendNow(settings_.mail, message);
            } else {
                // No mail server: the message goes to the outbox folder, for a developer's machine.
                message.from = settings_.mail.DefaultFrom().empty() ? "halden-cloud@localhost" : settings_.mail.DefaultFrom();
                auto text = platform::ComposeMimeMessage(message);
                if (!text.Ok()) sent = Result<void>::Failure(text.ErrorText());
                else {
                    // The error code keeps create_directories from throwing. It is not read,
                    // because a folder that could not be made shows up as a failed stream below.
                    std::error_code ec;
                    std::filesystem::create_directories(settings_.outbox, ec);
                    const auto file = settings_.outbox / (platform::PushKey::Generate() + ".eml");
                    std::ofstream out(file, std::ios::binary);
                    out << text.Value();
                    // Closed before the stream is tested: buffered bytes are written at this
                    // point, so a full disk sets the error state here.
                    out.close();
                    ::chmod(file.c_str(), 0600);
                    if (!out) sent = Result<void>::Failure("the outbox could not be written");
                }
            }
            if (!sent.Ok()) {
                // Separates an address the mail server turned down, which the student can correct,
                // from a fault on the service's side. Both answer 502, but the first is not
                // logged.
                const bool recipient = platform::IsRecipientRefused(sent.ErrorText());
                if (!recipient) std::cerr << "halden-cloud: the verification mail could not be sent: " << sent.ErrorText() << "\n";
                return Refuse(res, 502, recipient ? "recipient" : "unavailable");
            }
            Answer(res, 200, json::object());
        });
    });

    s.Post("/v1/codes/check", [this, withStore, failed](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        const std::string email = Lower(Text(*body, "email"));
        // ParseInt accepts surrounding blanks, a plus sign and leading zeros, so " 1234 " and
        // "01234" both count as 1234. Text that is no integer gives nullopt and is still judged
        // below.
        const std::optional<int> typed = platform::TextUtil::ParseInt(Text(*body, "code"));
        withStore(res, [&](Store& store) {
            // The salt is in the stored row, so JudgeCode calls back with it to get the hash of
            // the typed code. For unreadable input the callback returns "-", which cannot equal a
            // hash of 64 hex digits.
            auto verdict = store.JudgeCode(
                email, [&](const std::string& salt) { return typed ? Sha256Hex(salt + std::to_string(*typed)) : std::string("-"); },
                settings_.codeAttempts);
            if (!verdict.Ok()) return failed(res, verdict.ErrorText());
            // Indexed by the verdict's numeric value, so the order here must follow that of the
            // enumeration, and a new verdict needs a name at its place.
            static constexpr const char* names[] = {"correct", "wrong", "expired", "noAttemptsLeft"};
            Answer(res, 200, {{"verdict", names[int(verdict.Value())]}});
        });
    });

    s.Post("/v1/addresses", [withStore, failed](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        withStore(res, [&](Store& store) {
            auto info = store.Address(Lower(Text(*body, "email")));
            if (!info.Ok()) return failed(res, info.ErrorText());
            Answer(res, 200, {{"manualAccount", info.Value().manualAccount}, {"provider", info.Value().provider}});
        });
    });

    // ---- accounts and sessions ----
    s.Post("/v1/accounts", [withStore, failed, signedIn](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        // Lengths are counted in code points: the name needs at least 4 and the password at least
        // 6. "Ana" is refused, while "José" passes with 4, although it takes 5 bytes.
        const std::string name = Text(*body, "name"), email = Text(*body, "email"), password = Text(*body, "password");
        // The sign-up form's own rules, checked again here.
        if (platform::TextUtil::Length(name) <= 3 || platform::TextUtil::Length(password) <= 5 || !platform::IsValidMailAddress(email) ||
            email.find('.') == std::string::npos || !GameUser::CanBuildId(email))
            return Refuse(res, 400, "invalid");
        withStore(res, [&](Store& store) {
            // A first look, outside the transaction, so that a request without a confirmed code is
            // refused before the expensive hash is made.
            auto confirmed = store.ConfirmedCode(Lower(email), false);
            if (!confirmed.Ok()) return failed(res, confirmed.ErrorText());
            if (!confirmed.Value()) return Refuse(res, 403, "code");
            // Hashed before Begin, so the slow step does not hold a transaction open.
            const std::string hash = HashPassword(password);
            if (hash.empty()) return failed(res, "the password could not be hashed");
            const std::string id = GameUser::CreateId(email, platform::PushKey::Generate().substr(1), "Ts");
            const json record = NewRecord(id, email, name, "");
            if (auto b = store.Begin(); !b.Ok()) return failed(res, b.ErrorText());
            // Asked again because the code may have changed while the password was being hashed.
            // The call with true belongs to the transaction, so whatever it changes is undone with
            // Rollback if the insert fails.
            auto taken = store.ConfirmedCode(Lower(email), true);
            if (!taken.Ok() || !taken.Value()) {
                store.Rollback();
                return taken.Ok() ? Refuse(res, 403, "code") : failed(res, taken.ErrorText());
            }
            if (auto r = store.InsertStudent(id, Lower(email), "Ts", hash, record); !r.Ok()) {
                store.Rollback();
                return r.ErrorText() == "addressTaken" ? Refuse(res, 409, "addressTaken") : failed(res, r.ErrorText());
            }
            // The session is made after the commit. If that last step fails, the device gets 503
            // but the account exists, and the student can sign in through /v1/sessions.
            if (auto c = store.Commit(); !c.Ok()) return failed(res, c.ErrorText());
            signedIn(res, store, id, record, true);
        });
    });

    s.Post("/v1/sessions", [withStore, failed, signedIn](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        const std::string email = Text(*body, "email"), password = Text(*body, "password");
        withStore(res, [&](Store& store) {
            auto accounts = store.ManualAccounts(Lower(email));
            if (!accounts.Ok()) return failed(res, accounts.ErrorText());
            if (accounts.Value().empty()) {
                (void)VerifyPassword(password, DecoyHash());
                return Refuse(res, 401, "wrongCredentials");
            }
            // One address may have several manual accounts. They are tried in the order given, and
            // the first whose hash matches the password is signed in.
            for (const ManualAccount& account : accounts.Value()) {
                if (!VerifyPassword(password, account.passwordHash)) continue;
                auto record = store.Record(account.userId);
                if (!record.Ok()) return failed(res, record.ErrorText());
                return signedIn(res, store, account.userId, record.Value().value_or(nullptr), false);
            }
            Refuse(res, 401, "wrongCredentials");
        });
    });

    s.Post("/v1/sessions/provider", [this, withStore, failed, signedIn](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        const std::string provider = Text(*body, "provider");
        // Checked before a connection is borrowed, so a refused token costs the database nothing.
        auto claims = tokens_.Verify(provider, Text(*body, "idToken"), Text(*body, "nonce"));
        if (!claims.Ok()) {
            std::cerr << "halden-cloud: an ID token was refused: " << claims.ErrorText() << "\n";
            return Refuse(res, 401, "idToken");
        }
        const platform::IdTokenClaims& c = claims.Value();
        std::string email = c.email;
        // A token may carry no email claim; the preferred user name stands in for it when it has
        // the form of an address, that is, contains an @.
        if (email.empty() && c.preferredUsername.find('@') != std::string::npos) email = c.preferredUsername;
        if (email.empty() || !GameUser::CanBuildId(email)) return Refuse(res, 400, "address");
        // The same ids the app builds: Google's own id of the account, and for Microsoft the id
        // the sign-in service derives from the token's subject.
        const std::string idAuth =
            provider == "Google" ? c.subject : platform::AuthService::DeriveUserId(tokens_.Config(provider)->providerId, c.subject);
        // The lookup below relies on the same claims giving the same id at each sign-in; a change
        // in how it is put together would leave existing students without their records.
        const std::string id = GameUser::CreateId(email, idAuth, provider);
        withStore(res, [&](Store& store) {
            // Three cases follow: a row with a record signs in, a row whose record is null gets a
            // fresh one, and no row at all leads to an insert.
            auto record = store.Record(id);
            if (!record.Ok()) return failed(res, record.ErrorText());
            if (record.Value() && !record.Value()->is_null()) return signedIn(res, store, id, *record.Value(), false);
            json fresh = NewRecord(id, email, c.name, provider == "Google" ? c.picture : "");
            if (record.Value()) {
                // The row is there but its node was emptied: the record is made again.
                auto put = store.ChangeRecord(id, [&](json& r) -> Result<json> {
                    r = fresh;
                    return json();
                });
                if (!put.Ok()) return failed(res, put.ErrorText());
            } else if (auto r = store.InsertStudent(id, Lower(email), provider, std::nullopt, fresh); !r.Ok()) {
                return failed(res, r.ErrorText());
            }
            // A record made again counts as created too, so the device gets 201 and true in both
            // cases.
            signedIn(res, store, id, fresh, true);
        });
    });

    s.Delete("/v1/sessions/current", [withStore, failed](const httplib::Request& req, httplib::Response& res) {
        withStore(res, [&](Store& store) {
            const std::string token = BearerToken(req);
            // The session is not looked up first; the hash goes straight to RevokeSession, and
            // success has no body.
            if (token.empty()) return Refuse(res, 401, "session");
            if (auto r = store.RevokeSession(Sha256Hex(token)); !r.Ok()) return failed(res, r.ErrorText());
            res.status = 204;
        });
    });

    // ---- the student's own record ----
    s.Post("/v1/read", [withStore, failed, student, ownPath, refusePath](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        withStore(res, [&](Store& store) {
            auto who = student(req, res, store);
            if (!who) return;
            auto relative = ownPath(*body, "path", *who);
            if (!relative.Ok()) return refusePath(res, relative.ErrorText());
            platform::QueryParams params;
            if (auto q = body->find("query"); q != body->end()) {
                auto parsed = platform::CloudProtocol::QueryFromJson(*q);
                if (!parsed.Ok()) return Refuse(res, 400, "query");
                params = parsed.Value();
            }
            auto record = store.Record(*who);
            if (!record.Ok()) return failed(res, record.ErrorText());
            // The password member is removed from the whole record before the path is followed.
            // The other way round, a path ending in "password" would reach its value.
            json node = ForDevice(RecordTree::Get(record.Value().value_or(nullptr), {}));
            node = RecordTree::Get(node, relative.Value());
            // The answer names the node by the last part of its path: "Monday" for
            // DaysHistogram/Monday. For the whole record the path is empty, and back() on it would
            // be undefined, so the student's id is used.
            const std::string key = relative.Value().empty() ? *who : relative.Value().back();
            Answer(res, 200, RecordTree::ReadAnswer(key, node, params));
        });
    });

    s.Post("/v1/write", [withStore, failed, student, ownPath, refusePath, fits](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body) return Refuse(res, 400, "body");
        // A missing value counts as null. Conversion comes first, so a value that cannot be stored
        // is refused without a connection.
        auto stored = CloudValue::ToStored(body->value("value", json()));
        if (!stored.Ok()) return Refuse(res, 400, "value");
        withStore(res, [&](Store& store) {
            auto who = student(req, res, store);
            if (!who) return;
            auto relative = ownPath(*body, "path", *who);
            if (!relative.Ok()) return refusePath(res, relative.ErrorText());
            // The size is known after Set has already altered the record in place, so the refusal
            // relies on ChangeRecord not saving when this callback fails. The text "tooLarge"
            // travels back through its result and is told apart from database errors below.
            auto r = store.ChangeRecord(*who, [&](json& record) -> Result<json> {
                RecordTree::Set(record, relative.Value(), stored.Value());
                if (!fits(record)) return Result<json>::Failure("tooLarge");
                return json::object();
            });
            if (!r.Ok()) return r.ErrorText() == "tooLarge" ? Refuse(res, 413, "tooLarge") : failed(res, r.ErrorText());
            Answer(res, 200, json::object());
        });
    });

    s.Post("/v1/update", [withStore, failed, student, ownPath, refusePath, fits](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body || !body->contains("writes") || !(*body)["writes"].is_array()) return Refuse(res, 400, "body");
        withStore(res, [&](Store& store) {
            auto who = student(req, res, store);
            if (!who) return;
            // Each pair is checked and converted before the record is touched, so one bad path or
            // value refuses the whole update and none of it is applied.
            std::vector<std::pair<std::vector<std::string>, json>> writes;
            for (const json& w : (*body)["writes"]) {
                if (!w.is_array() || w.size() != 2) return Refuse(res, 400, "writes");
                // ownPath looks up a member by name, so the bare path is wrapped in an object for
                // it.
                auto relative = ownPath(json{{"path", w[0]}}, "path", *who);
                if (!relative.Ok()) return refusePath(res, relative.ErrorText());
                auto stored = CloudValue::ToStored(w[1]);
                if (!stored.Ok()) return Refuse(res, 400, "value");
                writes.emplace_back(relative.Value(), stored.Value());
            }
            auto r = store.ChangeRecord(*who, [&](json& record) -> Result<json> {
                // Applied in request order, so of two writes to one path the later wins. The size
                // is tested once at the end; a state that is too large between two writes does no
                // harm.
                for (auto& [path, value] : writes) RecordTree::Set(record, path, value);
                if (!fits(record)) return Result<json>::Failure("tooLarge");
                return json::object();
            });
            if (!r.Ok()) return r.ErrorText() == "tooLarge" ? Refuse(res, 413, "tooLarge") : failed(res, r.ErrorText());
            Answer(res, 200, json::object());
        });
    });

    s.Post("/v1/increment", [withStore, failed, student, ownPath, refusePath](const httplib::Request& req, httplib::Response& res) {
        auto body = Body(req);
        if (!body || !body->contains("amount") || !(*body)["amount"].is_number()) return Refuse(res, 400, "body");
        const double asked = (*body)["amount"].get<double>();
        // Tested as a double before the narrowing below, because converting a double outside the
        // range of float is undefined. The amount is then rounded to float: 0.1 becomes about
        // 0.1000000015.
        if (!platform::CloudProtocol::CanRaise(asked)) return Refuse(res, 400, "amount");
        const float amount = float(asked);
        withStore(res, [&](Store& store) {
            auto who = student(req, res, store);
            if (!who) return;
            auto relative = ownPath(*body, "path", *who);
            if (!relative.Ok()) return refusePath(res, relative.ErrorText());
            // An empty path is the whole record, which an increment would replace by a number.
            if (relative.Value().empty()) return Refuse(res, 400, "path");
            auto r = store.ChangeRecord(*who, [&](json& record) -> Result<json> {
                // Read inside the callback, so the sum starts from the same copy of the record
                // that is then changed and not from an earlier read.
                const json current = RecordTree::Get(record, relative.Value());
                // A missing node counts as 0, so the first increment creates it. A text such as
                // "7" is not converted but refused with 409.
                if (!current.is_null() && (!current.is_number() || !platform::CloudProtocol::CanRaise(current.get<double>())))
                    return Result<json>::Failure("notANumber");
                const double raised = platform::CloudProtocol::RaiseNumber(current.is_number() ? current.get<double>() : 0.0, amount);
                RecordTree::Set(record, relative.Value(), raised);
                // Returned as the callback's result so that the device learns the new value
                // without a second read.
                return json(raised);
            });
            if (!r.Ok()) return r.ErrorText() == "notANumber" ? Refuse(res, 409, "notANumber") : failed(res, r.ErrorText());
            Answer(res, 200, {{"value", r.Value()}});
        });
    });
}

} // namespace cloud
