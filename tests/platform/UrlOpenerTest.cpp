/*
 * Runs UrlOpener against a throwaway shell script in place of the desktop's opener, so the tests
 * see which arguments a started process received. Each test points the command at the script,
 * calls OpenURL and passes the future to Await, which runs the main thread's queue until the
 * result is there; only then is the script's record read. Refused addresses take a shorter path,
 * with a future that is ready at once and one warning. LogCapture objects are created before the
 * call whose lines they check.
 */
#include "platform/system/Config.h"
#include "platform/system/UrlOpener.h"

#include "TestSupport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using platform::Config;
using platform::UrlOpener;
using testsupport::Await;
using testsupport::TempFolder;

namespace {

// A fake desktop opener: a script that writes each argument it gets, NUL-terminated, to a
// record file, waits for a gate file when asked to, and exits with a chosen status.
struct FakeOpener {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in order of declaration.
    TempFolder temp;
    std::filesystem::path script = temp / "fake-opener";
    std::filesystem::path record = temp / "arguments";
    std::filesystem::path gate = temp / "gate";

    explicit FakeOpener(int exitStatus = 0, bool waitForGate = false) {
        std::ofstream out(script);
        out << "#!/bin/sh\n";
        if (waitForGate) out << "while [ ! -e '" << gate.string() << "' ]; do sleep 0.01; done\n";
        // The arguments go to a .part file that is then renamed, so the record appears only when
        // complete and its existence alone can answer Ran(). Ending each argument with NUL keeps
        // spaces and newlines inside it unambiguous, as an argument can't contain NUL.
        out << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << record.string() << ".part'\n"
            << "mv '" << record.string() << ".part' '" << record.string() << "'\n"
            << "exit " << exitStatus << "\n";
        out.close();
        // A file created by ofstream has no execute permission, so the script couldn't be started
        // without this.
        chmod(script.c_str(), 0700);
    }

    bool Ran() const { return std::filesystem::exists(record); }

    // Splits the record at its NULs: "a\0b c\0" gives {"a", "b c"}. Without a record the stream
    // yields nothing and the list is empty.
    std::vector<std::string> Arguments() const {
        std::ifstream in(record, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string all = buffer.str();
        std::vector<std::string> args;
        size_t start = 0;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == '\0') {
                args.push_back(all.substr(start, i - start));
                start = i + 1;
            }
        return args;
    }
};

} // namespace

TEST(UrlOpener, AcceptedAddressesReachTheOpenerAsOneUnchangedArgument) {
    TempFolder witness; // a shell reading an address below would create a file here
    const std::string pwned = (witness / "pwned").string();
    const std::vector<std::string> addresses = {
        "tel://3001234567",
        "tel:+57 300 123 4567",
        "TEL://3001234567",
        "https://api.whatsapp.com/send?phone=573001234567&text=Hola%20soy%20lumo",
        "https://wa.me/send?phone=573001234567&text=Hola soy lumo; ¿cómo estás?",
        "http://example.org/a;b?c=$(touch " + pwned + ")&d=`touch " + pwned + "`; touch " + pwned,
        "https://user@example.org:8443/path#frag",
    };
    for (const std::string& address : addresses) {
        // A new opener for each address, so a record left by the previous one can't satisfy the
        // check.
        FakeOpener opener;
        UrlOpener urlOpener({.command = opener.script.string()});
        auto done = Await(urlOpener.OpenURL(address));
        ASSERT_TRUE(done.Ok()) << address << ": " << done.ErrorText();
        // Comparing with a one-element list also catches an address split at a space or semicolon.
        // The record is in place by now, because the script moves it there before it exits.
        EXPECT_EQ(opener.Arguments(), std::vector<std::string>{address});
    }
    EXPECT_FALSE(std::filesystem::exists(pwned)) << "no shell ever read the address";
}

