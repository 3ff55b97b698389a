namespace platform { void LinkAnchor() {} }
