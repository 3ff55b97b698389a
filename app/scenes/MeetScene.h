#pragma once

#include "engine/core/Scene.h"

namespace halden {

// The get-to-know-you chat "30 Conocerte": Lumo greets the student and asks, one step at a time,
// their age range, gender, occupation, a few words about the values model, their value, what
// motivates them and their nickname; the answers go into the student's profile. On the first
// visit of an app run a short guided scene introduces Lumo and KITO first.
void BuildMeetScene(engine::Scene& scene);

// True until the get-to-know-you chat has shown its introduction in this app run.
bool& MeetIntroPending();

} // namespace halden
