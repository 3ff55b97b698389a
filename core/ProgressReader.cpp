/*
 * Each enable starts a task that waits for the cloud's percentage, then updates whichever of the
 * two widgets still exists.
 */
#include "core/ProgressReader.h"

#include "core/UserCloud.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/tween/Tweens.h"
#include "platform/text/Culture.h"

namespace halden {

namespace {
// The references and field name are taken by value, so the coroutine keeps its own copies across
// the wait.
engine::Task Show(ProgressReader* self, engine::Ref<engine::Image> fill, engine::Ref<engine::Text> label, std::string field) {
    UserCloud* cloud = UserCloud::Instance();
    if (!cloud) {
        engine::LogError("No cloud user database to read the progress " + field);
        co_return;
    }
    engine::Result<float> value = co_await cloud->TrySelectPercentage(field);
    if (!value.Ok()) co_return;  // nobody is signed in: the display keeps its state
    if (engine::Image* image = fill.Get()) {
        // A value of 20 fills the image to 0.2, starting from its present fill. Both lambdas test
        // the reference again because the image may go away while the animation runs.
        engine::Tweens::To<float>([fill] { return fill ? fill->fillAmount() : 0.0f; },
                                  [fill](float f) {
                                      if (engine::Image* i = fill.Get()) i->SetFillAmount(f);
                                  },
                                  value.Value() / 100.0f, 0.6f)
            .SetTarget(image);
    }
    if (engine::Text* text = label.Get()) text->SetText(platform::Culture::Current().FormatGeneral(value.Value()) + "%");
    (void)self;
}
} // namespace

void ProgressReader::OnEnable() { StartTask(Show(this, imageFill, textPercentage, AreaOf(typePercentage).fieldName)); }

} // namespace halden
