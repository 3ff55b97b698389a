#pragma once
// ComicPage: a page shown whole, without typing: when it first runs it shows its comic page's
// speaker, text and the picture of the artwork's character.

#include "games/comics/Comic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace halden {

class ComicPage : public engine::Component {
public:
    ComicPage() = default;
    ComicPage(const ComicPage&) = default;
    const char* TypeName() const override { return "ComicPage"; }

    engine::Ref<engine::Image> imageComic;
    engine::Ref<engine::Text> textComic;
    engine::Ref<engine::Text> nameCharacter;
    Comic comicInfo;

protected:
    void Start() override;
};

} // namespace halden
