#pragma once

namespace halden {

// The tour's pictures of the comics, the grief comic, the decision stories and the couple
// challenge in their states: a page, the last page with its farewell, the helplines, the grief
// activities, the revealed responses, the countdown with its smoke, a win and a loss.
void RegisterStoriesTourScenes();

} // namespace halden
