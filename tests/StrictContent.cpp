// Linked into every test executable that can show content: a text missing from the content
// files fails the test that shows it instead of appearing as its key.
#include "platform/content/Content.h"

namespace {
const bool strictContent = [] {
    platform::Content::SetStrict(true);
    return true;
}();
} // namespace
