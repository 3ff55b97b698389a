// halden-cloud: the Halden cloud service. Reads its settings file (README, "The cloud service"),
// prepares the database, serves HTTPS until SIGTERM or SIGINT.
//
//   halden-cloud --config FILE [--port N]

#include "platform/content/Content.h"
#include "platform/system/Config.h"
#include "server/CloudService.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <pthread.h>
#include <thread>

namespace {

// Builds the service's settings from the file. Where s.something is passed as the fallback, a
// missing key keeps the default of CloudServiceSettings; the other keys name their fallback here.
cloud::CloudServiceSettings FromConfig(const platform::Config& c) {
    cloud::CloudServiceSettings s;
    s.host = c.GetString("listen.host", s.host);
    s.port = c.GetInt("listen.port", s.port);
    s.certificateFile = c.GetString("tls.certificate", "");
    s.keyFile = c.GetString("tls.key", "");
    s.databaseConninfo = c.GetString("database.conninfo", "");
    // Zero and negative values are raised to 1 before the cast, since a negative int would become
    // a huge size_t. The same holds for the threads below.
    s.databaseConnections = size_t(std::max(1, c.GetInt("database.connections", int(s.databaseConnections))));
    s.threads = size_t(std::max(1, c.GetInt("service.threads", int(s.threads))));
    s.sessionLifetime = std::chrono::seconds(c.GetInt("sessions.lifetimeSeconds", int(s.sessionLifetime.count())));
    s.codeLifetime = std::chrono::seconds(c.GetInt("codes.lifetimeSeconds", int(s.codeLifetime.count())));
    s.codeAttempts = c.GetInt("codes.attempts", s.codeAttempts);
    s.mail.host = c.GetString("mail.host", "");
    s.mail.port = c.GetInt("mail.port", 587);
    s.mail.account = c.GetString("mail.account", "");
    s.mail.senderAddress = c.GetString("mail.sender", "");
    s.mail.caFile = c.GetString("mail.caFile", "");
    // The password is not read from a key of c as the other mail settings are; when Secret gives
    // none, it is empty.
    s.mail.password = platform::Config::Secret("HALDEN_CLOUD_SMTP_PASSWORD").value_or("");
    s.pictureUrl = c.GetString("mail.pictureUrl", "");
    s.outbox = c.GetString("mail.outbox", "outbox");
    s.identity = platform::IdentityProviderSettings::FromConfig(c);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    std::string configFile;
    // -1 stands for no --port, so any value from 0 up replaces the port of the file.
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value to read, so it falls through to the usage text.
        // Exit code 2 marks bad arguments or settings, and 1 a failed Prepare.
        if (!std::strcmp(argv[i], "--config") && i + 1 < argc) configFile = argv[++i];
        else if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = std::atoi(argv[++i]);
        else {
            std::cerr << "usage: halden-cloud --config FILE [--port N]\n";
            return 2;
        }
    }
    if (configFile.empty()) {
        std::cerr << "usage: halden-cloud --config FILE [--port N]\n";
        return 2;
    }
    auto config = platform::Config::LoadRequired(configFile);
    if (!config.Ok()) {
        std::cerr << "halden-cloud: " << config.ErrorText() << "\n";
        return 2;
    }
    cloud::CloudServiceSettings settings = FromConfig(config.Value());
    if (port >= 0) settings.port = port;
    platform::Content::SetFolder(config.Value().GetString("content", std::string(HALDEN_SOURCE_DIR) + "/assets/content"));

    // The signals are taken by one thread, which stops the server; the request threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit the signal mask, so this comes before the service is built and any
    // thread of it can start. sigwait also needs the signals blocked, or their default action
    // would end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the other side has closed then returns an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    cloud::CloudService service(settings);
    if (auto ready = service.Prepare(); !ready.Ok()) {
        std::cerr << "halden-cloud: " << ready.ErrorText() << "\n";
        return 1;
    }
    // Started only after Prepare has succeeded: returning from main with an unjoined std::thread
    // would terminate the program.
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.Stop();
    });
    std::cout << "halden-cloud listening on https://" << settings.host << ":" << service.Port() << std::endl;
    service.Serve();
    // Serve() also ends when the server fails; the stopper is then woken by a signal of our own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The stopper uses service and stopSignals by reference, so it must end before they are
    // destroyed. After a normal stop it may have finished already, but its handle stays valid
    // until this join.
    stopper.join();
    return 0;
}
