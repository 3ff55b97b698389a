/*
 * Keeps students, sessions and sign-up codes through single SQL statements or short transactions
 * on one borrowed connection. Migrate has to have run once on the database before the other
 * methods can work. ChangeRecord and JudgeCode open and end their own transaction, so they must
 * not be called between Begin and Commit: their COMMIT would end the outer transaction too. Expiry
 * is set and tested with the database's now(), so the clocks of the service's machines play no
 * part.
 */
#include "server/Store.h"

namespace cloud {

using engine::Result;

namespace {
// Run in this order, since sessions refers to students. IF NOT EXISTS leaves an existing table as
// it is, so a column added to a CREATE TABLE here does not reach a database that already has that
// table.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS students ("
    " user_id text PRIMARY KEY,"
    " email_lower text NOT NULL,"
    " provider text NOT NULL,"
    " password_hash text,"
    " record jsonb,"
    " created_at timestamptz NOT NULL DEFAULT now())",
    "CREATE INDEX IF NOT EXISTS students_by_address ON students (email_lower, provider)",
    "CREATE UNIQUE INDEX IF NOT EXISTS students_one_manual_account ON students (email_lower) WHERE provider = 'Ts'",
    "CREATE TABLE IF NOT EXISTS sessions ("
    " token_hash text PRIMARY KEY,"
    " user_id text NOT NULL REFERENCES students (user_id) ON DELETE CASCADE,"
    " created_at timestamptz NOT NULL DEFAULT now(),"
    " expires_at timestamptz NOT NULL,"
    " revoked_at timestamptz)",
    "CREATE INDEX IF NOT EXISTS sessions_by_student ON sessions (user_id)",
    "CREATE TABLE IF NOT EXISTS codes ("
    " email_lower text PRIMARY KEY,"
    " code_hash text NOT NULL,"
    " salt text NOT NULL,"
    " expires_at timestamptz NOT NULL,"
    " wrong_attempts integer NOT NULL DEFAULT 0,"
    " confirmed boolean NOT NULL DEFAULT false)",
};

// Exec sends parameters as text; the ::bigint casts in the statements give this one its type.
std::string Seconds(std::chrono::seconds s) { return std::to_string(s.count()); }

// SQL NULL becomes JSON null. The false argument makes text that does not parse yield a discarded
// value instead of an exception.
nlohmann::json ParseRecord(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}
} // namespace

Result<void> Store::Migrate() {
    // Several processes may start at once: one migrates, the others wait on the lock.
    if (auto r = Begin(); !r.Ok()) return r;
    // The lock belongs to the transaction, so COMMIT or ROLLBACK releases it and no unlock is
    // needed. PostgreSQL also undoes CREATE statements on rollback, so a failure halfway leaves
    // none of them applied.
    if (auto r = c_.Exec("SELECT pg_advisory_xact_lock(4242026)"); !r.Ok()) {
        Rollback();
        return Void(r);
    }
    for (const char* statement : kSchema)
        if (auto r = c_.Exec(statement); !r.Ok()) {
            Rollback();
            return Void(r);
        }
    return Commit();
}

Result<void> Store::CreateSession(const std::string& tokenHash, const std::string& userId, std::chrono::seconds lifetime) {
    return Void(c_.Exec("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES ($1, $2, now() + make_interval(secs => $3::bigint))",
                        {tokenHash, userId, Seconds(lifetime)}));
}

Result<std::optional<std::string>> Store::SessionStudent(const std::string& tokenHash) {
    auto r = c_.Exec("SELECT user_id FROM sessions WHERE token_hash = $1 AND revoked_at IS NULL AND expires_at > now()", {tokenHash});
    if (!r.Ok()) return Result<std::optional<std::string>>::Failure(r.ErrorText());
    if (r.Value().rows.empty()) return std::optional<std::string>();
    return r.Value().rows[0][0];
}

Result<void> Store::RevokeSession(const std::string& tokenHash) {
    // An unknown or already revoked token changes no row and still succeeds, and the first
    // revocation time is kept.
    return Void(c_.Exec("UPDATE sessions SET revoked_at = now() WHERE token_hash = $1 AND revoked_at IS NULL", {tokenHash}));
}

