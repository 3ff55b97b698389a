/*
 * Turns each database operation into one POST to the service, and the JSON answer into a typed
 * result. Map() is the common way back: it settles the returned future from the answer, with an
 * error for a failed call or a status other than 200. The operations differ in their route, their
 * body and the function that reads the answer. No state is kept here besides the client.
 */
#include "platform/cloud/RemoteCloudDatabase.h"

#include "platform/cloud/CloudProtocol.h"

namespace platform {

using engine::Result;

namespace {
// Paths travel without the leading slash: "/users/7" becomes "users/7", and the root becomes empty
// text.
std::string PathText(const DatabasePath& path) { return path.IsRoot() ? std::string() : path.String().substr(1); }

// The answer of a call turned into the operation's result by `take` (for a 200 answer).
template <class T, class Take>
engine::Future<T> Map(engine::Future<ServiceAnswer> call, Take take) {
    // The callback holds a copy of this pointer, so the promise stays alive if the answer comes
    // after Map() has returned.
    auto promise = std::make_shared<engine::Promise<T>>();
    auto future = promise->GetFuture();
    call.ThenDetached([promise, take](const Result<ServiceAnswer>& r) {
        if (!r.Ok()) promise->SetError(r.ErrorText());
        else if (r.Value().status != 200) promise->SetError(CloudServiceClient::Describe(r.Value()));
        else promise->SetResult(take(r.Value().body));
    });
    return future;
}
} // namespace

engine::Future<DataSnapshot> RemoteCloudDatabase::Read(const DatabasePath& path, const QueryParams& params) {
    nlohmann::json body = {{"path", PathText(path)}};
    if (!params.IsWholeNode()) body["query"] = CloudProtocol::QueryToJson(params);
    return Map<DataSnapshot>(client_->Call("POST", "/v1/read", std::move(body)),
                             [](const nlohmann::json& b) { return CloudProtocol::SnapshotFromJson(b); });
}

engine::Future<void> RemoteCloudDatabase::Write(const DatabasePath& path, nlohmann::json stored) {
    return Map<void>(client_->Call("POST", "/v1/write", {{"path", PathText(path)}, {"value", std::move(stored)}}),
                     [](const nlohmann::json&) { return Result<void>::Success(); });
}

engine::Future<void> RemoteCloudDatabase::Update(std::vector<std::pair<DatabasePath, nlohmann::json>> writes) {
    nlohmann::json list = nlohmann::json::array();
    // Each write becomes a two-element array, [path, value], so the order of the writes is kept.
    for (auto& [path, value] : writes) list.push_back({PathText(path), std::move(value)});
    return Map<void>(client_->Call("POST", "/v1/update", {{"writes", std::move(list)}}),
                     [](const nlohmann::json&) { return Result<void>::Success(); });
}

engine::Future<double> RemoteCloudDatabase::Increment(const DatabasePath& path, float amount) {
    // Repeating an increment would add the amount twice, unlike repeating a write of a fixed
    // value, hence OnlyIfNotSent.
    return Map<double>(client_->Call("POST", "/v1/increment", {{"path", PathText(path)}, {"amount", amount}},
                                     CloudServiceClient::Repeat::OnlyIfNotSent),
                       [](const nlohmann::json& b) -> Result<double> {
                           if (!b.is_object() || !b["value"].is_number()) return Result<double>::Failure("the service's answer has no number");
                           return b["value"].get<double>();
                       });
}

} // namespace platform
