// A fired alarm reaches the desktop: the notice is sent to a real notification service (the
// dbusmock notification daemon on a private session bus started here), in Spanish, and without
// the event or the app's name while the app is disguised. Without a service it is logged once.
#include "calendar/AlarmNotice.h"
#include "engine/core/Background.h"
#include "engine/testing/Harness.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace halden::testing {
namespace {

// A child process started with its own environment; stopped (by its id) when the object goes.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AlarmNoticeTest : public ::testing::Test {
protected:
    // A private session bus and the notification daemon on it; false when they are not there.
    bool StartNotificationService() {
        const auto addressFile = folder / "address";
        bus.pid = ::fork();
        if (bus.pid == 0) {
            int fd = ::open(addressFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 1);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 200 && Read(addressFile).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string address = Read(addressFile);
        if (address.empty()) return false;
        address.erase(address.find_last_not_of("\n") + 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        daemon.pid = ::fork();
        if (daemon.pid == 0) {
            // The system Python, where the Debian package installs dbusmock.
            ::execl("/usr/bin/python3", "python3", "-m", "dbusmock", "--session", "-t", "notification_daemon", "-l", (folder / "calls.log").c_str(), nullptr);
            ::_exit(127);
        }
        for (int i = 0; i < 500; ++i) {
            if (::system("gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus "
                         "--method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null | grep -q true") == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool Deliver(const platform::DesktopNotifier::Notice& n) {
        auto f = platform::DesktopNotifier::Show(n);
        for (int i = 0; i < 2000 && !f.IsReady(); ++i) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        harness.Step();
        return f.IsReady() && f.Peek()->Ok();
    }

    testsupport::TempFolder folder;
    engine::testing::Harness harness;
    Child bus, daemon;
};

TEST_F(AlarmNoticeTest, TheNoticeSaysTheEventAndItsTimeOrOnlyTheTimeWhenDisguised) {
    auto ev = MakeEvent("Clase de cálculo", "aula 204", EventTime{9, 5, 0});
    auto plain = AlarmNotice::For(*ev, false);
    EXPECT_EQ(plain.summary, "Recordatorio");
    EXPECT_EQ(plain.body, "Clase de cálculo a las 09:05");
    auto hidden = AlarmNotice::For(*ev, true);
    EXPECT_EQ(hidden.summary, "Recordatorio");
    EXPECT_EQ(hidden.body, "09:05");
    EXPECT_EQ(hidden.appName.find("Halden"), std::string::npos);
    EXPECT_EQ(hidden.body.find("cálculo"), std::string::npos);
}

TEST_F(AlarmNoticeTest, ANoticeReachesARealNotificationService) {
    if (!StartNotificationService()) GTEST_SKIP() << "dbus-daemon or python3-dbusmock is not installed (scripts/setup)";
    auto ev = MakeEvent("Clase de cálculo", "aula 204", EventTime{9, 5, 0});
    ASSERT_TRUE(Deliver(AlarmNotice::For(*ev, false)));
    ASSERT_TRUE(Deliver(AlarmNotice::For(*ev, true)));
    const std::string calls = Read(folder / "calls.log");
    EXPECT_NE(calls.find("Notify \"Halden\" 0 \"\" \"Recordatorio\" \"Clase de cálculo a las 09:05\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("Notify \"Recordatorio\" 0 \"\" \"Recordatorio\" \"09:05\""), std::string::npos) << calls;
}

} // namespace
} // namespace halden::testing
