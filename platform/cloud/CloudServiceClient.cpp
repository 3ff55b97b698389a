/*
 * Sends JSON requests from one background thread and delivers each outcome through a promise. Call
 * queues a job and returns at once; RunWorker takes jobs from the front, makes the request with
 * the mutex released, then sets an answer or an error text. The mutex guards jobs_, token_ and
 * stopping_, and wake_ signals new work or shutdown. The destructor joins the worker, so the
 * thread never outlives the members it uses.
 */
#include "platform/cloud/CloudServiceClient.h"

#include <httplib.h>
#include <openssl/x509.h>

namespace platform {

using engine::Result;

Result<std::shared_ptr<CloudServiceClient>> CloudServiceClient::Create(CloudServiceOptions options) {
    // The scheme alone is eight characters, so a longer text is needed to hold a host.
    if (!options.url.starts_with("https://") || options.url.size() <= 8)
        return Result<std::shared_ptr<CloudServiceClient>>::Failure("cloud.url must be an https address");
    while (options.url.ends_with("/")) options.url.pop_back();
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<CloudServiceClient>(new CloudServiceClient(std::move(options)));
}

CloudServiceClient::CloudServiceClient(CloudServiceOptions options) : options_(std::move(options)) {
    // Started in the body, once every member the worker touches has been initialised.
    worker_ = std::thread([this] { RunWorker(); });
}

CloudServiceClient::~CloudServiceClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot test its wait condition, miss this change
        // and then sleep through the notification.
        stopping_ = true;
        jobs_.clear(); // their promises fail with "abandoned"
    }
    wake_.notify_all();
    // Can take as long as the request under way, including its second attempt.
    worker_.join();
}

engine::Future<ServiceAnswer> CloudServiceClient::Call(std::string method, std::string path, nlohmann::json body, Repeat repeat) {
    auto promise = std::make_shared<engine::Promise<ServiceAnswer>>();
    auto future = promise->GetFuture();
    {
        std::lock_guard lock(mutex_);
        // The token is copied into the job, so a later SetSessionToken affects only later calls.
        jobs_.push_back({std::move(method), std::move(path), token_, std::move(body), repeat, promise});
    }
    wake_.notify_all();
    return future;
}

void CloudServiceClient::SetSessionToken(std::string token) {
    std::lock_guard lock(mutex_);
    token_ = std::move(token);
}

bool CloudServiceClient::HasSession() const {
    std::lock_guard lock(mutex_);
    return !token_.empty();
}

bool CloudServiceClient::IsSessionRefused(std::string_view errorText) { return errorText.starts_with("session:"); }

std::string CloudServiceClient::Describe(const ServiceAnswer& a) {
    const std::string error = a.body.is_object() ? a.body.value("error", std::string()) : std::string();
    // IsSessionRefused recognises this text by its "session:" prefix, so the two must change
    // together.
    if (a.status == 401) return "session: the cloud service does not know this session (signed out or expired)";
    if (a.status == 403) return "refused: the cloud service keeps this record for another student";
    return "the cloud service answered " + std::to_string(a.status) + (error.empty() ? "" : " (" + error + ")");
}

void CloudServiceClient::RunWorker() {
    httplib::Client client(options_.url);
    client.enable_server_certificate_verification(true);
    X509_STORE* store = X509_STORE_new();
    X509_STORE_set_default_paths(store);
    // Adds to the default authorities loaded above and does not replace them.
    if (!options_.caFile.empty()) X509_STORE_load_locations(store, options_.caFile.c_str(), nullptr);
    client.set_ca_cert_store(store);
    client.set_connection_timeout(std::chrono::seconds(10));
    client.set_read_timeout(options_.timeout);
    client.set_write_timeout(options_.timeout);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        httplib::Headers headers;
        if (!job.token.empty()) headers.emplace("Authorization", "Bearer " + job.token);
        // Released for the whole exchange, so Call and SetSessionToken do not wait on the network.
        lock.unlock();

        // Invalid UTF-8 is replaced, since by default dump would throw, and nothing on this thread
        // catches it.
        const std::string text = job.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // An empty result means no answer came; a status such as 500 is an answer and is not
        // repeated.
        httplib::Result r = job.method == "DELETE" ? client.Delete(job.path, headers, text, "application/json")
                                                   : client.Post(job.path, headers, text, "application/json");
        // No answer: once more, when repeating cannot count a change twice.
        if (!r && (job.repeat == Repeat::Safe || r.error() == httplib::Error::Connection)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            r = job.method == "DELETE" ? client.Delete(job.path, headers, text, "application/json")
                                       : client.Post(job.path, headers, text, "application/json");
        }
        if (!r) {
            const bool tls = r.error() == httplib::Error::SSLServerVerification || r.error() == httplib::Error::SSLConnection;
            job.promise->SetError(tls ? "the cloud service's certificate is not trusted" : "the cloud service cannot be reached (" +
                                                                                                  httplib::to_string(r.error()) + ")");
        } else {
            ServiceAnswer answer;
            answer.status = r->status;
            answer.body = nlohmann::json::parse(r->body, nullptr, false);
            // A body that is not JSON becomes null, and the status still reaches the caller.
            if (answer.body.is_discarded()) answer.body = nullptr;
            job.promise->SetValue(std::move(answer));
        }
        // Let go before the lock is taken again, so that if this is the last owner, the promise is
        // not destroyed under the mutex.
        job.promise.reset();
        lock.lock();
    }
}

} // namespace platform
