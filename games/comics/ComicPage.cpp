#include "games/comics/ComicPage.h"

#include "engine/render/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

void ComicPage::Start() {
    if (engine::Text* t = nameCharacter.Get()) t->SetText(comicInfo.nameCharacter);
    if (engine::Text* t = textComic.Get()) t->SetText(comicInfo.texto);
    // An artwork "<character>-<emotion>" shows its character's picture (assets/comics/); a name
    // that is no picture draws nothing.
    const std::string character = comicInfo.artwork.substr(0, comicInfo.artwork.find('-'));
    if (engine::Image* i = imageComic.Get(); i && !character.empty()) i->sprite = engine::Assets::GetSprite("comics/" + character);
}

} // namespace halden
