#pragma once

namespace halden {

// The tour's pictures of the calendar in its selector mode (a day, a month and a year chosen),
// a day's event in the detail view, the tips menu at its helplines and the home menu's
// activities panel.
void RegisterMoodsTourScenes();

} // namespace halden
