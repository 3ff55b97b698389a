#pragma once
// RemoteCloudDatabase: the app's cloud JSON database on the Halden cloud service (server/),
// through CloudServiceClient. Chosen at start-up when the setting cloud.url is set; the embedded
// database stays the default.
//
// The service lets a session reach only its own student's record ("game_users"/<userId> and
// below): anything else fails with a "refused:" text, and a request without a live session with a
// "session:" text (CloudServiceClient::IsSessionRefused). Operations answer in the order they
// were made.

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudServiceClient.h"

namespace platform {

class RemoteCloudDatabase final : public CloudDatabase {
public:
    explicit RemoteCloudDatabase(std::shared_ptr<CloudServiceClient> client) : client_(std::move(client)) {}

    engine::Future<DataSnapshot> Read(const DatabasePath& path, const QueryParams& params) override;
    engine::Future<void> Write(const DatabasePath& path, nlohmann::json stored) override;
    engine::Future<void> Update(std::vector<std::pair<DatabasePath, nlohmann::json>> writes) override;
    engine::Future<double> Increment(const DatabasePath& path, float amount) override;

    CloudServiceClient& Client() const { return *client_; }

private:
    std::shared_ptr<CloudServiceClient> client_;
};

} // namespace platform
