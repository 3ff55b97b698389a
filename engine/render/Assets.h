#pragma once
// Assets: pictures by asset name, loaded once and shared.
//
// - GetSprite("mood_happy") loads assets/mood_happy.svg, else assets/mood_happy.png (names may
//   contain sub-folders: "avatar/hair_01"). The sprite's name() is the asset name.
// - Emoji("😀") loads the twemoji picture for that emoji; its name() is the emoji itself.
//
// A missing or damaged picture is logged once (per name) and gives a "missing" sprite: it keeps
// the name (so code that compares picture names still works), IsMissing() is true, and it draws
// as nothing — never a placeholder box. The result is therefore never nullptr. Names are checked:
// an empty name, an absolute path, a backslash or a ".." part is refused (and gives a missing
// sprite), so a stored name can never reach a file outside the asset folders. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;
class Texture2D;

class Assets {
public:
    static std::shared_ptr<Sprite> GetSprite(std::string_view name);
    static std::shared_ptr<Sprite> Emoji(std::string_view emoji);
    // Whether the twemoji package has a picture for that emoji (nothing is loaded or logged).
    static bool HasEmoji(std::string_view emoji);
    // The bitmap of an asset (nullptr when missing).
    static std::shared_ptr<Texture2D> GetTexture(std::string_view name);

    // The twemoji file name stem of an emoji ("1f600", "1f468-200d-1f373"): code points in
    // lower-case hex joined by "-", without U+FE0F unless the emoji is a joined sequence.
    static std::string EmojiFileStem(std::string_view emoji);
    // Whether a name may be looked up (see above).
    static bool IsValidName(std::string_view name);

    // Folders: the project's assets/ and the twemoji package (defaults from the source tree).
    static std::filesystem::path AssetFolder();
    static std::filesystem::path EmojiFolder();
    static void SetFolders(std::filesystem::path assets, std::filesystem::path emoji);
    // Forgets every loaded picture and every "missing" note (tests).
    static void ClearCache();
};

} // namespace engine
