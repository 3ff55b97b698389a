// SharedLibrary: system libraries opened at run time; what cannot be loaded is a logged error and
// an empty result, never a crash.

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::SharedLibrary;

// Open keeps one object per name: the second call with the same string must return the very same
// pointer, not just an equal library. The error string stays empty through all the successful
// calls.
TEST(SharedLibrary, APresentLibraryGivesItsFunctionsAndIsOpenedOnce) {
    std::string error;
    const SharedLibrary* libm = SharedLibrary::Open("libm.so.6", &error);
    ASSERT_NE(libm, nullptr) << error;
    EXPECT_EQ(libm->Name(), "libm.so.6");
    EXPECT_EQ(SharedLibrary::Open("libm.so.6", &error), libm);
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm->Bind(cosine, "cos", &error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(error.empty());
}

// One row per kind of failure. A null function picks the branch where Open itself must fail;
// otherwise Open must succeed and Bind must fail. errorNames is searched for as a substring, so
// the loader's own wording may follow it.
struct MissingCase {
    const char* library;
    const char* function;  // nullptr: the library itself is missing
    const char* errorNames;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.library << " " << (c.function ? c.function : "-"); }

class SharedLibraryMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SharedLibraryMissing, IsALoggedErrorThatNamesIt) {
    const MissingCase& c = GetParam();
    LogCapture log;
    std::string error;
    const SharedLibrary* lib = SharedLibrary::Open(c.library, &error);
    if (c.function) {
        ASSERT_NE(lib, nullptr) << error;
        // Starts as a non-null dummy that is not called, so the null check below proves that a
        // failed Bind clears the pointer rather than leaving it as it was.
        void (*function)() = reinterpret_cast<void (*)()>(1);
        EXPECT_FALSE(lib->Bind(function, c.function, &error));
        EXPECT_EQ(function, nullptr);
    } else {
        EXPECT_EQ(lib, nullptr);
        // Asked again: the same answer, without a second line in the log.
        std::string again;
        EXPECT_EQ(SharedLibrary::Open(c.library, &again), nullptr);
        EXPECT_EQ(again, error);
    }
    EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    auto errors = log.Messages(LogLevel::Error);
    // Exactly one line is expected in both branches. For the missing library this covers two Open
    // calls, so the second one must hand back the remembered error without logging.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], error);
}

INSTANTIATE_TEST_SUITE_P(SharedLibrary, SharedLibraryMissing,
                         ::testing::Values(MissingCase{"libhalden-nonexistent.so.1", nullptr, "cannot load libhalden-nonexistent.so.1"},
                                           MissingCase{"libm.so.6", "halden_no_such_function", "libm.so.6 has no function halden_no_such_function"}));

} // namespace
