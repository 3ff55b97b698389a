#pragma once
// IClickable: a kitchen element that the student taps before the waiter may use it.

namespace halden {

class ClickableElement;

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual ClickableElement* clickComponet() const = 0;
    virtual void SetClickComponet(ClickableElement* element) = 0;
};

} // namespace halden
