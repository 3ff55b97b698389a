/*
 * Runs SQL over libpq and hands results out as copied text, with failures returned as Result
 * values. Acquire lends a connection inside a Lease, the request runs Exec through it, and the
 * Lease's destructor passes it to Give for the next request. open_ counts idle and lent
 * connections together, and it and idle_ are used under mutex_. A PgConnection has no lock of its
 * own, so one thread at a time may use it.
 */
#include "server/PgConnection.h"

#include <libpq-fe.h>

namespace cloud {

engine::Result<std::unique_ptr<PgConnection>> PgConnection::Open(const std::string& conninfo) {
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (!c) return engine::Result<std::unique_ptr<PgConnection>>::Failure("out of memory");
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which a failed
        // connect needs too.
        std::string why = PQerrorMessage(c);
        PQfinish(c);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        return engine::Result<std::unique_ptr<PgConnection>>::Failure("the database cannot be reached: " + why);
    }
    return std::unique_ptr<PgConnection>(new PgConnection(c));
}

PgConnection::~PgConnection() { PQfinish(connection_); }

// A broken connection reports PQTRANS_UNKNOWN, which counts as inside a transaction here.
bool PgConnection::InTransaction() const { return PQtransactionStatus(connection_) != PQTRANS_IDLE; }

engine::Result<PgRows> PgConnection::Exec(const std::string& sql, const std::vector<std::optional<std::string>>& params) {
    for (int attempt = 0;; ++attempt) {
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
        // Read before the statement runs, because a lost connection no longer tells its state.
        // Repeating a statement from a lost transaction would apply it without the ones before it.
        const bool wasIdle = PQstatus(connection_) == CONNECTION_OK && PQtransactionStatus(connection_) == PQTRANS_IDLE;
        std::unique_ptr<PGresult, decltype(&PQclear)> r(
            PQexecParams(connection_, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), PQclear);
        const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            lastState_.clear();
            PgRows out;
            const int n = PQntuples(r.get()), m = PQnfields(r.get());
            out.rows.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                Row row;
                row.reserve(size_t(m));
                for (int j = 0; j < m; ++j)
                    row.push_back(PQgetisnull(r.get(), i, j) ? std::nullopt : std::optional<std::string>(PQgetvalue(r.get(), i, j)));
                out.rows.push_back(std::move(row));
            }
            const char* affected = PQcmdTuples(r.get());
            out.affected = affected && *affected ? std::atol(affected) : 0;
            return out;
        }
        const char* state = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
        lastState_ = state ? state : "";
        std::string why = r ? PQresultErrorMessage(r.get()) : PQerrorMessage(connection_);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        // A connection lost outside a transaction is opened again and the statement repeated once.
        if (PQstatus(connection_) == CONNECTION_BAD && wasIdle && attempt == 0) {
            PQreset(connection_);
            if (PQstatus(connection_) == CONNECTION_OK) continue;
        }
        // A lost connection may leave no SQLSTATE from the server, so the code for a connection
        // failure is filled in.
        if (lastState_.empty() && PQstatus(connection_) == CONNECTION_BAD) lastState_ = "08006";
        return engine::Result<PgRows>::Failure("database: " + why);
    }
}

// A size of 0 becomes 1, since Acquire would otherwise wait forever.
PgPool::PgPool(std::string conninfo, size_t size) : conninfo_(std::move(conninfo)), size_(size ? size : 1) {}

PgPool::Lease::~Lease() {
    // A moved-from lease holds a null c_, so a connection is given back once, by its last holder.
    if (c_ && pool_) pool_->Give(std::move(c_));
}

engine::Result<PgPool::Lease> PgPool::Acquire() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return Lease(this, std::move(c));
    }
    // The slot is taken before unlocking: with size 4 and open_ at 3, a second thread then sees 4
    // and waits. Connecting happens without the lock, so other leases can end meanwhile.
    ++open_;
    lock.unlock();
    auto opened = PgConnection::Open(conninfo_);
    if (!opened.Ok()) {
        lock.lock();
        --open_;
        // The freed slot lets one waiting thread try to connect itself.
        freed_.notify_one();
        return engine::Result<Lease>::Failure(opened.ErrorText());
    }
    return Lease(this, std::move(opened).Value());
}

void PgPool::Give(std::unique_ptr<PgConnection> c) {
    if (c->InTransaction()) (void)c->Exec("ROLLBACK");
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
    freed_.notify_one();
}

} // namespace cloud
