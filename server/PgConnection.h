#pragma once
// PgConnection: one libpq connection to the service's PostgreSQL database, and PgPool, the
// connections a service process shares between its request threads.
//
// SQL text is only ever a constant of this service: every value from outside travels as a
// parameter of PQexecParams ($1, $2, ...), never pasted into the text. Results come back as text.
//
// A connection that broke (the database restarted, a replica took over) is reset once and the
// statement tried again when it had not started a transaction; within a transaction the failure
// is returned and the transaction is lost, as PostgreSQL does.

#include "engine/core/Result.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace cloud {

using Row = std::vector<std::optional<std::string>>;

struct PgRows {
    std::vector<Row> rows;
    long affected = 0; // rows changed by INSERT, UPDATE or DELETE
};

class PgConnection {
public:
    // `conninfo` is a libpq connection string ("host=/tmp/pg dbname=halden").
    static engine::Result<std::unique_ptr<PgConnection>> Open(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement with its parameters (nullopt is SQL NULL).
    engine::Result<PgRows> Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params = {});
    // The SQLSTATE of the last failure ("23505" for a unique violation); empty after a success.
    const std::string& LastState() const { return lastState_; }
    bool InTransaction() const;

private:
    explicit PgConnection(PGconn* connection) : connection_(connection) {}
    PGconn* connection_;
    std::string lastState_;
};

class PgPool {
public:
    PgPool(std::string conninfo, size_t size);

    // A connection for one request; it goes back to the pool when the lease ends. A connection
    // left inside a transaction (a failure in the middle) is rolled back before it is reused.
    class Lease {
    public:
        Lease(PgPool* pool, std::unique_ptr<PgConnection> c) : pool_(pool), c_(std::move(c)) {}
        Lease(Lease&&) = default;
        ~Lease();
        PgConnection* operator->() const { return c_.get(); }
        PgConnection& operator*() const { return *c_; }

    private:
        PgPool* pool_;
        std::unique_ptr<PgConnection> c_;
    };

    // Waits for a free connection; opens one when fewer than `size` exist.
    engine::Result<Lease> Acquire();

private:
    friend class Lease;
    void Give(std::unique_ptr<PgConnection> c);
    std::string conninfo_;
    size_t size_;
    size_t open_ = 0;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
};

} // namespace cloud