Result<std::optional<nlohmann::json>> Store::Record(const std::string& userId) {
    auto r = c_.Exec("SELECT record::text FROM students WHERE user_id = $1", {userId});
    if (!r.Ok()) return Result<std::optional<nlohmann::json>>::Failure(r.ErrorText());
    // No row gives nullopt, while a row whose record is NULL gives a JSON null. StudentExists
    // answers false for both.
    if (r.Value().rows.empty()) return std::optional<nlohmann::json>();
    return std::optional<nlohmann::json>(ParseRecord(r.Value().rows[0][0]));
}

Result<bool> Store::StudentExists(const std::string& userId) {
    auto r = c_.Exec("SELECT 1 FROM students WHERE user_id = $1 AND record IS NOT NULL", {userId});
    if (!r.Ok()) return Result<bool>::Failure(r.ErrorText());
    return !r.Value().rows.empty();
}

Result<AddressInfo> Store::Address(const std::string& emailLower) {
    // The order by user_id makes the choice of provider below repeatable. With rows Microsoft, Ts
    // and Google in that order, manualAccount is true and provider is "Microsoft", the first that
    // is not "Ts".
    auto r = c_.Exec("SELECT provider FROM students WHERE email_lower = $1 AND record IS NOT NULL ORDER BY user_id", {emailLower});
    if (!r.Ok()) return Result<AddressInfo>::Failure(r.ErrorText());
    AddressInfo info;
    for (const auto& row : r.Value().rows) {
        const std::string provider = row[0].value_or("");
        if (provider == "Ts") info.manualAccount = true;
        else if (info.provider.empty()) info.provider = provider;
    }
    return info;
}

Result<std::vector<ManualAccount>> Store::ManualAccounts(const std::string& emailLower) {
    auto r = c_.Exec("SELECT user_id, password_hash FROM students WHERE email_lower = $1 AND provider = 'Ts' AND record IS NOT NULL"
                     " ORDER BY user_id",
                     {emailLower});
    if (!r.Ok()) return Result<std::vector<ManualAccount>>::Failure(r.ErrorText());
    std::vector<ManualAccount> out;
    for (const auto& row : r.Value().rows) out.push_back({row[0].value_or(""), row[1].value_or("")});
    return out;
}

Result<void> Store::InsertStudent(const std::string& userId, const std::string& emailLower, const std::string& provider,
                                  const std::optional<std::string>& passwordHash, const nlohmann::json& record) {
    auto r = c_.Exec("INSERT INTO students (user_id, email_lower, provider, password_hash, record) VALUES ($1, $2, $3, $4, $5::jsonb)",
                     {userId, emailLower, provider, passwordHash, record.dump()});
    // LastState must be read before the next Exec, which overwrites it. Google and Microsoft rows
    // may share an address, because the unique index on addresses covers 'Ts' rows alone.
    if (!r.Ok() && c_.LastState() == "23505") return Result<void>::Failure("addressTaken");
    return Void(r);
}

Result<nlohmann::json> Store::ChangeRecord(const std::string& userId,
                                           const std::function<Result<nlohmann::json>(nlohmann::json& record)>& change) {
    if (auto b = Begin(); !b.Ok()) return Result<nlohmann::json>::Failure(b.ErrorText());
    // The row stays locked until COMMIT or ROLLBACK, so other changes of this student wait while
    // the callback runs; it should be quick and must not end the transaction itself.
    auto r = c_.Exec("SELECT record::text FROM students WHERE user_id = $1 FOR UPDATE", {userId});
    if (!r.Ok() || r.Value().rows.empty()) {
        Rollback();
        return Result<nlohmann::json>::Failure(r.Ok() ? "noStudent" : r.ErrorText());
    }
    nlohmann::json record = ParseRecord(r.Value().rows[0][0]);
    // The callback edits record in place and returns the answer for the caller. A failed answer
    // rolls back, so edits made before the failure are not stored.
    Result<nlohmann::json> answer = change(record);
    if (!answer.Ok()) {
        Rollback();
        return answer;
    }
    // A record left null is written as SQL NULL rather than as jsonb null, because the other
    // queries test record IS NOT NULL. The row itself stays.
    const std::optional<std::string> text = record.is_null() ? std::nullopt : std::optional<std::string>(record.dump());
    if (auto w = c_.Exec("UPDATE students SET record = $2::jsonb WHERE user_id = $1", {userId, text}); !w.Ok()) {
        Rollback();
        return Result<nlohmann::json>::Failure(w.ErrorText());
    }
    if (auto c = Commit(); !c.Ok()) return Result<nlohmann::json>::Failure(c.ErrorText());
    return answer;
}

