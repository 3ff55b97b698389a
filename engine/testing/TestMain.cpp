// The headless harness lives in this folder; see Harness.h.
namespace engine::testing { void LinkAnchor() {} }
