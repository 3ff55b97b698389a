/*
 * Judges whether traffic has a way out from the kernel's route tables and per-interface files,
 * read as plain text, without sending anything. Status() asks Forced() first and, when nothing is
 * forced, gives the cached answer, which ReadSystem() renews once it has reached the age in
 * cacheFor. ReadSystem() joins the IPv4 and IPv6 routes into one list and filters them by flags,
 * name and interface state before sorting them into carrier or local network. A route file that
 * cannot be opened simply yields no routes, not an error.
 */
#include "platform/system/NetworkReachability.h"

#include "engine/core/Log.h"
#include "platform/system/Config.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr unsigned long kRouteUp = 0x0001;     // RTF_UP
constexpr unsigned long kRouteReject = 0x0200; // RTF_REJECT: an "unreachable" entry

struct Route {
    std::string interfaceName;
    std::string destination; // hexadecimal, as the kernel writes it
    unsigned long flags = 0;
};

// The whole text must be hexadecimal: "0003" gives 3, while "00g3" stops at the g and gives 0.
// Used as flags, 0 lacks kRouteUp, so a route with unreadable flags is passed over later.
unsigned long ParseHex(const std::string& text) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    return end && *end == '\0' ? v : 0;
}

// Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT (a header line first).
std::vector<Route> ReadIpv4Routes(const fs::path& file) {
    std::vector<Route> routes;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        routes.push_back({iface, destination, ParseHex(flags)});
    }
    return routes;
}

// Destination, prefix length, source, prefix length, next hop, metric, use, refcount, flags,
// interface; no header line.
std::vector<Route> ReadIpv6Routes(const fs::path& file) {
    std::vector<Route> routes;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string f[10];
        bool complete = true;
        for (auto& field : f) complete = complete && static_cast<bool>(fields >> field);
        if (!complete) continue;
        std::string destination = f[0];
        // Link-local (fe80::/10) and multicast (ff00::/8) routes exist on every interface that
        // is up, connected or not: they say nothing about reaching anyone.
        if (destination.size() >= 3) {
            // A /10 prefix fixes ten bits, so the third digit can be 8, 9, a or b: febf is still
            // link-local, fec0 no longer is.
            std::string head = destination.substr(0, 3);
            if (head == "fe8" || head == "fe9" || head == "fea" || head == "feb") continue;
        }
        if (destination.rfind("ff", 0) == 0) continue;
        routes.push_back({f[9], destination, ParseHex(f[8])});
    }
    return routes;
}

// A missing or unreadable file gives an empty string, which matches none of the values the callers
// compare with.
std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The name becomes one path component below the interfaces directory; a slash, "." or ".." would
// send the lookups elsewhere.
bool IsSafeInterfaceName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The name decides first, so wwan0 needs no file access. Another name, such as usb0, counts as
// carrier only through its uevent line or its link type.
bool IsCarrierInterface(const fs::path& interfaces, const std::string& name) {
    for (const char* prefix : {"ppp", "wwan", "ww", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    std::ifstream uevent(interfaces / name / "uevent");
    std::string line;
    while (std::getline(uevent, line))
        if (line == "DEVTYPE=wwan") return true;
    std::string type = ReadFirstLine(interfaces / name / "type");
    return type == "512" || type == "519"; // ARPHRD_PPP, ARPHRD_RAWIP
}

bool IsInterfaceUsable(const fs::path& interfaces, const std::string& name) {
    // No state file (an older kernel, a container) leaves the route's word as the answer.
    std::string state = ReadFirstLine(interfaces / name / "operstate");
    // Only these states rule an interface out. "unknown" passes, because some drivers report it
    // even while the link works.
    return state != "down" && state != "lowerlayerdown" && state != "notpresent" && state != "dormant";
}

} // namespace

NetworkReachability::NetworkReachability(Options options) : options_(std::move(options)) {}

NetworkReachability& NetworkReachability::Instance() {
    static NetworkReachability instance;
    return instance;
}

std::optional<NetworkStatus> NetworkReachability::ParseForced(std::string_view value) {
    if (value == "none") return NetworkStatus::NotReachable;
    if (value == "carrier") return NetworkStatus::ReachableViaCarrierDataNetwork;
    if (value == "lan") return NetworkStatus::ReachableViaLocalAreaNetwork;
    return std::nullopt;
}

std::optional<NetworkStatus> NetworkReachability::Forced() {
    std::string value;
    std::string origin;
    // An empty variable lets the setting decide. A non-empty one hides the setting, even when its
    // value turns out not to be recognised.
    if (const char* env = std::getenv("HALDEN_NETWORK"); env && *env) {
        value = env;
        origin = "HALDEN_NETWORK";
    } else {
        value = Config::Instance().GetString("network.force", "");
        origin = "network.force";
    }
    if (value.empty()) return std::nullopt;
    auto forced = ParseForced(value);
    // Forced() runs on each Status() call, so the last bad value is remembered to keep the log
    // from filling. A different bad value is logged again.
    if (!forced && value != warnedValue_) {
        warnedValue_ = value;
        engine::LogWarning(fmt::format("NetworkReachability: {} is \"{}\", not none, carrier or lan; ignored", origin,
                                       engine::LogQuote(value)));
    }
    return forced;
}

NetworkStatus NetworkReachability::Status() {
    // A forced answer leaves the cache untouched.
    if (auto forced = Forced()) return *forced;
    auto now = std::chrono::steady_clock::now();
    // An empty cachedAt_ (first call, or after Refresh()) leads to a read. The steady clock keeps
    // the age right when the wall clock is changed.
    if (!cachedAt_ || now - *cachedAt_ >= options_.cacheFor) {
        cached_ = ReadSystem();
        cachedAt_ = now;
    }
    return cached_;
}

NetworkStatus NetworkReachability::ReadSystem() const {
    std::vector<Route> routes = ReadIpv4Routes(options_.ipv4Routes);
    std::vector<Route> v6 = ReadIpv6Routes(options_.ipv6Routes);
    routes.insert(routes.end(), v6.begin(), v6.end());
    bool carrier = false;
    for (const Route& route : routes) {
        // Flags 0x0003 pass; 0x0201 is up but also a reject entry, so it is skipped.
        if (!(route.flags & kRouteUp) || (route.flags & kRouteReject)) continue;
        if (route.interfaceName == "lo" || !IsSafeInterfaceName(route.interfaceName)) continue;
        if (!IsInterfaceUsable(options_.interfaces, route.interfaceName)) continue;
        // One usable local route settles the answer at once. A carrier route is only noted, since
        // a local one may still follow in the list.
        if (!IsCarrierInterface(options_.interfaces, route.interfaceName))
            return NetworkStatus::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkStatus::ReachableViaCarrierDataNetwork : NetworkStatus::NotReachable;
}

} // namespace platform