Result<void> Store::PutCode(const std::string& emailLower, const std::string& codeHash, const std::string& salt,
                            std::chrono::seconds lifetime) {
    // An address has one code at most: a new one replaces the old and clears its wrong attempts
    // and its confirmation.
    return Void(c_.Exec("INSERT INTO codes (email_lower, code_hash, salt, expires_at) VALUES ($1, $2, $3, now() + make_interval(secs => $4::bigint))"
                        " ON CONFLICT (email_lower) DO UPDATE SET code_hash = EXCLUDED.code_hash, salt = EXCLUDED.salt,"
                        " expires_at = EXCLUDED.expires_at, wrong_attempts = 0, confirmed = false",
                        {emailLower, codeHash, salt, Seconds(lifetime)}));
}

Result<CodeVerdict> Store::JudgeCode(const std::string& emailLower, const std::function<std::string(const std::string& salt)>& hashOf,
                                     int maxAttempts) {
    if (auto b = Begin(); !b.Ok()) return Result<CodeVerdict>::Failure(b.ErrorText());
    // The row lock makes guesses at one address take turns. Without it, two at once could read the
    // same wrong_attempts and both be judged against a count that is too low.
    auto r = c_.Exec("SELECT code_hash, salt, expires_at > now(), wrong_attempts FROM codes WHERE email_lower = $1 FOR UPDATE", {emailLower});
    if (!r.Ok()) {
        Rollback();
        return Result<CodeVerdict>::Failure(r.ErrorText());
    }
    if (r.Value().rows.empty()) {
        Rollback();
        // An address without a code gets the same verdict as a wrong guess, and nothing is
        // counted.
        return CodeVerdict::Wrong;
    }
    const Row& row = r.Value().rows[0];
    const bool live = row[2].value_or("f") == "t";
    const int wrong = std::atoi(row[3].value_or("0").c_str());
    CodeVerdict verdict;
    std::string statement;
    // Expiry and the attempt limit come before the comparison, so a correct code is refused once
    // either applies. These two cases leave statement empty and change nothing.
    if (!live) verdict = CodeVerdict::Expired;
    else if (wrong >= maxAttempts) verdict = CodeVerdict::NoAttemptsLeft;
    else if (hashOf(row[1].value_or("")) == row[0].value_or("")) {
        verdict = CodeVerdict::Correct;
        statement = "UPDATE codes SET confirmed = true WHERE email_lower = $1";
    } else {
        // The guess that uses up the last attempt already reports it. With maxAttempts 5 and 4
        // wrong so far, 4 + 1 >= 5 gives NoAttemptsLeft and stores 5; with 3 so far the verdict is
        // Wrong.
        verdict = wrong + 1 >= maxAttempts ? CodeVerdict::NoAttemptsLeft : CodeVerdict::Wrong;
        statement = "UPDATE codes SET wrong_attempts = wrong_attempts + 1 WHERE email_lower = $1";
    }
    if (!statement.empty())
        if (auto w = c_.Exec(statement, {emailLower}); !w.Ok()) {
            Rollback();
            return Result<CodeVerdict>::Failure(w.ErrorText());
        }
    // The verdict is returned only after the commit, so a caller never sees Correct without the
    // confirmation being stored.
    if (auto c = Commit(); !c.Ok()) return Result<CodeVerdict>::Failure(c.ErrorText());
    return verdict;
}

Result<bool> Store::ConfirmedCode(const std::string& emailLower, bool take) {
    // Testing and deleting in one statement means that of two requests taking the same code, only
    // one gets a row back. Without take the code stays and can be asked about again.
    auto r = take ? c_.Exec("DELETE FROM codes WHERE email_lower = $1 AND confirmed AND expires_at > now() RETURNING 1", {emailLower})
                  : c_.Exec("SELECT 1 FROM codes WHERE email_lower = $1 AND confirmed AND expires_at > now()", {emailLower});
    if (!r.Ok()) return Result<bool>::Failure(r.ErrorText());
    return !r.Value().rows.empty();
}

} // namespace cloud
