#pragma once
// Comic: one page of a comic: who speaks, the name of the page's artwork (it selects the emotion
// picture the viewer shows) and the page's text.

#include <string>

namespace halden {

struct Comic {
    std::string nameCharacter;
    std::string artwork;
    std::string texto;
};

} // namespace halden