TEST(UrlOpener, OtherAddressesAreRefusedAndLoggedWithoutStartingTheOpener) {
    // The address with the NUL is given its length, 20 characters plus four, because the
    // constructor would otherwise stop at the NUL and leave an acceptable address.
    const std::vector<std::string> addresses = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.org",
        "ftp://example.org/file",
        "www.example.org",
        "",
        "https://",
        "https:///path",
        "https:example.org",
        "https://exa mple.org/",
        "tel:",
        "tel://",
        "tel://300`id`",
        "https://example.org/\nsecond line",
        std::string("https://example.org/\0nul", 24),
        "https://example.org/\xFF",
    };
    for (const std::string& address : addresses) {
        FakeOpener opener;
        UrlOpener urlOpener({.command = opener.script.string()});
        engine::LogCapture log;
        auto future = urlOpener.OpenURL(address);
        // Checked without draining the queue, as a refusal has to be decided inside the call.
        // ASSERT stops the test before Peek() is dereferenced on a future with no result.
        ASSERT_TRUE(future.IsReady()) << "refused at once: " << address;
        EXPECT_FALSE(future.Peek()->Ok()) << address;
        auto warnings = log.Messages(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << address;
        // rfind with position 0 can match only at the start, so this is a prefix test; the reason
        // in the parentheses differs by address.
        EXPECT_EQ(warnings[0].rfind("UrlOpener: refused to open an address (", 0), 0u) << warnings[0];
        EXPECT_FALSE(opener.Ran()) << address;
    }
}

TEST(UrlOpener, TheLogShowsTheSchemeAndHostButNoPathQueryOrNumber) {
    FakeOpener opener;
    UrlOpener urlOpener({.command = opener.script.string()});
    engine::LogCapture log;
    ASSERT_TRUE(Await(urlOpener.OpenURL("https://wa.me/573001234567?text=mi%20mensaje%20privado")).Ok());
    ASSERT_TRUE(Await(urlOpener.OpenURL("tel://3001234567")).Ok());
    (void)urlOpener.OpenURL("file:///home/student/private?token=abc123");
    // The whole list is compared, so an extra Info line fails as well. A tel address shows its
    // scheme alone, because the rest is the number.
    EXPECT_EQ(log.Messages(engine::LogLevel::Info),
              (std::vector<std::string>{"UrlOpener: opening https://wa.me", "UrlOpener: opening tel:"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"UrlOpener: refused to open an address (the scheme \"file\" is not opened)"});
    for (const auto& line : log.Messages()) {
        // Covers both accepted addresses, since 573001234567 contains these digits.
        EXPECT_EQ(line.find("3001234567"), std::string::npos) << line;
        EXPECT_EQ(line.find("privado"), std::string::npos) << line;
        EXPECT_EQ(line.find("abc123"), std::string::npos) << line;
    }
}

TEST(UrlOpener, TheMainThreadDoesNotWaitForTheOpener) {
    FakeOpener opener(0, /*waitForGate=*/true);
    UrlOpener urlOpener({.command = opener.script.string()});
    auto future = urlOpener.OpenURL("https://example.org/");
    // The opener is still waiting for its gate, yet OpenURL has returned.
    engine::MainThread::Drain();
    // EXPECT, not ASSERT: leaving the test here would skip the gate, and the script would poll for
    // it without end.
    EXPECT_FALSE(future.IsReady());
    // The temporary stream creates the file and closes it at the end of the statement; the script
    // checks only that it exists.
    std::ofstream(opener.gate) << "open";
    auto done = Await(future);
    EXPECT_TRUE(done.Ok()) << done.ErrorText();
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"https://example.org/"});
}

TEST(UrlOpener, AFailingOrMissingOpenerFailsTheFutureWithALogLine) {
    {
        // The script starts and records normally but exits with 3, which is logged as a warning. A
        // command that can't be started, in the block below, is logged as an error.
        FakeOpener opener(3);
        UrlOpener urlOpener({.command = opener.script.string()});
        engine::LogCapture log;
        auto done = Await(urlOpener.OpenURL("tel://3001234567"));
        EXPECT_FALSE(done.Ok());
        EXPECT_EQ(done.ErrorText(), "the opener exited with status 3");
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 1u);
    }
    {
        TempFolder temp;
        UrlOpener urlOpener({.command = (temp / "no-such-opener").string()});
        engine::LogCapture log;
        auto done = Await(urlOpener.OpenURL("tel://3001234567"));
        EXPECT_FALSE(done.Ok());
        auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot start"), std::string::npos) << errors[0];
    }
}

TEST(UrlOpener, TheOpenerCommandComesFromTheSettingsByDefault) {
    FakeOpener opener;
    Config::SetInstance(Config());
    Config::Instance().Set("urlOpener.command", opener.script.string());
    auto done = Await(UrlOpener().OpenURL("tel://3001234567"));
    // Put back before the assertions, because a failing ASSERT returns at once and would leave the
    // script's path in the shared settings for later tests.
    Config::SetInstance(Config());
    ASSERT_TRUE(done.Ok()) << done.ErrorText();
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{"tel://3001234567"});
}
