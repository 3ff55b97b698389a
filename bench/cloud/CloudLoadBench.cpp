// A load benchmark of the cloud service on this machine: a PostgreSQL in a temporary folder, the
// real halden-cloud, and many simulated devices (two per student) that read their record, write
// to it (plain writes and progress raises) and sign in again, over HTTPS on the loopback address.
// Bounded in time and in requests; it reports requests per second and the median and 99th
// percentile latency of each kind.
//
//   halden_cloud_load_bench [--students N] [--seconds S] [--max-requests R] [--threads T]

#include "tests/server/support/LocalCloud.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// Starts a private database and service, creates the accounts one after another, then runs one
// client thread per device until the time or the shared request budget is used up. Each thread
// draws a random mix of requests and records latencies in its own row of results, so the rows need
// no lock. Only after all threads are joined are the rows pooled by kind and turned into
// percentiles. A Kind's position in its array is its request number: 0 read, 1 write, 2 sign-in.
struct Kind {
    const char* name;
    std::vector<double> millis;
    int failures = 0;
};

// Takes a copy because it sorts. The index is p times the size, rounded down and capped at the
// last element: four values at p = 0.5 give index 2, the third smallest. An empty list gives 0.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

struct Device {
    std::string id, email, token;
};

} // namespace

int main(int argc, char** argv) {
    int students = 32, seconds = 10, maxRequests = 40000, threads = 16;
    // Arguments are read in pairs, so a last flag without a value is ignored and an unknown flag
    // is skipped along with its value. Text that is not a number reads as 0 and is then raised to
    // the minimum.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (a == "--students") students = std::max(1, v);
        else if (a == "--seconds") seconds = std::clamp(v, 1, 120);
        else if (a == "--max-requests") maxRequests = std::clamp(v, 100, 1000000);
        else if (a == "--threads") threads = std::clamp(v, 1, 256);
    }
    // Declared before the database and the service, which work inside this folder, so it is
    // destroyed after both.
    testsupport::TempFolder temp;
    testsupport::LocalPostgres postgres(temp.Path() / "pg");
    if (!postgres.Running()) {
        std::fprintf(stderr, "PostgreSQL did not start:\n%s\n", postgres.Log().c_str());
        return 1;
    }
    // The database gets as many connections as the service has threads, so --threads changes both
    // together.
    testsupport::LocalCloudService service(postgres, temp.Path() / "service",
                                           {.settings = {{"service", {{"threads", threads}}}, {"database", {{"connections", threads}}}}});
    if (!service.Start()) {
        std::fprintf(stderr, "the service did not start:\n%s\n", service.Log().c_str());
        return 1;
    }
    // Every caller gets its own client. Keep-alive spares later requests a new TLS handshake, and
    // no-delay stops small requests from being held back to be merged. Verification needs the
    // service's own CA file.
    auto connect = [&] {
        auto c = std::make_unique<httplib::Client>(service.Url());
        c->set_ca_cert_path(service.CaFile().c_str());
        c->enable_server_certificate_verification(true);
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        return c;
    };
    // No reply at all comes back as status 0, which callers treat like any other failure. A body
    // that is not JSON gives a discarded value instead of an exception.
    auto post = [](httplib::Client& c, const std::string& path, const nlohmann::json& body, const std::string& token) {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto r = c.Post(path, h, body.dump(), "application/json");
        return r ? std::pair{r->status, nlohmann::json::parse(r->body, nullptr, false)} : std::pair{0, nlohmann::json()};
    };

    // Every student signs up (code mailed to the outbox), then a second device signs in.
    std::vector<Device> devices;
    {
        auto c = connect();
        for (int s = 0; s < students; ++s) {
            const std::string email = "estudiante" + std::to_string(s) + "@halden.edu.co";
            // The order matters: ask for a code, confirm it, create the account, then sign in.
            // Only the last two statuses are tested.
            post(*c, "/v1/codes", {{"email", email}}, "");
            post(*c, "/v1/codes/check", {{"email", email}, {"code", std::to_string(service.LastCodeFor(email))}}, "");
            auto made = post(*c, "/v1/accounts", {{"name", "Estudiante"}, {"email", email}, {"password", "clave-segura-1"}}, "");
            auto again = post(*c, "/v1/sessions", {{"email", email}, {"password", "clave-segura-1"}}, "");
            if (made.first != 201 || again.first != 200) {
                std::fprintf(stderr, "a student could not be made:\n%s\n", service.Log().c_str());
                return 1;
            }
            const std::string id = made.second["record"]["userId"];
            // Both devices share one record id but hold different tokens, so their requests meet
            // on the same data.
            devices.push_back({id, email, made.second["token"]});
            devices.push_back({id, email, again.second["token"]});
        }
    }

    std::atomic<int> issued{0};
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    // Sized in full before any thread starts and never resized, so references into it stay valid
    // while the threads write.
    std::vector<std::array<Kind, 3>> perDevice(devices.size(), {Kind{"read"}, Kind{"write"}, Kind{"sign-in"}});
    std::vector<std::thread> running;
    const auto started = Clock::now();
    for (size_t d = 0; d < devices.size(); ++d)
        running.emplace_back([&, d] {
            auto c = connect();
            // A fixed seed per device repeats the same series of rolls in every run, though the
            // interleaving of devices still varies.
            std::mt19937 random(unsigned(d) * 7919u + 1);
            const Device& me = devices[d];
            const std::string node = "game_users/" + me.id;
            // fetch_add returns the old count, so a budget of 100 admits tickets 0 to 99 and no
            // more, even though the counter itself runs past it. The deadline is checked only
            // between requests, so one already sent is finished.
            while (Clock::now() < until && issued.fetch_add(1) < maxRequests) {
                const int roll = int(random() % 100);
                // Rolls 0–69 read, 70–97 write and 98–99 sign in: 70, 28 and 2 percent. Whether
                // the roll is odd then picks the variant, so 83 is a plain write and 84 an
                // increment.
                const int kind = roll < 70 ? 0 : roll < 98 ? 1 : 2;
                const auto t0 = Clock::now();
                int status = 0;
                if (kind == 0) {
                    status = post(*c, "/v1/read", {{"path", node + (roll % 2 ? "/DaysHistogram" : "/percentageTrainingAbilities")}}, me.token).first;
                } else if (kind == 1) {
                    status = roll % 2 ? post(*c, "/v1/write", {{"path", node + "/IntenseEmotion"}, {"value", "Calma"}}, me.token).first
                                      : post(*c, "/v1/increment", {{"path", node + "/percentageTrainingAbilities"}, {"amount", 3.2258065f}}, me.token).first;
                } else {
                    // The new token is dropped; the device goes on with the one from the setup.
                    status = post(*c, "/v1/sessions", {{"email", me.email}, {"password", "clave-segura-1"}}, "").first;
                }
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                Kind& k = perDevice[d][size_t(kind)];
                // Failures leave no latency, so the percentiles describe successful requests only.
                if (status == 200) k.millis.push_back(ms);
                else ++k.failures;
            }
        });
    for (auto& t : running) t.join();
    // Measured after the joins, so it includes requests that finished past the deadline and can
    // exceed --seconds.
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

    std::array<Kind, 3> all{Kind{"read"}, Kind{"write"}, Kind{"sign-in"}};
    size_t total = 0;
    for (auto& kinds : perDevice)
        for (size_t k = 0; k < 3; ++k) {
            // Raw latencies are pooled, since percentiles of separate devices could not be
            // combined afterwards.
            all[k].millis.insert(all[k].millis.end(), kinds[k].millis.begin(), kinds[k].millis.end());
            all[k].failures += kinds[k].failures;
        }
    // Counts successes only, so failed requests use up budget but do not raise the reported rate.
    for (auto& k : all) total += k.millis.size();
    std::printf("%zu simulated devices (%d students), %d service threads, %.1f s: %zu requests, %.0f requests/s\n", devices.size(),
                students, threads, elapsed, total, double(total) / elapsed);
    for (auto& k : all)
        std::printf("  %-8s %7zu ok %4d failed   p50 %7.2f ms   p99 %7.2f ms\n", k.name, k.millis.size(), k.failures,
                    Percentile(k.millis, 0.5), Percentile(k.millis, 0.99));
    return 0;
}
