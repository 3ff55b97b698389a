#pragma once
// FollowGrowingContent: on a scroll view whose rows appear over time (responses revealed one by
// one), the view follows each new row to the end of the content, so the student sees what just
// appeared. Only growth moves the view: the student's own scrolling is left alone, and the size
// the content has when the view is first shown is taken as it is.

#include "engine/core/Component.h"

namespace halden {

class FollowGrowingContent : public engine::Component {
public:
    FollowGrowingContent() = default;
    FollowGrowingContent(const FollowGrowingContent&) = default;
    const char* TypeName() const override { return "FollowGrowingContent"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float height_ = -1;  // the content's height last seen; -1: not seen since shown
};

} // namespace halden
