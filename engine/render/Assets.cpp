/*
 * Loads pictures and emoji by name from two folders and keeps the resulting sprites in one
 * process-wide cache. A request builds a key, returns the cached sprite if there is one, and
 * otherwise finds a file, loads it through LoadSprite and stores the result. Failures are stored
 * too, as placeholder sprites, so a missing picture is searched for and logged once per key until
 * the cache is cleared. Emoji take an extra step: their UTF-8 text is decoded into code points,
 * which spell the file name.
 */
#include "engine/render/Assets.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlImageCodec.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {
struct AssetState {
    std::filesystem::path assets = std::filesystem::path(HALDEN_SOURCE_DIR) / "assets";
    std::filesystem::path emoji = std::filesystem::path(HALDEN_SOURCE_DIR) / "third_party/twemoji/node_modules/@twemoji/svg";
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;  // "a:" or "e:" + name
    std::unordered_map<std::string, std::filesystem::path> emojiFiles;  // by emoji; empty: none
};

AssetState& State() {
    static AssetState state;
    return state;
}

std::shared_ptr<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? nullptr : bytes;
}

// Loads an SVG (kept as a vector picture, rasterised when drawn) or a bitmap.
Result<std::shared_ptr<Sprite>> LoadSprite(const std::filesystem::path& path, const std::string& name, bool isSvg) {
    auto bytes = ReadBytes(path);
    if (!bytes) return Result<std::shared_ptr<Sprite>>::Failure("cannot read " + path.string());
    if (isSvg) {
        // Checked at load with a one-pixel raster (the parse, no painting worth the name), so a
        // broken file is reported here as before.
        auto size = SdlImageCodec::SvgOwnSize(*bytes);
        auto check = Texture2D::LoadFromMemory(*bytes, true, {.width = 1, .height = 1});
        if (size && check) return Sprite::CreateVector(bytes, size.Value().first, size.Value().second, {.name = name});
    }
    // Bitmaps come here, and so does an SVG whose own size or one-pixel check failed: the full
    // decode then gives either the error text or a texture to build the vector sprite from.
    auto texture = Texture2D::LoadFromMemory(*bytes, isSvg);
    if (!texture) return Result<std::shared_ptr<Sprite>>::Failure(path.string() + ": " + texture.ErrorText());
    if (isSvg) return Sprite::CreateVector(bytes, texture.Value(), {.name = name});
    return Sprite::Create(texture.Value(), {.name = name});
}

// Decodes one UTF-8 sequence; false on a malformed one.
bool NextCodepoint(std::string_view s, size_t& i, char32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xF0 >> 3 is 0x1E, so four bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: F0 9F 98 80 goes 0, 0x1F, 0x7D8, 0x1F600.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return true;
}
} // namespace

bool Assets::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        // a//b gives an empty part in the middle, and .. would step out of the asset folder once
        // joined to it. Whole parts are compared, so a..b passes.
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Sprite> Assets::GetSprite(std::string_view name) {
    auto& state = State();
    // The prefix keeps asset names apart from the emoji keys in the same map.
    std::string key = "a:" + std::string(name);
    if (auto it = state.sprites.find(key); it != state.sprites.end()) return it->second;
    std::shared_ptr<Sprite> sprite;
    if (!IsValidName(name)) {
        LogWarning("Picture name refused: it is not a plain asset name");
        sprite = Sprite::CreateMissing(std::string(name));
    } else {
        std::filesystem::path base = state.assets / std::string(name);
        std::filesystem::path svg = base, png = base;
        // Appending, rather than replacing an extension, keeps dots in the name: icons/v1.2
        // becomes icons/v1.2.svg.
        svg += ".svg";
        png += ".png";
        std::error_code ec;
        Result<std::shared_ptr<Sprite>> loaded = Result<std::shared_ptr<Sprite>>::Failure("not found");
        // The SVG wins when both files exist. With ec the checks do not throw on a file system
        // error; the file then counts as not found.
        if (std::filesystem::is_regular_file(svg, ec)) loaded = LoadSprite(svg, std::string(name), true);
        else if (std::filesystem::is_regular_file(png, ec)) loaded = LoadSprite(png, std::string(name), false);
        if (loaded) {
            sprite = loaded.Value();
        } else {
            LogWarning(fmt::format("Picture {} is missing ({}); it is drawn as nothing", name, loaded.ErrorText()));
            sprite = Sprite::CreateMissing(std::string(name));
        }
    }
    state.sprites[key] = sprite;
    return sprite;
}

