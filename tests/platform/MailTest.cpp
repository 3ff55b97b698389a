// Mail: the message format, the outbox backend, and the SMTP backend against a real local
// submission server (support/LocalSmtpServer.h: aiosmtpd) with STARTTLS, login and a
// certificate authority made by each test.
//
// Sections: helpers (text, sockets) · message format · outbox · SMTP.

#include "platform/mail/MailSender.h"
#include "platform/mail/OutboxMailSender.h"
#include "platform/mail/SmtpMailSender.h"

#include "TestSupport.h"
#include "support/LocalSmtpServer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <regex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::Future;
using engine::LogCapture;
using nlohmann::json;
using platform::MailMessage;
using platform::MailSender;
using platform::MailSettings;
using platform::OutboxMailSender;
using platform::OutboxMailSenderOptions;
using platform::SmtpMailSender;
using testsupport::Await;
using testsupport::Certificates;
using testsupport::DrainUntil;
using testsupport::LocalSmtpServer;
using testsupport::MakeCertificates;
using testsupport::PythonWithAiosmtpd;
using testsupport::ReadFile;
using testsupport::TempFolder;

// ---------------------------------------------------------------------------------------------
// Helpers

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string WithLfLineEnds(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string RandomHex(size_t length) {
    std::random_device device;
    std::string out;
    while (out.size() < length) out += "0123456789abcdef"[device() % 16];
    return out;
}

// A TCP port on 127.0.0.1 held by this test. Bound only, it refuses connections; listening,
// it accepts them into the backlog and never says a word.
class TestPort {
public:
    enum class Mode { Refuse, Silent };
    explicit TestPort(Mode mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            (mode == Mode::Silent && ::listen(fd_, 4) != 0))
            ADD_FAILURE() << "cannot set up a local test port";
        port_ = ntohs(address.sin_port);
    }
    ~TestPort() {
        for (int fd : accepted_) ::close(fd);
        ::close(fd_);
    }
    int Port() const { return port_; }

    // A silent port: true once a client has connected (the connection stays open, unanswered).
    bool WaitForClient() {
        return DrainUntil([&] {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 0) != 1) return false;
            accepted_.push_back(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
            return true;
        });
    }

private:
    std::vector<int> accepted_;
    int fd_ = -1;
    int port_ = 0;
};

// The verification mail as the sign-up screen composes it.
std::string VerificationBody(int code) {
    return "<img src=\"https://pictures.halden.test/flowers.jpg\" alt=\"Flowers in Chania\" width=\"460\"height=\"200\"> "
           " <br> "
           "<h2 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \"> " +
           std::to_string(code) +
           "</ h2> "
           " <h3 style = \"font - family:georgia, garamond, serif; font - size:16px; font - style:italic; \">"
           " es tu código de verificación</ h3> ";
}

const std::string kVerificationSubject = "NÚMERO DE VERIFICACIÓN";

