#pragma once
// OwnedConnection: a ScopedConnection that a component keeps as a field. Copying the component
// (Object::Instantiate) gives the copy an empty connection, since the copy makes its own when it
// is enabled; the original's listener is never shared.

#include "engine/core/Event.h"

namespace engine {

class OwnedConnection {
public:
    OwnedConnection() = default;
    OwnedConnection(const OwnedConnection&) {}
    OwnedConnection& operator=(const OwnedConnection&) { return *this; }
    OwnedConnection& operator=(ScopedConnection c) {
        connection_ = std::move(c);
        return *this;
    }
    void Disconnect() { connection_.Disconnect(); }
    bool IsConnected() const { return connection_.IsConnected(); }

private:
    ScopedConnection connection_;
};

} // namespace engine