namespace {
// Code points in lower-case hex joined by "-", with or without the U+FE0F variation selectors.
std::string CodepointStem(std::string_view emoji, bool keepSelectors) {
    std::string stem;
    size_t i = 0;
    while (i < emoji.size()) {
        char32_t cp = 0;
        if (!NextCodepoint(emoji, i, cp)) return {};
        // The heart U+2764 U+FE0F gives 2764 without selectors and 2764-fe0f with them.
        if (cp == 0xFE0F && !keepSelectors) continue;
        if (!stem.empty()) stem += '-';
        stem += fmt::format("{:x}", uint32_t(cp));
    }
    return stem;
}
} // namespace

std::string Assets::EmojiFileStem(std::string_view emoji) {
    // Sequences joined by U+200D keep their selectors in the usual file name; others lose them.
    const bool joined = emoji.find("\u200D") != std::string_view::npos;
    return CodepointStem(emoji, joined);
}

namespace {
// The picture file of an emoji (the usual name, or the one with or without the variation
// selector that a few pictures use), or an empty path.
const std::filesystem::path& EmojiFile(std::string_view emoji) {
    auto& state = State();
    // The entry is made empty before the search, so an emoji without a file is remembered too and
    // later calls do no disk checks. The returned reference stays valid as the map grows, but not
    // once the cache is cleared.
    auto [it, fresh] = state.emojiFiles.try_emplace(std::string(emoji));
    if (!fresh) return it->second;
    const std::string stem = Assets::EmojiFileStem(emoji);
    if (stem.empty()) return it->second;
    std::error_code ec;
    std::filesystem::path file = state.emoji / (stem + ".svg");
    if (std::filesystem::is_regular_file(file, ec)) return it->second = file;
    const bool joined = emoji.find("\u200D") != std::string_view::npos;
    // Flips the selector choice. For an emoji without selectors both names are the same, and this
    // check finds nothing new.
    std::filesystem::path other = state.emoji / (CodepointStem(emoji, !joined) + ".svg");
    if (std::filesystem::is_regular_file(other, ec)) it->second = other;
    return it->second;
}
} // namespace

bool Assets::HasEmoji(std::string_view emoji) { return !EmojiFile(emoji).empty(); }

std::shared_ptr<Sprite> Assets::Emoji(std::string_view emoji) { return Emoji(emoji, emoji); }

std::shared_ptr<Sprite> Assets::Emoji(std::string_view emoji, std::string_view assetName) {
    auto& state = State();
    std::string key = "e:" + std::string(emoji);
    // The sprite is created with the asset name, so one emoji asked for under two names needs two
    // cache entries.
    if (assetName != emoji) key += "\n" + std::string(assetName);
    if (auto it = state.sprites.find(key); it != state.sprites.end()) return it->second;
    std::string stem = EmojiFileStem(emoji);
    std::shared_ptr<Sprite> sprite;
    if (stem.empty()) {
        LogWarning("Emoji refused: it is not valid UTF-8");
        sprite = Sprite::CreateMissing(std::string(assetName));
    } else {
        std::filesystem::path file = EmojiFile(emoji);
        // The usual path is put back so that the load fails with a message that names a file.
        if (file.empty()) file = state.emoji / (stem + ".svg");
        auto loaded = LoadSprite(file, std::string(assetName), true);
        if (loaded) {
            sprite = loaded.Value();
        } else {
            LogWarning(fmt::format("Emoji picture {} is missing ({}); it is drawn as nothing", stem, loaded.ErrorText()));
            sprite = Sprite::CreateMissing(std::string(assetName));
        }
    }
    state.sprites[key] = sprite;
    return sprite;
}

std::shared_ptr<Texture2D> Assets::GetTexture(std::string_view name) { return GetSprite(name)->texture(); }

std::filesystem::path Assets::AssetFolder() { return State().assets; }
std::filesystem::path Assets::EmojiFolder() { return State().emoji; }

void Assets::SetFolders(std::filesystem::path assets, std::filesystem::path emoji) {
    State().assets = std::move(assets);
    State().emoji = std::move(emoji);
    // Cached entries came from the old folders, so both maps must go. Sprites already handed out
    // live on through their shared pointers.
    State().sprites.clear();
    State().emojiFiles.clear();
}

// Forgets failures as well, so a file added in the meantime is found at the next request.
void Assets::ClearCache() {
    State().sprites.clear();
    State().emojiFiles.clear();
}

} // namespace engine
