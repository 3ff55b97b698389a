/*
 * Checks how the network state is worked out from routing tables and per-interface files, and how
 * a forced answer overrides it. FakeSystem writes those files into a temporary folder and hands
 * their paths to NetworkReachability, so the machine's own network plays no part. Each test
 * declares Unforced first, because an environment variable or a setting would otherwise decide the
 * result. The table-driven test covers the decision itself, and the rest cover missing files,
 * caching, precedence of the forced values and a bad forced value.
 */
#include "platform/system/Config.h"
#include "platform/system/NetworkReachability.h"

#include "TestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

using platform::Config;
using platform::NetworkReachability;
using platform::NetworkStatus;
using testsupport::TempFolder;

namespace {

// The table starts with this line even when a test supplies no routes, as /proc/net/route does.
const char* kRouteHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// The interface name is the first column here, and the all-zero destination and mask make the line
// a default route. The flags are hexadecimal text, so a case can mark the route unusable without
// changing anything else.
std::string Ipv4Route(const std::string& iface, const char* flags = "0003") {
    return iface + "\t00000000\t0100A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

// In the IPv6 table the destination comes first and the interface name last, the reverse of the
// IPv4 layout. The destination is a parameter because the cases differ in address range: loopback,
// link-local, multicast or global.
std::string Ipv6Route(const std::string& iface, const char* destination, const char* flags = "00000001") {
    return std::string(destination) +
           " 40 00000000000000000000000000000000 00 00000000000000000000000000000000 00000100 00000001 00000000 " +
           flags + " " + iface + "\n";
}

// A stand-in for /proc/net and /sys/class/net in a temporary folder.
struct FakeSystem {
    TempFolder temp;

    // Both files are rewritten in full on each call, so a second call replaces the earlier routes,
    // and leaving out the IPv6 lines empties that table. The temporary streams close at the end of
    // their statements, so the content is on disk before anything reads it.
    void Routes(const std::string& ipv4Lines, const std::string& ipv6Lines = "") {
        std::ofstream(temp / "route") << kRouteHeader << ipv4Lines;
        std::ofstream(temp / "ipv6_route") << ipv6Lines;
    }
    void Interface(const std::string& name, const std::map<std::string, std::string>& files) {
        // An output stream does not create missing folders, so the interface's folder has to exist
        // before its files are written.
        std::filesystem::create_directories(temp / "net" / name);
        for (const auto& [file, content] : files) std::ofstream(temp / "net" / name / file) << content << "\n";
    }
    // The default cache time of zero suits tests that want the files consulted on every query; the
    // caching tests pass an hour so that expiry cannot interfere.
    NetworkReachability::Options Options(std::chrono::milliseconds cacheFor = std::chrono::milliseconds(0)) {
        return {.ipv4Routes = temp / "route",
                .ipv6Routes = temp / "ipv6_route",
                .interfaces = temp / "net",
                .cacheFor = cacheFor};
    }
};

using testsupport::ScopedEnv;

// No forcing from the machine running the tests.
struct Unforced {
    // A null value leaves the variable unset, which is a different case from an empty string.
    ScopedEnv env{"HALDEN_NETWORK", nullptr};
    // A fresh configuration on entry and on exit keeps a forced setting from reaching this test or
    // the one after it.
    Unforced() { Config::SetInstance(Config()); }
    ~Unforced() { Config::SetInstance(Config()); }
};

} // namespace

TEST(NetworkReachability, TheRoutingTableAndInterfaceStatesDecide) {
    Unforced unforced;
    const std::map<std::string, std::string> up = {{"operstate", "up"}, {"type", "1"}};
    struct Case {
        const char* name;
        std::string ipv4, ipv6;
        std::map<std::string, std::map<std::string, std::string>> interfaces;
        NetworkStatus expected;
    };
    // Interfaces left out of a case get no folder at all, and the wlan0 and ppp0 rows show that a
    // route then still counts. In the row with both kinds of link, the wwan0 route is listed first
    // and the answer is still the local network, so the order of routes must not decide.
    const std::vector<Case> cases = {
        {"only loopback", Ipv4Route("lo"), Ipv6Route("lo", "00000000000000000000000000000001"), {}, NetworkStatus::NotReachable},
        {"ethernet default route", Ipv4Route("eth0"), "", {{"eth0", up}}, NetworkStatus::ReachableViaLocalAreaNetwork},
        {"wifi without sysfs entry", Ipv4Route("wlan0"), "", {}, NetworkStatus::ReachableViaLocalAreaNetwork},
        {"mobile modem", Ipv4Route("wwan0"), "", {{"wwan0", up}}, NetworkStatus::ReachableViaCarrierDataNetwork},
        {"ppp link", Ipv4Route("ppp0"), "", {}, NetworkStatus::ReachableViaCarrierDataNetwork},
        {"modem by device type", Ipv4Route("usb0"), "", {{"usb0", {{"operstate", "up"}, {"uevent", "DEVTYPE=wwan"}}}},
         NetworkStatus::ReachableViaCarrierDataNetwork},
        {"modem by link type", Ipv4Route("mhi0"), "", {{"mhi0", {{"operstate", "unknown"}, {"type", "519"}}}},
         NetworkStatus::ReachableViaCarrierDataNetwork},
        {"interface down", Ipv4Route("eth0"), "", {{"eth0", {{"operstate", "down"}}}}, NetworkStatus::NotReachable},
        {"cable unplugged", Ipv4Route("eth0"), "", {{"eth0", {{"operstate", "lowerlayerdown"}}}},
         NetworkStatus::NotReachable},
        {"route not up", Ipv4Route("eth0", "0000"), "", {{"eth0", up}}, NetworkStatus::NotReachable},
        {"unreachable route", Ipv4Route("eth0", "0201"), "", {{"eth0", up}}, NetworkStatus::NotReachable},
        {"ipv6 link-local only", "", Ipv6Route("eth0", "fe800000000000000000000000000000"), {{"eth0", up}},
         NetworkStatus::NotReachable},
        {"ipv6 multicast only", "", Ipv6Route("eth0", "ff000000000000000000000000000000"), {{"eth0", up}},
         NetworkStatus::NotReachable},
        {"ipv6 global route", "", Ipv6Route("wlan0", "20000000000000000000000000000000"), {{"wlan0", up}},
         NetworkStatus::ReachableViaLocalAreaNetwork},
        {"carrier and lan", Ipv4Route("wwan0") + Ipv4Route("eth0"), "", {{"eth0", up}, {"wwan0", up}},
         NetworkStatus::ReachableViaLocalAreaNetwork},
        {"garbage lines", "not a route\n\n", "short line\n", {}, NetworkStatus::NotReachable},
    };
    for (const Case& c : cases) {
        FakeSystem system;
        system.Routes(c.ipv4, c.ipv6);
        for (const auto& [name, files] : c.interfaces) system.Interface(name, files);
        // Built anew for each case, after the files are written, so no answer carries over from
        // the previous row.
        NetworkReachability reachability(system.Options());
        EXPECT_EQ(reachability.Status(), c.expected) << c.name;
        EXPECT_EQ(reachability.IsReachable(), c.expected != NetworkStatus::NotReachable) << c.name;
    }
}

// None of the three paths exists, which must read as no network and not as an error.
TEST(NetworkReachability, MissingSystemFilesMeanNoNetwork) {
    Unforced unforced;
    TempFolder temp;
    NetworkReachability reachability({.ipv4Routes = temp / "none", .ipv6Routes = temp / "none6", .interfaces = temp / "net"});
    EXPECT_EQ(reachability.Status(), NetworkStatus::NotReachable);
}

TEST(NetworkReachability, TheSystemAnswerIsCachedUntilRefreshed) {
    Unforced unforced;
    FakeSystem system;
    system.Routes(Ipv4Route("eth0"));
    NetworkReachability reachability(system.Options(std::chrono::hours(1)));
    EXPECT_EQ(reachability.Status(), NetworkStatus::ReachableViaLocalAreaNetwork);
    // Only the header is left now, so a fresh look would report no network; the hour-long cache
    // has to hide that until Refresh is called.
    system.Routes("");
    EXPECT_EQ(reachability.Status(), NetworkStatus::ReachableViaLocalAreaNetwork) << "still the cached answer";
    reachability.Refresh();
    EXPECT_EQ(reachability.Status(), NetworkStatus::NotReachable);
}

TEST(NetworkReachability, TheEnvironmentOrTheSettingForceTheAnswer) {
    Unforced unforced;
    FakeSystem system;
    system.Routes(Ipv4Route("eth0"));
    // One object with a long cache serves all the rows. A forced answer must therefore win over a
    // cached one, and must not be kept as the system's answer: the last two rows expect the eth0
    // result again after several forced ones.
    NetworkReachability reachability(system.Options(std::chrono::hours(1)));
    struct Case {
        const char* env;
        const char* setting;
        NetworkStatus expected;
    };
    // The environment beats the setting: "carrier" with "none" gives carrier. An empty variable
    // counts as not given, so "" with "none" falls through to the setting, and an empty setting
    // falls through to the routing table.
    for (const Case& c : {Case{"none", nullptr, NetworkStatus::NotReachable},
                          Case{"carrier", nullptr, NetworkStatus::ReachableViaCarrierDataNetwork},
                          Case{"lan", nullptr, NetworkStatus::ReachableViaLocalAreaNetwork},
                          Case{nullptr, "none", NetworkStatus::NotReachable},
                          Case{nullptr, "carrier", NetworkStatus::ReachableViaCarrierDataNetwork},
                          Case{"carrier", "none", NetworkStatus::ReachableViaCarrierDataNetwork},
                          Case{"", "none", NetworkStatus::NotReachable},
                          Case{nullptr, "", NetworkStatus::ReachableViaLocalAreaNetwork},
                          Case{nullptr, nullptr, NetworkStatus::ReachableViaLocalAreaNetwork}}) {
        ScopedEnv env("HALDEN_NETWORK", c.env);
        // Drops the setting of the previous row, which would otherwise still force the answer in
        // rows that have none.
        Config::SetInstance(Config());
        if (c.setting) Config::Instance().Set("network.force", c.setting);
        EXPECT_EQ(reachability.Status(), c.expected)
            << "env " << (c.env ? c.env : "(unset)") << ", setting " << (c.setting ? c.setting : "(unset)");
    }
}

TEST(NetworkReachability, AnUnknownForcedValueIsLoggedOnceAndIgnored) {
    Unforced unforced;
    FakeSystem system;
    system.Routes("");
    NetworkReachability reachability(system.Options());
    ScopedEnv env("HALDEN_NETWORK", "wifi");
    engine::LogCapture log;
    // Repeated queries stand for a caller that asks every frame. With no routes, the expected
    // answer also shows that "wifi" is not taken to mean the local network.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(reachability.Status(), NetworkStatus::NotReachable);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"NetworkReachability: HALDEN_NETWORK is \"wifi\", not none, carrier or lan; ignored"});
}
