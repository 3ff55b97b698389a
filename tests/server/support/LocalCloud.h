#pragma once
// A real PostgreSQL and the real halden-cloud service for the tests, both on this machine.
//
//   testsupport::LocalPostgres postgres(temp / "pg");     // initdb + pg_ctl, socket in its folder
//   ASSERT_TRUE(postgres.Running()) << postgres.Log();
//   testsupport::LocalCloudService service(postgres, temp / "service");
//   ASSERT_TRUE(service.Start()) << service.Log();
//   service.Url(), service.CaFile(), service.Restart(), service.Outbox()
//
// PostgreSQL refuses to run as root: when the tests run as root (CI does) its commands run as
// the "postgres" user that Debian's package makes, and its folder is handed to that user.

#include "../../platform/support/LocalSmtpServer.h"
#include "platform/system/Config.h"

#include <libpq-fe.h>
#include <pwd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

inline std::string PostgresBin(const std::string& program) {
    if (const char* dir = std::getenv("HALDEN_PG_BINDIR")) return std::string(dir) + "/" + program;
    for (const char* dir : {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/17/bin"})
        if (std::filesystem::exists(std::string(dir) + "/" + program)) return std::string(dir) + "/" + program;
    return program;
}

class LocalPostgres {
public:
    explicit LocalPostgres(std::filesystem::path folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        log_ = folder_.parent_path() / (folder_.filename().string() + ".log");
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw) return;
            asUser_ = {"runuser", "-u", "postgres", "--"};
            if (::chown(folder_.c_str(), pw->pw_uid, pw->pw_gid) != 0) return;
            // The test's temporary folder is root's alone: the server needs to pass through it.
            std::error_code ec;
            std::filesystem::permissions(folder_.parent_path(), std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add, ec);
        }
        const std::string data = (folder_ / "data").string();
        if (RunAs({PostgresBin("initdb"), "-D", data, "-A", "trust", "-U", "halden", "-E", "UTF8", "--no-sync"}) != 0) return;
        // The socket in its own folder and no TCP port: nothing else on the machine meets it.
        if (RunAs({PostgresBin("pg_ctl"), "-D", data, "-l", (folder_ / "server.log").string(), "-w", "-t", "60", "-o",
                   "-k " + folder_.string() + " -c listen_addresses='' -c fsync=off -c max_connections=200", "start"}) != 0)
            return;
        started_ = true;
        if (RunAs({PostgresBin("createdb"), "-h", folder_.string(), "-U", "halden", "halden"}) != 0) return;
        running_ = true;
    }
    ~LocalPostgres() {
        if (started_) (void)RunAs({PostgresBin("pg_ctl"), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
    }
    LocalPostgres(const LocalPostgres&) = delete;
    LocalPostgres& operator=(const LocalPostgres&) = delete;

    bool Running() const { return running_; }
    std::string Conninfo() const { return "host=" + folder_.string() + " dbname=halden user=halden"; }
    std::string Log() const { return ReadFile(log_) + ReadFile(folder_ / "server.log"); }

    // One statement from a test (a fixture's change the service would never make); its first
    // row's first column, "" when it has none, nullopt when it failed.
    std::optional<std::string> Sql(const std::string& sql, const std::vector<std::string>& params = {}) const {
        PGconn* c = PQconnectdb(Conninfo().c_str());
        std::optional<std::string> out;
        if (PQstatus(c) == CONNECTION_OK) {
            std::vector<const char*> values;
            for (const auto& p : params) values.push_back(p.c_str());
            PGresult* r = PQexecParams(c, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
            const auto status = PQresultStatus(r);
            if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)
                out = PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "";
            PQclear(r);
        }
        PQfinish(c);
        return out;
    }

private:
    int RunAs(std::vector<std::string> args) const {
        args.insert(args.begin(), asUser_.begin(), asUser_.end());
        return Run(args, log_);
    }
    std::filesystem::path folder_, log_;
    std::vector<std::string> asUser_;
    bool started_ = false, running_ = false;
};

struct LocalCloudServiceOptions {
    // Extra settings merged into the service's settings file (identity providers, lifetimes).
    nlohmann::json settings = nlohmann::json::object();
};

class LocalCloudService {
public:
    LocalCloudService(const LocalPostgres& postgres, std::filesystem::path folder, LocalCloudServiceOptions options = {})
        : postgres_(postgres), folder_(std::move(folder)), options_(std::move(options)) {
        std::filesystem::create_directories(folder_);
        MakeCertificates(folder_, certificates_);
    }
    ~LocalCloudService() { Stop(); }

    // Starts the process and waits until it listens (on the port of the previous run after a restart).
    bool Start() {
        nlohmann::json s = {
            {"listen", {{"host", "127.0.0.1"}, {"port", port_}}},
            {"tls", {{"certificate", certificates_.serverCertificate.string()}, {"key", certificates_.serverKey.string()}}},
            {"database", {{"conninfo", postgres_.Conninfo()}, {"connections", 16}}},
            {"mail", {{"outbox", Outbox().string()}}},
        };
        s.merge_patch(options_.settings);
        std::ofstream(folder_ / "halden-cloud.json") << s.dump(2);
        const size_t seen = ReadFile(Logfile()).size();
        process_.reset();
        if (auto started = ChildProcess::Start({HALDEN_CLOUD_BINARY, "--config", (folder_ / "halden-cloud.json").string()}, Logfile()))
            process_.emplace(std::move(*started));
        if (!process_) return false;
        const std::string marker = "listening on https://127.0.0.1:";
        const bool up = DrainUntil([&] {
            const std::string log = ReadFile(Logfile()).substr(seen);
            const size_t at = log.find(marker);
            if (at == std::string::npos) return process_->Ended().has_value();
            port_ = std::atoi(log.c_str() + at + marker.size());
            return true;
        });
        return up && port_ > 0 && !process_->Ended();
    }
    void Stop() { process_.reset(); }
    bool Restart() {
        Stop();
        return Start();
    }

    int Port() const { return port_; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    std::filesystem::path CaFile() const { return certificates_.ca; }
    std::filesystem::path Outbox() const { return folder_ / "outbox"; }
    std::filesystem::path Logfile() const { return folder_ / "service.log"; }
    std::string Log() const { return ReadFile(Logfile()); }

    // The code of the newest mail to `address` in the outbox (0 when there is none).
    int LastCodeFor(const std::string& address) const {
        std::optional<std::filesystem::file_time_type> newest;
        int code = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Outbox(), ec)) {
            std::string text = ReadFile(entry.path());
            for (std::string soft : {"=\r\n", "=\n"})
                for (size_t at; (at = text.find(soft)) != std::string::npos;) text.erase(at, soft.size());
            if (text.find("To: " + address) == std::string::npos) continue;
            const size_t end = text.find("</ h2>");
            if (end == std::string::npos || end < 4 || (newest && entry.last_write_time() < *newest)) continue;
            newest = entry.last_write_time();
            code = std::atoi(text.substr(end - 4, 4).c_str());
        }
        return code;
    }

private:
    const LocalPostgres& postgres_;
    std::filesystem::path folder_;
    LocalCloudServiceOptions options_;
    Certificates certificates_;
    std::optional<ChildProcess> process_;
    int port_ = 0;
};

} // namespace testsupport
