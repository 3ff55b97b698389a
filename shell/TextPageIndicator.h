#pragma once
// TextPageIndicator: its text fades to black in 0.3 s when selected, to white otherwise.

#include "shell/BasePageIndicator.h"

namespace halden {

class TextPageIndicator : public BasePageIndicator {
public:
    TextPageIndicator() = default;
    TextPageIndicator(const TextPageIndicator&) = default;
    const char* TypeName() const override { return "TextPageIndicator"; }

protected:
    void ApplyLook(bool state) override;
};

} // namespace halden
