#pragma once
// LayerDetection: whether an object's layer (0 to 31) is one of the layers of a mask (bit n:
// layer n). The detectors of the practice screens use it to hear only the bodies they care
// about, for instance only the waiter's layer.

namespace engine {
class Object;
}

namespace halden {

class LayerDetection {
public:
    static bool DetectContainedLayers(int mask, const engine::Object* objectDetected);
};

} // namespace halden
