#pragma once
// A browser for sign-in tests: it fetches the provider's authorization page on its own thread
// (Open() must not wait for the page) and follows the redirects by hand, so that the last hop
// lands on the app's loopback listener, as a student's browser would.

#include "platform/signin/SystemBrowser.h"

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class FetchingBrowser : public platform::SystemBrowser {
public:
    ~FetchingBrowser() override {
        for (auto& t : threads_) t.join();
    }
    engine::Result<void> Open(const std::string& url) override {
        std::lock_guard lock(mutex_);
        ++opened_;
        threads_.emplace_back([url] { Visit(url); });
        return engine::Result<void>::Success();
    }
    int Opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }

private:
    static void Visit(std::string url) {
        for (int hop = 0; hop < 5; ++hop) {
            size_t pathStart = url.find('/', url.find("://") + 3);
            httplib::Client client(url.substr(0, pathStart));
            client.set_url_encode(false);
            auto res = client.Get(pathStart == std::string::npos ? "/" : url.substr(pathStart));
            if (!res || res->status < 300 || res->status >= 400 || !res->has_header("Location")) return;
            url = res->get_header_value("Location");
        }
    }
    mutable std::mutex mutex_;
    int opened_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace testsupport
