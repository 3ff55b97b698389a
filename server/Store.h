#pragma once
// Store: the service's tables in PostgreSQL and every statement the service runs on them.
//
//   students  one row per student: user_id (the record's name under "game_users"), the address
//             in lower case, the provider ("Ts", "Google", "Microsoft"), the Argon2id hash of a
//             manual account's password (never part of the record), and the record itself
//             (jsonb, the stored form of "game_users"/<user_id>; NULL when the node is empty).
//             Look-ups by id use the primary key, by address the (email_lower, provider) index;
//             a partial unique index keeps one manual account per address.
//   sessions  the SHA-256 of each session token (the token itself is never stored), its
//             student, expiry and revocation time.
//   codes     the mailed sign-up code of an address: salted SHA-256 of the code, expiry, wrong
//             attempts, and whether it was confirmed.
//
// Statements are constants; values from outside are parameters (PgConnection.h). A change of a
// record locks its row (SELECT ... FOR UPDATE) for the read, change and write, so two devices'
// changes of one record, increments included, are applied one after the other.

#include "server/PgConnection.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cloud {

struct ManualAccount {
    std::string userId;
    std::string passwordHash;
};

struct AddressInfo {
    bool manualAccount = false;
    std::string provider; // "Google" or "Microsoft" when one holds the address; else ""
};

enum class CodeVerdict { Correct, Wrong, Expired, NoAttemptsLeft };

class Store {
public:
    explicit Store(PgConnection& c) : c_(c) {}

    // Creates the tables and indexes that are missing (safe to run from several processes).
    engine::Result<void> Migrate();

    // ---- sessions ----
    engine::Result<void> CreateSession(const std::string& tokenHash, const std::string& userId, std::chrono::seconds lifetime);
    // The student of a live session (not expired, not revoked); nullopt otherwise.
    engine::Result<std::optional<std::string>> SessionStudent(const std::string& tokenHash);
    engine::Result<void> RevokeSession(const std::string& tokenHash);

    // ---- students ----
    engine::Result<std::optional<nlohmann::json>> Record(const std::string& userId);
    engine::Result<bool> StudentExists(const std::string& userId);
    engine::Result<AddressInfo> Address(const std::string& emailLower);
    engine::Result<std::vector<ManualAccount>> ManualAccounts(const std::string& emailLower);
    // Fails with "addressTaken" for a second manual account of an address.
    engine::Result<void> InsertStudent(const std::string& userId, const std::string& emailLower, const std::string& provider,
                                       const std::optional<std::string>& passwordHash, const nlohmann::json& record);
    // Runs `change` on the record with its row locked and writes what it leaves (one transaction).
    // Fails with "noStudent" when the row is missing.
    engine::Result<nlohmann::json> ChangeRecord(const std::string& userId,
                                                const std::function<engine::Result<nlohmann::json>(nlohmann::json& record)>& change);

    // ---- sign-up codes ----
    engine::Result<void> PutCode(const std::string& emailLower, const std::string& codeHash, const std::string& salt,
                                 std::chrono::seconds lifetime);
    // Judges a typed code (`hashOf(salt)` gives its hash); a wrong one uses up an attempt, a
    // correct one marks the code confirmed.
    engine::Result<CodeVerdict> JudgeCode(const std::string& emailLower, const std::function<std::string(const std::string& salt)>& hashOf,
                                          int maxAttempts);
    // Whether the address holds a confirmed, unexpired code; the code is used up when `take`.
    engine::Result<bool> ConfirmedCode(const std::string& emailLower, bool take);

    engine::Result<void> Begin() { return Void(c_.Exec("BEGIN")); }
    engine::Result<void> Commit() { return Void(c_.Exec("COMMIT")); }
    void Rollback() { (void)c_.Exec("ROLLBACK"); }

private:
    static engine::Result<void> Void(const engine::Result<PgRows>& r) {
        return r.Ok() ? engine::Result<void>::Success() : engine::Result<void>::Failure(r.ErrorText());
    }
    PgConnection& c_;
};

} // namespace cloud
