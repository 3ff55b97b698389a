#pragma once
// A real local SMTP submission server for the tests that send mail: support/local_smtp_server.py
// on aiosmtpd, with STARTTLS and login, and a certificate authority made by each test with the
// openssl command. Header-only, so that any test folder can use it.
//
//   auto python = testsupport::PythonWithAiosmtpd(temp / "python.log");
//   if (!python) GTEST_SKIP() << "python3 with aiosmtpd (Debian's python3-aiosmtpd) is not installed";
//   testsupport::Certificates certificates;
//   ASSERT_NO_FATAL_FAILURE(testsupport::MakeCertificates(temp.Path(), certificates));
//   testsupport::LocalSmtpServer server(*python, temp / "server", certificates, account, password,
//                                       testsupport::LocalSmtpServer::Tls::StartTlsRequired);
//   ASSERT_TRUE(server.WaitUntilListening()) << server.Log();
//
// Sections: files · processes · certificates · the server.

#include "../TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace testsupport {

// ---------------------------------------------------------------------------------------------
// Files

// The whole file; empty when it cannot be read (yet).
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---------------------------------------------------------------------------------------------
// Processes

// A program started without a shell; its output goes to `log`.
class ChildProcess {
public:
    static std::optional<ChildProcess> Start(const std::vector<std::string>& args, const std::filesystem::path& log,
                                             const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<std::string> environment(extraEnvironment);
        for (char** e = environ; *e; ++e) environment.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) return std::nullopt;
        return ChildProcess(pid);
    }

    ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess() { Stop(); }

    // The exit code once it has ended by itself (-1 for a signal); nothing while it runs.
    std::optional<int> Ended() {
        if (pid_ < 0) return exitCode_;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

    int Wait() {
        DrainUntil([&] { return Ended().has_value(); });
        return Ended().value_or(-1);
    }

    void Stop() {
        if (pid_ < 0) return;
        ::kill(pid_, SIGTERM);
        if (!DrainUntil([&] { return Ended().has_value(); }, 5s)) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::optional<int> exitCode_;
};

// Runs a program to its end; its exit code, or -1 when it could not be started.
inline int Run(const std::vector<std::string>& args, const std::filesystem::path& log) {
    auto child = ChildProcess::Start(args, log);
    return child ? child->Wait() : -1;
}

// Debian's python3-aiosmtpd belongs to the system's interpreter, which is not always the first
// python3 on PATH (a developer's pyenv, for instance), so both are tried.
inline std::optional<std::string> PythonWithAiosmtpd(const std::filesystem::path& log) {
    for (std::string candidate : {"python3", "/usr/bin/python3"})
        if (Run({candidate, "-c", "import aiosmtpd.smtp"}, log) == 0) return candidate;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Certificates

struct Certificates {
    std::filesystem::path ca;      // signed the server's certificate
    std::filesystem::path otherCa; // an authority that did not
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;
};

// A throwaway CA, a server certificate for 127.0.0.1 and localhost signed by it, and a second
// unrelated CA, made with the openssl command (scripts/setup installs it).
inline void MakeCertificates(const std::filesystem::path& folder, Certificates& out) {
    const std::filesystem::path log = folder / "openssl.log";
    auto makeCa = [&](const std::filesystem::path& key, const std::filesystem::path& certificate, const std::string& name) {
        return Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", key, "-out", certificate, "-days", "2", "-subj", "/CN=" + name, "-addext",
                    "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                   log);
    };
    out = {folder / "ca.pem", folder / "other-ca.pem", folder / "server.pem", folder / "server.key"};
    ASSERT_EQ(makeCa(folder / "ca.key", out.ca, "Halden test CA"), 0) << ReadFile(log);
    ASSERT_EQ(makeCa(folder / "other-ca.key", out.otherCa, "Some other CA"), 0) << ReadFile(log);
    ASSERT_EQ(Run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   out.serverKey, "-out", folder / "server.csr", "-subj", "/CN=localhost"},
                  log),
              0)
        << ReadFile(log);
    std::ofstream(folder / "server.ext") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                            "basicConstraints=CA:FALSE\n"
                                            "keyUsage=critical,digitalSignature\n"
                                            "extendedKeyUsage=serverAuth\n";
    ASSERT_EQ(Run({"openssl", "x509", "-req", "-in", folder / "server.csr", "-CA", out.ca, "-CAkey", folder / "ca.key",
                   "-CAcreateserial", "-days", "2", "-extfile", folder / "server.ext", "-out", out.serverCertificate},
                  log),
              0)
        << ReadFile(log);
}

// ---------------------------------------------------------------------------------------------
// The server

// The local submission server; see support/local_smtp_server.py.
class LocalSmtpServer {
public:
    enum class Tls { StartTlsRequired, None };

    LocalSmtpServer(const std::string& python, const std::filesystem::path& folder, const Certificates& certificates,
                    const std::string& account, const std::string& password, Tls tls)
        : folder_(folder) {
        std::filesystem::create_directories(folder_ / "mail");
        std::vector<std::string> args{python,
                                      std::string(HALDEN_SOURCE_DIR) + "/tests/platform/support/local_smtp_server.py",
                                      "--port-file", folder_ / "port", "--mail-folder", folder_ / "mail",
                                      "--account", account};
        if (tls == Tls::None) {
            args.push_back("--no-starttls");
        } else {
            args.insert(args.end(), {"--cert", certificates.serverCertificate, "--key", certificates.serverKey});
        }
        if (auto process = ChildProcess::Start(args, folder_ / "server.log", {"HALDEN_TEST_SMTP_PASSWORD=" + password}))
            process_.emplace(std::move(*process));
    }

    // Waits for the port file; false (with the server's output in Log()) if the server ended.
    bool WaitUntilListening() {
        if (!process_) return false;
        bool listening = DrainUntil([&] {
            if (process_->Ended()) return true;
            std::string text = ReadFile(folder_ / "port");
            if (text.empty()) return false;
            port_ = std::stoi(text);
            return true;
        });
        return listening && port_ > 0;
    }

    int Port() const { return port_; }
    std::string Log() const { return ReadFile(folder_ / "server.log"); }

    std::vector<nlohmann::json> Messages() const { return ReadAll(".json"); }
    std::vector<std::string> RawMessages() const {
        std::vector<std::string> raw;
        for (auto& file : Files(".eml")) raw.push_back(ReadFile(file));
        return raw;
    }
    std::vector<nlohmann::json> AuthAttempts() const {
        std::vector<nlohmann::json> attempts;
        std::istringstream lines(ReadFile(folder_ / "mail" / "auth.jsonl"));
        for (std::string line; std::getline(lines, line);) attempts.push_back(nlohmann::json::parse(line));
        return attempts;
    }

private:
    std::vector<std::filesystem::path> Files(const std::string& extension) const {
        std::vector<std::filesystem::path> files;
        for (auto& entry : std::filesystem::directory_iterator(folder_ / "mail"))
            if (entry.path().extension() == extension) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<nlohmann::json> ReadAll(const std::string& extension) const {
        std::vector<nlohmann::json> all;
        for (auto& file : Files(extension)) all.push_back(nlohmann::json::parse(ReadFile(file)));
        return all;
    }

    std::filesystem::path folder_;
    std::optional<ChildProcess> process_;
    int port_ = 0;
};

} // namespace testsupport
