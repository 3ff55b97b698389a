/*
 * Serves a folder over loopback HTTP from a thread of its own. Start() binds the port on the
 * caller's thread and only then starts the listening thread, so BaseUrl() has its port as soon as
 * Start() succeeds. AppAudioBaseUrl() keeps one such server for the process and remembers a failed
 * start.
 */
#include "platform/http/LocalFileServer.h"

#include "engine/core/Log.h"
#include "engine/render/Assets.h"

#include <httplib.h>

namespace platform {

LocalFileServer::LocalFileServer(std::filesystem::path folder) : folder_(std::move(folder)) {}

LocalFileServer::~LocalFileServer() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

engine::Result<void> LocalFileServer::Start() {
    if (server_) return engine::Result<void>::Success();
    auto server = std::make_unique<httplib::Server>();
    if (!server->set_mount_point("/", folder_.string()))
        return engine::Result<void>::Failure("local file server: no folder " + folder_.string());
    server->set_file_extension_and_mimetype_mapping("ogg", "audio/ogg");
    const int port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) return engine::Result<void>::Failure("local file server: cannot bind a loopback port");
    port_ = port;
    // Stored only after the bind worked: a failed Start() leaves `server_` null and can be called
    // again.
    server_ = std::move(server);
    // The thread borrows a raw pointer, so the destructor must join it before `server_` is
    // released.
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    return engine::Result<void>::Success();
}

std::string LocalFileServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string LocalFileServer::AppAudioBaseUrl() {
    static std::unique_ptr<LocalFileServer> server;
    static bool failed = false;
    if (failed) return {};
    if (!server) {
        auto s = std::make_unique<LocalFileServer>(engine::Assets::AssetFolder() / "audio");
        if (auto started = s->Start(); !started.Ok()) {
            engine::LogError(started.ErrorText());
            failed = true;
            return {};
        }
        server = std::move(s);
    }
    return server->BaseUrl();
}

} // namespace platform
