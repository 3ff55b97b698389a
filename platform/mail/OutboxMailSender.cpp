/*
 * Turns each mail message into a file in a local folder instead of sending it over the network.
 * Send fills in a missing sender, composes the text, makes sure the folder exists, claims an
 * unused file name and writes the text to it. All of this happens on the calling thread, so the
 * returned future already holds its result. Success is reported only after the data has been
 * flushed to disk.
 */
#include "platform/mail/OutboxMailSender.h"

#include "platform/system/AppFolders.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

using VoidResult = engine::Result<void>;

// "20260305T140309Z-3f9a0c1b2d4e.eml": sorts by time, and the random part keeps two messages of
// the same second apart. Only characters that are safe in any file system.
std::string NewFileName() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    unsigned char random[6];
    if (RAND_bytes(random, sizeof random) != 1) std::memset(random, 0, sizeof random);
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 become "202603".
    std::string name = fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z-", 1900 + utc.tm_year, utc.tm_mon + 1,
                                   utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    for (unsigned char c : random) name += fmt::format("{:02x}", c);
    return name + ".eml";
}

// write may take only part of the text, so the loop advances by what was taken: of 1000 bytes with
// 600 taken, the second call starts at offset 600 with 400 left. For an empty text only fsync
// decides the result.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

} // namespace

OutboxMailSender::OutboxMailSender(OutboxMailSenderOptions options) : options_(std::move(options)) {
    assert(!options_.folder.empty() && "the outbox needs a folder");
}

engine::Future<void> OutboxMailSender::Send(const MailMessage& message) {
    MailMessage complete = message;
    if (complete.from.empty()) complete.from = options_.senderAddress;
    auto text = ComposeMimeMessage(complete);
    if (!text) return engine::Future<void>::FromResult(VoidResult::Failure(text.ErrorText()));

    // The outbox holds codes: a folder only the student can read (0700), files 0600.
    std::error_code error;
    if (auto made = AppFolders::EnsurePrivateFolder(options_.folder); !made)
        return engine::Future<void>::FromResult(VoidResult::Failure(
            fmt::format("cannot create the outbox folder {}: {}", options_.folder.string(), made.ErrorText())));

    // O_EXCL: a name that exists already (a clash of the random part) is never overwritten.
    std::filesystem::path path;
    int fd = -1;
    // Another name is tried only while the last one was taken, eight at most. Any other error ends
    // the loop with errno intact for the message below.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        path = options_.folder / NewFileName();
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return engine::Future<void>::FromResult(VoidResult::Failure(
            fmt::format("cannot write a message in the outbox {}: {}", options_.folder.string(), std::strerror(errno))));

    bool written = WriteAll(fd, text.Value());
    // close and remove may change errno, so the value for the error text is kept first.
    int savedErrno = errno;
    ::close(fd);
    if (!written) {
        // A partly written message is not left in the folder.
        std::filesystem::remove(path, error);
        return engine::Future<void>::FromResult(VoidResult::Failure(
            fmt::format("cannot write the message {}: {}", path.string(), std::strerror(savedErrno))));
    }
    engine::Log(fmt::format("Mail written to the outbox: {}", path.string()));
    return engine::Future<void>::FromResult(VoidResult::Success());
}

} // namespace platform
