#pragma once
// NetworkReachability: whether the device can reach a network, and through what.
//
// Linux: the network counts as reachable when the routing table has a route that is up through
// an interface other than loopback (IPv4 /proc/net/route, IPv6 /proc/net/ipv6_route without
// link-local and multicast routes, which every interface has even when nothing is connected),
// and that interface is not reported down (/sys/class/net/<name>/operstate). A route through a
// mobile modem (names ppp*, wwan*, ww*, rmnet*, ccmni*, or DEVTYPE=wwan, or a PPP / raw-IP link
// type) counts as carrier data; any other as a local area network, which wins when both exist.
//
// Forcing (for tests and for the no-connection screens), checked on every call, first match:
//   1. the environment variable HALDEN_NETWORK,  2. the setting "network.force";
// with the values "none", "carrier" or "lan". An empty value means "not forced"; another value
// is logged once and ignored.
//
// Status() is cheap enough for every frame: the OS answer is cached for `cacheFor`.
// Main thread only.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class NetworkStatus { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkReachability {
public:
    struct Options {
        std::filesystem::path ipv4Routes = "/proc/net/route";
        std::filesystem::path ipv6Routes = "/proc/net/ipv6_route";
        std::filesystem::path interfaces = "/sys/class/net";
        std::chrono::milliseconds cacheFor{1000};
    };

    NetworkReachability() : NetworkReachability(Options{}) {}
    explicit NetworkReachability(Options options);

    static NetworkReachability& Instance();

    NetworkStatus Status();
    bool IsReachable() { return Status() != NetworkStatus::NotReachable; }
    // Forgets the cached OS answer, so the next Status() reads the system again.
    void Refresh() { cachedAt_.reset(); }

    // "none" / "carrier" / "lan" → the status; anything else → nullopt.
    static std::optional<NetworkStatus> ParseForced(std::string_view value);

private:
    std::optional<NetworkStatus> Forced();
    NetworkStatus ReadSystem() const;

    Options options_;
    std::optional<std::chrono::steady_clock::time_point> cachedAt_;
    NetworkStatus cached_ = NetworkStatus::NotReachable;
    std::string warnedValue_;
};

} // namespace platform