std::vector<unsigned char> Base64Decode(const std::string& text) {
    std::vector<unsigned char> out(text.size() / 4 * 3 + 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return {};
    size_t padding = std::count(text.end() - std::min<size_t>(2, text.size()), text.end(), '=');
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

bool IsCompleteUtf8(const std::vector<unsigned char>& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        unsigned char lead = bytes[i];
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Message format

TEST(MailAddress, OnlyPlainAddressesThatCannotBreakAHeaderOrACommandAreValid) {
    struct Case {
        const char* address;
        bool valid;
    };
    const Case cases[] = {
        {"ana.garcia@halden.test", true},
        {"a+tag_1@sub.example-uni.org", true},
        {"", false},
        {"no-at-sign.halden.test", false},
        {"@halden.test", false},
        {"ana@", false},
        {"ana@@halden.test", false},
        {"ana garcia@halden.test", false},
        {"ana@halden.test\r\nRCPT TO:<other@evil.test>", false},
        {"ana@halden.test>", false},
        {"<ana@halden.test", false},
        {"\"ana\"@halden.test", false},
        {"ana@halden..test", false},
        {".ana@halden.test", false},
        {"ana@halden.test.", false},
        {"añá@halden.test", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::IsValidMailAddress(c.address), c.valid) << c.address;
}

TEST(MailHeader, ShortAsciiStaysPlainAndTheVerificationSubjectIsOneEncodedWord) {
    EXPECT_EQ(platform::EncodeHeaderText("Your code", 9), "Your code");
    EXPECT_EQ(platform::EncodeHeaderText("two\r\nlines", 9), "two  lines");
    EXPECT_EQ(platform::EncodeHeaderText(kVerificationSubject, 9), "=?UTF-8?B?TsOaTUVSTyBERSBWRVJJRklDQUNJw5NO?=");
    EXPECT_EQ(platform::EncodeHeaderText("=?looks encoded?=", 9), "=?UTF-8?B?PT9sb29rcyBlbmNvZGVkPz0=?=");
}

TEST(MailHeader, LongTextIsFoldedIntoWordsThatNeverSplitACharacter) {
    const std::string texts[] = {
        std::string(200, 'a'),
        "Recordatorio: mañana revisamos tu diario, ¿vale? ¡Ánimo! Ñandú, pingüino, acción, corazón y más",
        "😀😃😄😁😆😅😂🤣☺️😊😇🙂🙃😉😌😍🥰😘😗😙😚😋😛😝😜🤪🤨🧐🤓😎",
        "ñ" + std::string(60, 'x') + "é\tok",
    };
    for (const std::string& text : texts) {
        std::string header = "Subject: " + platform::EncodeHeaderText(text, 9);
        std::string decoded;
        for (const std::string& line : SplitLines(header)) {
            EXPECT_LE(line.size(), 76u) << line;
            std::smatch word;
            ASSERT_TRUE(std::regex_search(line, word, std::regex(R"(=\?UTF-8\?B\?([A-Za-z0-9+/=]+)\?=)"))) << line;
            auto bytes = Base64Decode(word[1]);
            EXPECT_TRUE(IsCompleteUtf8(bytes)) << line;
            decoded.append(bytes.begin(), bytes.end());
        }
        std::string expected = text;
        std::replace(expected.begin(), expected.end(), '\t', ' ');
        EXPECT_EQ(decoded, expected);
    }
}

TEST(MailBody, QuotedPrintableKeepsHtmlReadableAndLinesShort) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"<h2 style = \"a\">4821</ h2>", "<h2 style =3D \"a\">4821</ h2>"},
        {"código", "c=C3=B3digo"},
        {"trailing space \nnext", "trailing space=20\r\nnext"},
        {"tab at end\t", "tab at end=09"},
        {"one\r\ntwo\nthree\rfour", "one\r\ntwo\r\nthree\r\nfour"},
        {".\n.dot", "=2E\r\n=2Edot"},
        {std::string(100, 'x'), std::string(75, 'x') + "=\r\n" + std::string(25, 'x')},
        {std::string(74, 'x') + "ñ", std::string(74, 'x') + "=\r\n=C3=B1"},
        {std::string(75, 'x') + ".", std::string(75, 'x') + "=\r\n=2E"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::EncodeQuotedPrintable(c.text), c.encoded) << c.text;
}

TEST(MailMessage, ComposedMessageHasTheMimeHeadersAndRefusesBadAddresses) {
    MailMessage message{.from = "no-reply@halden.test", .to = "ana@halden.test", .subject = kVerificationSubject,
                        .htmlBody = VerificationBody(4821)};
    auto text = platform::ComposeMimeMessage(message);
    ASSERT_TRUE(text) << text.ErrorText();
    std::string headers = text.Value().substr(0, text.Value().find("\r\n\r\n") + 2);
    EXPECT_TRUE(std::regex_search(headers, std::regex(R"(^Date: [A-Z][a-z]{2}, \d{2} [A-Z][a-z]{2} \d{4} \d{2}:\d{2}:\d{2} \+0000\r\n)")))
        << headers;
    EXPECT_TRUE(std::regex_search(headers, std::regex(R"(\r\nMessage-ID: <[0-9a-f]{32}@halden\.test>\r\n)"))) << headers;
    for (const char* line : {"From: no-reply@halden.test\r\n", "To: ana@halden.test\r\n",
                             "Subject: =?UTF-8?B?TsOaTUVSTyBERSBWRVJJRklDQUNJw5NO?=\r\n", "MIME-Version: 1.0\r\n",
                             "Content-Type: text/html; charset=UTF-8\r\n",
                             "Content-Transfer-Encoding: quoted-printable\r\n"})
        EXPECT_NE(headers.find(line), std::string::npos) << line;
    EXPECT_NE(text.Value().find("4821</ h2>"), std::string::npos) << "the code stays readable in the raw message";

    auto second = platform::ComposeMimeMessage(message);
    EXPECT_NE(text.Value().substr(text.Value().find("Message-ID")), second.Value().substr(second.Value().find("Message-ID")))
        << "every message gets its own id";

    MailMessage badTo = message;
    badTo.to = "ana@halden.test\r\nBcc: everyone@halden.test";
    EXPECT_EQ(platform::ComposeMimeMessage(badTo).ErrorText(), "the recipient address is not valid");
    MailMessage badFrom = message;
    badFrom.from = "";
    EXPECT_EQ(platform::ComposeMimeMessage(badFrom).ErrorText(), "the sender address is not valid");
}

// ---------------------------------------------------------------------------------------------
// Outbox

TEST(OutboxMailSender, WritesEachMessageToItsOwnPrivateFileAndLogsOnlyThePath) {
    TempFolder temp;
    const fs::path outbox = temp / "data" / "outbox";
    LogCapture log;
    OutboxMailSender sender(OutboxMailSenderOptions{.folder = outbox, .senderAddress = "no-reply@halden.test"});

    MailMessage message{.to = "ana@halden.test", .subject = kVerificationSubject, .htmlBody = VerificationBody(4821)};
    ASSERT_TRUE(Await(sender.Send(message))) << "the folder is created on demand";
    message.htmlBody = VerificationBody(7350);
    ASSERT_TRUE(Await(sender.Send(message)));

    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(outbox)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 2u);
    std::string contents[2] = {ReadFile(files[0]), ReadFile(files[1])};
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(std::regex_match(files[i].filename().string(), std::regex(R"(\d{8}T\d{6}Z-[0-9a-f]{12}\.eml)")))
            << files[i];
        EXPECT_EQ(fs::status(files[i]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_NE(contents[i].find("From: no-reply@halden.test\r\n"), std::string::npos);
        EXPECT_NE(contents[i].find("To: ana@halden.test\r\n"), std::string::npos);
        EXPECT_NE(contents[i].find("Content-Type: text/html; charset=UTF-8\r\n"), std::string::npos);
    }
    bool firstHoldsFirstCode = contents[0].find("4821</ h2>") != std::string::npos;
    EXPECT_NE(contents[firstHoldsFirstCode ? 1 : 0].find("7350</ h2>"), std::string::npos);
    EXPECT_NE(contents[firstHoldsFirstCode ? 0 : 1].find("4821</ h2>"), std::string::npos);

    std::vector<std::string> messages = log.Messages();
    std::vector<std::string> expected = {"Mail written to the outbox: " + files[0].string(),
                                         "Mail written to the outbox: " + files[1].string()};
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, expected);
}

TEST(OutboxMailSender, AnOutboxThatCannotBeCreatedFailsTheSending) {
    TempFolder temp;
    std::ofstream(temp / "data") << "a file where the data folder should be";
    OutboxMailSender sender(OutboxMailSenderOptions{.folder = temp / "data" / "outbox"});
    auto result = Await(sender.Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "<p>x</p>"}));
    ASSERT_FALSE(result);
    EXPECT_NE(result.ErrorText().find("cannot create the outbox folder"), std::string::npos) << result.ErrorText();
}

