#pragma once

namespace halden {

// The tour's pictures of the chat scenes in their states: the get-to-know-you chat's
// introduction and its conversation part way and at the nickname, the exhaustion section's
// activities (the test, the recommendation chat answering, the keyword chat).
void RegisterChatTourScenes();

} // namespace halden
