#pragma once
// MoneyDisplayAdmin: the pop-up that shows the money a table paid ("$" and the amount). It
// appears at the table, grows in 1 second (InOutBounce), flies to the money counter in
// 0.6 seconds and shrinks away in 0.4 seconds; then `onComplete` runs. A pop-up still under way
// when the next table pays is finished at once (its onComplete runs) before the new one starts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class RectTransform;
class Text;
class Object;
}

namespace halden {

class MoneyDisplayAdmin : public engine::Component {
public:
    MoneyDisplayAdmin() = default;
    MoneyDisplayAdmin(const MoneyDisplayAdmin&) = default;
    const char* TypeName() const override { return "MoneyDisplayAdmin"; }

    static constexpr float kGrowSeconds = 1;
    static constexpr float kFlySeconds = 0.6f;
    static constexpr float kShrinkSeconds = 0.4f;

    // The money counter the pop-up flies to.
    engine::Ref<engine::RectTransform> targetPos;
    engine::Ref<engine::Object> testTable;
    engine::Ref<engine::Text> textMoney;

    void ShowMoneyGained(engine::Vector3 worldStartPosition, int price, std::function<void()> onComplete);

private:
    engine::Sequence running_;
    bool hasRunning_ = false;
};

} // namespace halden
