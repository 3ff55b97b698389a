/*
 * Fills the user panel and fetches profile pictures for it. SendImageToDownload and LoadImageUser
 * both go through Download, which passes on a decoded texture; it is then wrapped in a sprite and
 * either shown here or handed to the caller. One HTTP client, created at the first request, serves
 * both.
 */
#include "accounts/UserUIHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "platform/http/CurlHttpClient.h"

namespace halden {

namespace {
engine::Ref<UserUIHandler> instance;

platform::HttpClient& Http() {
    static platform::CurlHttpClient client;
    return client;
}

// Downloads and decodes a picture; `done` runs on the main thread with it (never on a failure, and
// not once `owner`, the panel that asked, is gone).
void Download(const UserUIHandler* owner, const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> done) {
    if (url.empty()) return;
    // Passing `owner` to Then ties the answer to the panel, which is what lets SendImageToDownload
    // capture `this`. The body is limited to 8 MiB (8 * 1024 * 1024 = 8388608 bytes).
    Http().Get(url, {.maxBytes = 8 * 1024 * 1024}).Then(owner, [done = std::move(done)](const engine::Result<platform::HttpResponse>& r) {
        if (!r.Ok()) {
            engine::LogError("The profile picture could not be downloaded: " + r.ErrorText());
            return;
        }
        const auto& body = r.Value().body;
        // The span only views the body held by `r`, so it is decoded here, while the answer still
        // exists.
        auto texture = engine::Texture2D::LoadFromMemory(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        if (!texture.Ok()) {
            engine::LogError("The profile picture could not be read: " + texture.ErrorText());
            return;
        }
        done(texture.Value());
    });
}
} // namespace

UserUIHandler* UserUIHandler::Instance() { return instance.Get(); }
void UserUIHandler::Awake() { instance = this; }

void UserUIHandler::ActiveSuccesfullyPanel() {
    if (engine::Object* p = parentPanel.Get()) p->SetActive(true);
}

void UserUIHandler::UpdateTextUser(const std::string& strName) {
    if (engine::Text* t = textName.Get()) t->SetText(strName);
}

void UserUIHandler::UpdateImageUser(std::shared_ptr<engine::Sprite> picture) {
    engine::Image* i = imgUser.Get();
    if (!i) return;
    // The picture's place stays hidden until there is a picture to show in it.
    const bool shown = picture != nullptr;
    // `shown` is worked out before this line because the move leaves `picture` empty.
    i->sprite = std::move(picture);
    i->GetObject()->SetActive(shown);
}

void UserUIHandler::UpdateImageUser(std::shared_ptr<engine::Texture2D> bitmap) {
    // At 100 pixels per unit, a 200 x 100 bitmap becomes a sprite of 2 x 1 units.
    UpdateImageUser(engine::Sprite::Create(std::move(bitmap), {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100}));
}

void UserUIHandler::SendImageToDownload(const std::string& urlImage) {
    Download(this, urlImage, [this](std::shared_ptr<engine::Texture2D> t) { UpdateImageUser(std::move(t)); });
}

void UserUIHandler::LoadImageUser(const std::string& urlImage, std::function<void(std::shared_ptr<engine::Sprite>)> spriteSaved) {
    Download(this, urlImage, [spriteSaved = std::move(spriteSaved)](std::shared_ptr<engine::Texture2D> t) {
        // An empty callback is allowed: the picture is then dropped.
        if (spriteSaved) spriteSaved(engine::Sprite::Create(std::move(t), {.pivot = {0.5f, 0.5f}, .pixelsPerUnit = 100}));
    });
}

} // namespace halden