TEST(MailSender, CreateSendsThroughSmtpWhenAHostIsSetAndToTheOutboxOtherwise) {
    TempFolder temp;
    auto outbox = MailSender::Create(MailSettings{}, temp.Path());
    auto* asOutbox = dynamic_cast<OutboxMailSender*>(outbox.get());
    ASSERT_NE(asOutbox, nullptr);
    EXPECT_EQ(asOutbox->Folder(), temp / "outbox");
    ASSERT_TRUE(Await(outbox->Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"})))
        << "a machine without mail settings still has a sender address";

    auto smtp = MailSender::Create(MailSettings{.host = "127.0.0.1", .account = "bot@halden.test"}, temp.Path());
    EXPECT_NE(dynamic_cast<SmtpMailSender*>(smtp.get()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// SMTP

TEST(SmtpMailSender, DestroyingTheSenderWithASendingUnderWayAbandonsIt) {
    TestPort silent(TestPort::Mode::Silent);
    Future<void> future;
    {
        SmtpMailSender sender(MailSettings{.host = "127.0.0.1", .port = silent.Port(), .account = "bot@halden.test",
                                           .password = "unused", .timeout = 60s});
        future = sender.Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"});
        // Connected and waiting for the server's greeting, which never comes.
        ASSERT_TRUE(silent.WaitForClient());
    }
    auto result = Await(future);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorText(), "abandoned");
}

TEST(SmtpMailSender, AServerThatNeverAnswersHitsTheTimeLimit) {
    TestPort silent(TestPort::Mode::Silent);
    SmtpMailSender sender(MailSettings{.host = "127.0.0.1", .port = silent.Port(), .account = "bot@halden.test",
                                       .password = "unused", .timeout = 300ms});
    auto result = Await(sender.Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorText().rfind("the mail server did not finish within 300 ms", 0), 0u) << result.ErrorText();
}

TEST(SmtpMailSender, AnInvalidAddressOrHostFailsWithoutConnecting) {
    // Anything that connected here would wait for a greeting instead of failing at once.
    TestPort silent(TestPort::Mode::Silent);
    MailSettings settings{.host = "127.0.0.1", .port = silent.Port(), .account = "bot@halden.test", .timeout = 60s};
    {
        SmtpMailSender sender(settings);
        auto result = Await(sender.Send(MailMessage{.to = "ana@halden.test>\r\nDATA", .subject = "x", .htmlBody = "x"}));
        EXPECT_EQ(result.ErrorText(), "the recipient address is not valid");
    }
    for (const char* host : {"127.0.0.1/path", "user@127.0.0.1", "bad host"}) {
        settings.host = host;
        SmtpMailSender sender(settings);
        auto result = Await(sender.Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"}));
        EXPECT_EQ(result.ErrorText(), "the mail server's host name is not valid") << host;
    }
}

TEST(SmtpMailSender, AServerThatIsDownFailsTheSendingWithConnectionRefused) {
    TestPort refusing(TestPort::Mode::Refuse);
    SmtpMailSender sender(MailSettings{.host = "127.0.0.1", .port = refusing.Port(), .account = "bot@halden.test",
                                       .password = "unused"});
    auto result = Await(sender.Send(MailMessage{.to = "ana@halden.test", .subject = "x", .htmlBody = "x"}));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorText().rfind("cannot connect to the mail server 127.0.0.1:" + std::to_string(refusing.Port()), 0), 0u)
        << result.ErrorText();
}

class SmtpMailSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto python = PythonWithAiosmtpd(temp_ / "python.log");
        if (!python) GTEST_SKIP() << "python3 with aiosmtpd (Debian's python3-aiosmtpd) is not installed";
        python_ = *python;
        ASSERT_NO_FATAL_FAILURE(MakeCertificates(temp_.Path(), certificates_));
    }

    std::unique_ptr<LocalSmtpServer> StartServer(LocalSmtpServer::Tls tls = LocalSmtpServer::Tls::StartTlsRequired) {
        auto server = std::make_unique<LocalSmtpServer>(python_, temp_ / ("server" + std::to_string(++servers_)),
                                                        certificates_, kAccount, password_, tls);
        EXPECT_TRUE(server->WaitUntilListening()) << server->Log();
        return server;
    }

    MailSettings Settings(int port) const {
        return MailSettings{.host = "127.0.0.1", .port = port, .account = kAccount,
                            .senderAddress = "no-reply@halden.test", .password = password_,
                            .caFile = certificates_.ca.string(), .timeout = 20s};
    }

    static MailMessage Verification() {
        return MailMessage{.to = "ana@halden.test", .subject = kVerificationSubject, .htmlBody = VerificationBody(4821)};
    }

    static constexpr const char* kAccount = "bot@halden.test";
    TempFolder temp_;
    std::string python_;
    Certificates certificates_;
    // Made per test run, so that no test password lives in the repository.
    std::string password_ = RandomHex(24);
    int servers_ = 0;
};

TEST_F(SmtpMailSenderTest, DeliversMessagesThatTheServerReadsBackExactly) {
    auto server = StartServer();
    ASSERT_GT(server->Port(), 0);
    LogCapture log;
    SmtpMailSender sender(Settings(server->Port()));

    MailMessage tricky{.from = "bot@halden.test",
                       .to = "luis.perez@students.halden.test",
                       .subject = "Recordatorio largo: mañana revisamos tu diario, ¿vale? ¡Ánimo! 😀 Ñandú y pingüino "
                                  "con acción, corazón, canción y más texto para doblar la línea",
                       .htmlBody = "<p>Línea con = signos = y espacios al final   \n"
                                   ".una línea que empieza con punto\r\n"
                                   ".\n" +
                                   std::string(300, 'x') + "ñ" + std::string(100, 'y') +
                                   "\r\n\t<b>tab</b>\t\n😀 fin</p>"};
    const MailMessage messages[] = {Verification(), tricky};
    for (const MailMessage& message : messages) {
        auto result = Await(sender.Send(message));
        ASSERT_TRUE(result) << result.ErrorText() << "\n" << server->Log();
    }

    auto received = server->Messages();
    auto raw = server->RawMessages();
    ASSERT_EQ(received.size(), 2u) << server->Log();
    for (size_t i = 0; i < 2; ++i) {
        const MailMessage& sent = messages[i];
        const json& got = received[i];
        std::string from = sent.from.empty() ? "no-reply@halden.test" : sent.from;
        SCOPED_TRACE(got.dump(2));
        EXPECT_EQ(got["mailFrom"], from);
        EXPECT_EQ(got["rcptTos"], json::array({sent.to}));
        EXPECT_EQ(got["from"], from);
        EXPECT_EQ(got["to"], sent.to);
        EXPECT_EQ(got["subject"], sent.subject);
        EXPECT_EQ(got["contentType"], "text/html");
        EXPECT_EQ(got["charset"], "utf-8");
        EXPECT_EQ(got["mimeVersion"], "1.0");
        EXPECT_EQ(WithLfLineEnds(got["html"]), WithLfLineEnds(sent.htmlBody));
        EXPECT_TRUE(got["dateParsed"]);
        EXPECT_TRUE(std::regex_match(got["messageId"].get<std::string>(), std::regex(R"(<[0-9a-f]{32}@halden\.test>)")));
        EXPECT_EQ(got["defects"], json::array());
        EXPECT_TRUE(got["tls"]) << "the message travelled after STARTTLS";
        EXPECT_TRUE(got["authenticated"]);
        for (const std::string& line : SplitLines(raw[i])) EXPECT_LE(line.size(), 76u) << line;
    }
    for (const json& attempt : server->AuthAttempts()) {
        EXPECT_TRUE(attempt["ok"]);
        EXPECT_TRUE(attempt["tls"]) << "the password only travelled inside TLS";
    }
    for (const std::string& line : log.Messages()) EXPECT_EQ(line.find(password_), std::string::npos) << line;
}

TEST_F(SmtpMailSenderTest, ARefusedLoginFailsTheSendingAndDeliversNothing) {
    auto server = StartServer();
    MailSettings settings = Settings(server->Port());
    settings.password = "not-" + password_;
    SmtpMailSender sender(settings);

    auto result = Await(sender.Send(Verification()));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorText().rfind("the mail server refused the login", 0), 0u) << result.ErrorText();
    EXPECT_EQ(result.ErrorText().find(settings.password), std::string::npos) << "no password in the error";
    EXPECT_TRUE(server->Messages().empty());
    auto attempts = server->AuthAttempts();
    ASSERT_FALSE(attempts.empty());
    EXPECT_FALSE(attempts.back()["ok"]);
}

TEST_F(SmtpMailSenderTest, ACertificateThatDoesNotValidateStopsTheSendingBeforeTheLogin) {
    auto server = StartServer();
    struct Case {
        std::string caFile;
        std::string error;
    };
    // Trusting another CA, or only the system's: either way the test server's certificate has
    // no valid chain. An extra CA file that cannot be read is an error, not a silent fallback.
    const Case cases[] = {
        {certificates_.otherCa.string(), "the mail server's certificate is not trusted"},
        {"", "the mail server's certificate is not trusted"},
        {(temp_ / "missing.pem").string(), "cannot read the extra certificate authorities"},
    };
    for (const Case& c : cases) {
        MailSettings settings = Settings(server->Port());
        settings.caFile = c.caFile;
        SmtpMailSender sender(settings);
        auto result = Await(sender.Send(Verification()));
        ASSERT_FALSE(result) << "trusting '" << c.caFile << "'";
        EXPECT_EQ(result.ErrorText().rfind(c.error, 0), 0u) << result.ErrorText();
    }
    EXPECT_TRUE(server->AuthAttempts().empty());
    EXPECT_TRUE(server->Messages().empty());
}

TEST_F(SmtpMailSenderTest, AServerWithoutStartTlsNeverSeesTheLogin) {
    auto server = StartServer(LocalSmtpServer::Tls::None);
    SmtpMailSender sender(Settings(server->Port()));
    auto result = Await(sender.Send(Verification()));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.ErrorText().rfind("the mail server does not offer STARTTLS", 0), 0u) << result.ErrorText();
    EXPECT_TRUE(server->AuthAttempts().empty()) << "the password never went out in the clear";
    EXPECT_TRUE(server->Messages().empty());
}

} // namespace
