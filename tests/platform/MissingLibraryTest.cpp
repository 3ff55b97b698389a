// Without libcurl (a damaged copy found first on the library path, as on a broken install),
// downloads, mail and the sign-in check fail the way they fail without a network and say why,
// with one logged error; nothing crashes. The checks run in a child process of this test
// program, started with the damaged copy on its library path.

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/mail/SmtpMailSender.h"
#include "platform/signin/AuthService.h"
#include "tests/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testsupport::Await;

constexpr const char* kChild = "HALDEN_TEST_WITHOUT_LIBCURL";

// Runs this test alone in a child of this program; its exit status and what it printed.
std::pair<int, std::string> RunInChild(const std::filesystem::path& libraryPath) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(kChild) + "=1 LD_LIBRARY_PATH='" + libraryPath.string() + "' '" + self +
                                "' --gtest_filter='MissingLibrary.*' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + self};
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(MissingLibrary, WithoutLibcurlDownloadsMailAndTheSignInCheckFailAndSayWhy) {
    if (!std::getenv(kChild)) {
        testsupport::TempFolder folder;
        std::ofstream(folder / "libcurl.so.4") << "not a library";
        auto [status, output] = RunInChild(folder.Path());
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    engine::MainThread::Clear();
    engine::MainThread::MarkCurrentThreadAsMain();
    LogCapture log;

    platform::CurlHttpClient client;
    auto download = Await(client.Get("http://127.0.0.1:9/picture.png"));
    ASSERT_FALSE(download);
    EXPECT_EQ(download.ErrorText().rfind("download failed: cannot load libcurl.so.4", 0), 0u) << download.ErrorText();

    auto mail = platform::SmtpMailSender::SendNow(platform::MailSettings{.host = "127.0.0.1", .account = "bot@halden.test"},
                                                  platform::MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"});
    ASSERT_FALSE(mail);
    EXPECT_EQ(mail.ErrorText().rfind("cannot start a mail transfer (cannot load libcurl.so.4", 0), 0u) << mail.ErrorText();

    platform::AuthService auth;
    auto check = Await(auth.CheckAndFixDependenciesAsync());
    ASSERT_TRUE(check) << check.ErrorText();
    EXPECT_EQ(check.Value(), platform::DependencyStatus::UnavailableMissing);

    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "the library is tried once";
    EXPECT_EQ(errors[0].rfind("cannot load libcurl.so.4: ", 0), 0u) << errors[0];
    engine::MainThread::Clear();
}

} // namespace
