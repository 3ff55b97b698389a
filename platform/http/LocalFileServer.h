#pragma once
// LocalFileServer: serves the files of one folder read-only over HTTP on the loopback address
// (127.0.0.1, a free port), so that files the app carries are fetched by the same download code
// as files on the web (the worry section's guided audio, whose address is a setting).
//
// Only GET of files inside the folder; paths that climb out of it are refused by the server.
// The server runs on its own thread from Start() until the object is destroyed.

#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace platform {

class LocalFileServer {
public:
    explicit LocalFileServer(std::filesystem::path folder);
    ~LocalFileServer();
    LocalFileServer(const LocalFileServer&) = delete;
    LocalFileServer& operator=(const LocalFileServer&) = delete;

    engine::Result<void> Start();
    // "http://127.0.0.1:<port>" once started.
    std::string BaseUrl() const;

    // The app's server for its assets folder's audio/, started on first use; empty when it
    // could not start (logged once).
    static std::string AppAudioBaseUrl();

private:
    std::filesystem::path folder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace platform
