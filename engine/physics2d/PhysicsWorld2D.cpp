/*
 * Runs an engine's 2D physics on a Box2D world. Colliders and rigid bodies register into slot
 * arrays, and Sync turns them into Box2D bodies and fixtures placed from their Transforms, before
 * a step or a spatial query. Step then applies requested moves, advances Box2D, writes the poses
 * back to the Transforms, and compares the touching pairs with earlier ones to call enter, stay
 * and exit handlers. Slots are reused, so pairs are identified by serials handed out anew at each
 * registration. Pointer handling asks the colliders themselves instead of querying Box2D.
 */
#include "engine/physics2d/PhysicsWorld2D.h"

// Sections:
//   [entries]     what the world keeps per collider, body and overlapping pair
//   [impl]        the Box2D world, the layer matrix and the bookkeeping
//   [shapes]      outlines turned into Box2D fixtures
//   [sync]        bodies and outlines follow their Transforms
//   [step]        moves, the Box2D step, write-back
//   [contacts]    trigger overlaps, solid contacts, the notices
//   [pointer]     the pointer on colliders
//   [queries]     overlap tests and ray casts
//   [registry]    components coming and going

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ICollisionHandler2D.h"
#include "engine/physics2d/IMouseHandler2D.h"
#include "engine/physics2d/ITriggerHandler2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// The world that the static Physics2D calls reach. A new world takes this place, and its
// destructor hands it back to the previous one if it is still current.
PhysicsWorld2D* current = nullptr;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Rigid placements compared with a tolerance: a spinning body's outline must not be rebuilt
// because of rounding.
bool NearlySame(const Affine2D& p, const Affine2D& q) {
    auto near = [](float x, float y, float scale) { return std::fabs(x - y) <= 1e-5f * scale; };
    // The translation tolerance grows with the distance from the origin, as float rounding does:
    // at tx = 999 a difference of 1e-5 * 1000 = 0.01 passes, while at the origin only 0.00001
    // does.
    float ts = 1 + std::max({std::fabs(p.tx), std::fabs(p.ty)});
    return near(p.a, q.a, 1) && near(p.b, q.b, 1) && near(p.c, q.c, 1) && near(p.d, q.d, 1) && near(p.tx, q.tx, ts) &&
           near(p.ty, q.ty, ts);
}

uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
    // Ordering the serials gives a pair one key whichever side finds it: (7, 3) and (3, 7) both
    // become 3 in the high half and 7 in the low half. Sorting by key therefore sorts by the
    // earlier registered collider first.
    if (serialA > serialB) std::swap(serialA, serialB);
    return (uint64_t(serialA) << 32) | serialB;
}

// =================================================================================================
// [entries]
// =================================================================================================

struct BodyEntry;

// The world's view of one registered collider: what it was last built from (hash, placement,
// trigger flag, layer) next to the Box2D objects that came out of it. Sync compares the first
// group with the live component to decide whether the fixtures must be replaced.
struct ColliderEntry {
    Collider2D* collider = nullptr;  // nullptr: a free slot
    uint32_t serial = 0;             // new for every registration
    int carrier = -1;                // slot of the rigid body that carries it; -1: its own fixed body
    // Compared by address only, to notice that the object was moved in the tree; the pointers are
    // not followed.
    std::vector<const Object*> chain;  // its object and parents when the carrier was looked up
    uint64_t bodiesVersion = 0;        // the world's body registrations at that time
    b2Body* ownBody = nullptr;
    // Owned by the Box2D body they sit on, so they must be destroyed, or forgotten, before that
    // body goes. May be empty when no piece of the outline was usable.
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    uint64_t shapeHash = 0;
    Affine2D local;                  // object-local to body-local
    Affine2D ownPose;                // the own body's pose as last placed
    bool trigger = false;
    int layer = 0;

    b2Body* Body(const std::vector<BodyEntry>& bodies) const;
};

// The world's view of one rigid body. The synced pose is what tells a Transform changed from
// outside apart from one the physics wrote itself; the fields after massDirty carry values from
// before the Box2D step to after it.
struct BodyEntry {
    Rigidbody2D* rb = nullptr;  // nullptr: a free slot
    uint32_t serial = 0;
    b2Body* body = nullptr;
    Vector2 syncedPosition{};   // the pose the Transform had when the world last read or wrote it
    float syncedAngle = 0;      // radians
    // Set whenever fixtures or the body type change, because Box2D then works out the mass from
    // the densities again. Sync puts the authored mass back at its end.
    bool massDirty = true;
    // Within a step:
    bool moved = false;
    Vector2 moveTarget{};
    float moveAngle = 0;
    Vector2 velocityBeforeMove{};
    float angularVelocityBeforeMove = 0;
    // Where the body stood before the Box2D step; a frozen axis is put back to this value
    // afterwards.
    Vector2 frozenPosition{};
};

b2Body* ColliderEntry::Body(const std::vector<BodyEntry>& bodies) const {
    return carrier >= 0 ? bodies[size_t(carrier)].body : ownBody;
}

// One touching pair, kept from the step it met until it parts. The slots find the entries quickly
// and the serials prove that these still hold the same colliders. firstStep equal to the current
// step means enter; lastStep behind it means exit.
struct PairRecord {
    int slotA = -1, slotB = -1;
    uint32_t serialA = 0, serialB = 0;
    int64_t firstStep = 0, lastStep = 0;
    uint64_t sequence = 0;  // the order in which pairs first met
    std::vector<ContactPoint2D> points;  // solid contacts: A's view (normals from A towards B)
};

// The order matters twice: notices are sorted by this value, so exits go before enters and
// triggers before solid contacts, and Deliver takes everything up to TriggerStay for a trigger
// notice.
enum class NoticeKind { TriggerExit, TriggerEnter, TriggerStay, CollisionExit, CollisionEnter, CollisionStay };

// Holds a copy of the record, since an exit's record is erased before delivery and a handler that
// disables a collider erases others.
struct Notice {
    NoticeKind kind;
    PairRecord pair;
};

} // namespace

// =================================================================================================
// [impl]
// =================================================================================================

struct PhysicsWorld2D::Impl final : b2ContactFilter {
    // Installs itself as the contact filter, which replaces Box2D's own category and group
    // filtering with the layer matrix. All bits set means that every layer touches every other at
    // the start.
    explicit Impl(const PhysicsWorldDef& worldDef) : world(ToB2(worldDef.gravity)), def(worldDef) {
        world.SetContactFilter(this);
        layerMasks.fill(0xFFFFFFFFu);
    }

    b2World world;
    PhysicsWorldDef def;
    std::array<uint32_t, 32> layerMasks{};  // bit j of entry i: layer i touches layer j
    bool queriesHitTriggers = true;

    // Indexed by slot. A freed entry stays in place and waits in freeColliders, because components
    // and fixtures refer to entries by index. Registration can make the vector grow, so a
    // reference into it must not be held across code that may register a collider.
    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    // Shared by colliders and bodies, and not reset while the world lives, so a reused slot gets a
    // new identity.
    uint32_t nextSerial = 1;
    int64_t step = 0;
    uint64_t nextSequence = 1;
    uint64_t bodiesVersion = 1;  // changes whenever a rigid body registers or leaves
    std::unordered_map<uint64_t, PairRecord> triggers;
    std::unordered_map<uint64_t, PairRecord> collisions;

    Ref<Collider2D> pressed;  // the collider the pointer went down on

    // Reads only the row of layerA, which is enough because IgnoreLayerCollision keeps the matrix
    // symmetric. A layer outside 0 to 31 has no row or bit and touches everything.
    bool Touches(int layerA, int layerB) const {
        if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
        return (layerMasks[size_t(layerA)] >> layerB) & 1u;
    }

    // Fixtures store slot + 1, so that slot 0 is stored as 1 and user data of 0 means no collider.
    // Returns nullptr for that, for an index out of range and for a free slot.
    ColliderEntry* EntryOf(b2Fixture* f) {
        auto slot = int(f->GetUserData().pointer) - 1;
        if (slot < 0 || size_t(slot) >= colliders.size() || !colliders[size_t(slot)].collider) return nullptr;
        return &colliders[size_t(slot)];
    }
    // Works by the distance from the start of the array, so the entry must be an element of
    // colliders and not a copy.
    int SlotOf(const ColliderEntry& e) const { return int(&e - colliders.data()); }

    // True while the slot still holds the registration that the serial was given to and its object
    // is not waiting to be destroyed. The serial check matters when a slot was freed and taken by
    // another collider since the pair was recorded.
    bool Live(int slot, uint32_t serial) const {
        if (slot < 0 || size_t(slot) >= colliders.size()) return false;
        const ColliderEntry& e = colliders[size_t(slot)];
        return e.collider && e.serial == serial && !e.collider->GetObject()->IsPendingDestroy();
    }

    // b2ContactFilter: solid contacts obey the layer matrix.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        ColliderEntry* ea = EntryOf(a);
        ColliderEntry* eb = EntryOf(b);
        if (!ea || !eb) return false;
        return Touches(ea->layer, eb->layer);
    }

    // Box2D keeps existing contacts without asking the filter again, so a change of the matrix has
    // to flag every fixture. Trigger overlaps need nothing here, as they check the matrix in each
    // step.
    void RefilterAll() {
        for (auto& e : colliders)
            for (b2Fixture* f : e.fixtures) f->Refilter();
    }

    // [shapes]
    void DestroyShapes(ColliderEntry& e);
    void BuildShapes(ColliderEntry& e, b2Body* body);
    // [sync]
    int FindCarrier(const Collider2D& c) const;
    int CarrierOf(ColliderEntry& e) const;
    void Sync();
    // [step]
    void Step(float dt);
    // [contacts]
    void FindTriggerOverlaps();
    void ReadSolidContacts();
    std::vector<Notice> CollectNotices();
    void Deliver(const std::vector<Notice>& notices);
    void DropPairsOf(uint32_t serial);
    // [queries]
    std::vector<Collider2D*> OverlapShape(const b2Shape& shape, int layerMask);
};

// =================================================================================================
// [shapes]
// =================================================================================================

void PhysicsWorld2D::Impl::DestroyShapes(ColliderEntry& e) {
    // Relies on e.carrier still naming the body that the fixtures are on. Callers therefore
    // destroy the shapes first and change the carrier afterwards.
    if (b2Body* body = e.Body(bodies)) {
        for (b2Fixture* f : e.fixtures) body->DestroyFixture(f);
        if (e.carrier >= 0) bodies[size_t(e.carrier)].massDirty = true;
    }
    e.fixtures.clear();
    // Only a collider without a carrier has a body of its own. It is removed too, so a collider
    // that gains a carrier leaves no empty fixed body behind.
    if (e.ownBody) {
        world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
    }
    e.built = false;
}

namespace {

// Box2D welds points closer than half a linear slop and cannot take slivers; such pieces are
// left out (a zero-sized element has no outline).
bool UsablePolygon(const std::vector<Vector2>& points) {
    if (points.size() < 3 || points.size() > size_t(b2_maxPolygonVertices)) return false;
    // With Box2D's usual slop of 0.005 this is 0.0025 world units. Welding could leave fewer than
    // three distinct points, which Box2D cannot make a polygon from.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if ((points[i] - points[j]).Magnitude() < weld) return false;
    // The sum of cross products is twice the signed area, hence the half and the absolute value
    // below. A square of 0.003 by 0.003 passes the distance test but has an area of 0.000009 and
    // is left out.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 p = points[i], q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return std::fabs(area) * 0.5f > 1e-5f;
}

} // namespace

void PhysicsWorld2D::Impl::BuildShapes(ColliderEntry& e, b2Body* body) {
    // Makes one fixture per usable piece and appends them to e.fixtures, so the caller must have
    // emptied that list and set e.local and e.trigger before. The body is the carrier's or the
    // collider's own.
    std::vector<ColliderPiece> pieces;
    e.collider->GetLocalPieces(pieces);
    const int slot = SlotOf(e);
    for (const ColliderPiece& localPiece : pieces) {
        // Scale and the collider's place on its carrier are baked into the points here, because a
        // Box2D body has only a position and an angle.
        ColliderPiece piece = localPiece.Transformed(e.local);
        b2FixtureDef fd;
        fd.density = std::max(0.0f, e.collider->density);
        fd.friction = e.collider->friction;
        fd.restitution = e.collider->bounciness;
        fd.isSensor = e.trigger;
        fd.userData.pointer = uintptr_t(slot + 1);
        // Both shapes are declared outside the branches because fd.shape points at one of them
        // until CreateFixture has made its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.kind == ColliderPiece::Kind::Circle) {
            // Written as a negated comparison so that a NaN radius is left out as well as a zero
            // or negative one.
            if (!(piece.radius > 1e-6f)) continue;
            circle.m_p = ToB2(piece.center);
            circle.m_radius = piece.radius;
            fd.shape = &circle;
        } else {
            if (!UsablePolygon(piece.points)) continue;
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.points.size(); ++i) v[i] = ToB2(piece.points[i]);
            polygon.Set(v, int32(piece.points.size()));
            fd.shape = &polygon;
        }
        e.fixtures.push_back(body->CreateFixture(&fd));
    }
    if (e.carrier >= 0) bodies[size_t(e.carrier)].massDirty = true;
    // Set even when no piece was usable; otherwise an outline of zero size would be tried again at
    // every sync.
    e.built = true;
}

// =================================================================================================
// [sync]
// =================================================================================================

int PhysicsWorld2D::Impl::FindCarrier(const Collider2D& c) const {
    // Walks from the collider's own object towards the root, so the nearest body wins. A body that
    // is not registered, such as a disabled one, is passed over and the search goes on above it.
    for (const Object* o = c.GetObject(); o; o = o->Parent())
        for (auto& comp : o->Components())
            if (auto* rb = ComponentCast<Rigidbody2D>(comp.get()); rb && rb->slot_.IsRegistered()) return rb->slot_.index;
    return -1;
}

// The carrier is looked up again only when a body came or went, or the collider's object moved in
// the tree (a walk up the parents, cheaper than the type checks of a lookup).
int PhysicsWorld2D::Impl::CarrierOf(ColliderEntry& e) const {
    // Compares the remembered chain with the present parents link by link and stops at the first
    // difference.
    bool same = e.bodiesVersion == bodiesVersion;
    size_t i = 0;
    for (const Object* o = e.collider->GetObject(); same && o; o = o->Parent(), ++i)
        same = i < e.chain.size() && e.chain[i] == o;
    // The length check catches an object that moved up: a chain of three remembered objects whose
    // first two still match, but which now ends there, gives i = 2 and is looked up again.
    if (same && i == e.chain.size()) return e.carrier;
    e.chain.clear();
    for (const Object* o = e.collider->GetObject(); o; o = o->Parent()) e.chain.push_back(o);
    e.bodiesVersion = bodiesVersion;
    // The result is returned without being stored in e.carrier, because Sync still needs the old
    // carrier to take the fixtures off it.
    return FindCarrier(*e.collider);
}

namespace {

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_staticBody;
}

} // namespace

void PhysicsWorld2D::Impl::Sync() {
    // Bodies first: the outlines they carry are placed relative to them.
    for (BodyEntry& be : bodies) {
        if (!be.rb) continue;
        Rigidbody2D& rb = *be.rb;
        b2Body* body = be.body;
        if (body->GetType() != ToB2(rb.bodyType)) {
            // Changing the type makes Box2D compute the mass again from the densities, so the
            // authored mass has to be set once more below.
            body->SetType(ToB2(rb.bodyType));
            be.massDirty = true;
        }
        body->SetGravityScale(rb.gravityScale);
        body->SetLinearDamping(std::max(0.0f, rb.drag));
        body->SetAngularDamping(std::max(0.0f, rb.angularDrag));
        const bool freezeRotation = HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
        if (body->IsFixedRotation() != freezeRotation) body->SetFixedRotation(freezeRotation);
        if (body->IsEnabled() != rb.simulated) body->SetEnabled(rb.simulated);

        // An exact comparison is enough here, since the synced pose was itself read from the
        // Transform by the same conversion. A Transform nobody touched gives the same bits and
        // leaves the simulated body alone.
        Affine2D w = Affine2D::FromTransform(*rb.GetTransform());
        Vector2 p = w.Translation();
        float angle = w.Angle();
        if (p != be.syncedPosition || angle != be.syncedAngle) {
            // Moved by something else than the physics (code, a tween, a drag): go there.
            body->SetTransform(ToB2(p), angle);
            // Setting a transform does not wake a sleeping body. Without this, a resting body
            // dragged into the air would hang there.
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
            be.syncedPosition = p;
            be.syncedAngle = angle;
        }
    }

    for (ColliderEntry& e : colliders) {
        if (!e.collider) continue;
        Collider2D& c = *e.collider;
        int carrier = CarrierOf(e);
        if (carrier != e.carrier) {
            // The old carrier's slot is still valid at this point: a body that unregisters first
            // takes the shapes off its colliders and sets their carrier to -1.
            DestroyShapes(e);
            e.carrier = carrier;
        }
        Affine2D w = Affine2D::FromTransform(*c.GetTransform());
        b2Body* body = nullptr;
        Affine2D pose;
        if (carrier >= 0) {
            const BodyEntry& be = bodies[size_t(carrier)];
            body = be.body;
            // Uses the pose read from the Transform, not the one in Box2D, so that both sides of
            // the local placement come from the same source and the result stays steady while the
            // body moves.
            pose = Affine2D::Pose(be.syncedPosition, be.syncedAngle);
        } else {
            pose = Affine2D::Pose(w.Translation(), w.Angle());
            if (!e.ownBody) {
                b2BodyDef bd;
                bd.type = b2_staticBody;
                bd.position = ToB2(w.Translation());
                bd.angle = w.Angle();
                e.ownBody = world.CreateBody(&bd);
                // The pose is remembered so that a fixed collider that stays where it is does not
                // disturb Box2D at each sync.
                e.ownPose = pose;
                e.built = false;
            } else if (!(pose == e.ownPose)) {
                e.ownBody->SetTransform(ToB2(w.Translation()), w.Angle());
                e.ownPose = pose;
            }
            body = e.ownBody;
        }
        // Takes position and angle out of the world placement and leaves scale and any offset from
        // the body. With the body at (3, 0) and the collider at (5, 0), both unrotated, the local
        // shift is (2, 0), and it stays so when they move together, so nothing is rebuilt.
        Affine2D local = pose.Inverse() * w;
        uint64_t hash = c.ShapeHash();
        bool trigger = c.isTrigger;
        int layer = c.GetObject()->layer;
        if (!e.built || hash != e.shapeHash || !NearlySame(local, e.local) || trigger != e.trigger || layer != e.layer) {
            // Rebuilding also re-reads the layer and the trigger flag (Box2D drops the contacts
            // of a destroyed fixture, so a solid collider turned trigger stops pushing at once).
            for (b2Fixture* f : e.fixtures) body->DestroyFixture(f);
            e.fixtures.clear();
            e.shapeHash = hash;
            e.local = local;
            e.trigger = trigger;
            e.layer = layer;
            // Must follow the assignments above, since BuildShapes reads the placement and the
            // trigger flag from the entry.
            BuildShapes(e, body);
        }
    }

    for (BodyEntry& be : bodies) {
        // Runs after all outlines are in place, because each fixture added or removed changes the
        // mass that Box2D computes.
        if (!be.rb || !be.massDirty) continue;
        be.massDirty = false;
        // Static and kinematic bodies have no mass to set. Clearing the flag first loses nothing,
        // because a later change to dynamic sets it again.
        if (be.body->GetType() != b2_dynamicBody) continue;
        b2MassData md;
        be.body->ResetMassData();
        be.body->GetMassData(&md);
        // A mass of zero or less counts as 1.
        float mass = be.rb->mass > 0 ? be.rb->mass : 1.0f;
        // The densities place the centre of mass; the body's mass is the authored one.
        if (md.mass > 0) {
            float k = mass / md.mass;
            // Box2D gives the inertia about the body's origin. The part due to the centre's
            // distance is taken off, the rest is scaled, and the part for the new mass is added.
            // With mass 4, centre (1, 0), inertia 10 and an authored mass of 2: (10 - 4) * 0.5 + 2
            // = 5.
            md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + mass * b2Dot(md.center, md.center);
        } else {
            // With no weight from the outlines there is no centre or inertia to scale, so the
            // whole mass sits at the body's origin.
            md.center.SetZero();
            md.I = 0;
        }
        md.mass = mass;
        be.body->SetMassData(&md);
    }
}

// =================================================================================================
// [step]
// =================================================================================================

void PhysicsWorld2D::Impl::Step(float dt) {
    // Counted up before anything else, because pair records are stamped with this number. It is at
    // least 1 during a step, so a new record's lastStep of 0 can't pass for the current one.
    ++step;
    Sync();

    for (BodyEntry& be : bodies) {
        if (!be.rb) continue;
        Rigidbody2D& rb = *be.rb;
        b2Body* body = be.body;
        be.moved = false;
        // Moves requested through the rigid body wait here until a step. They are handled after
        // Sync, so they start from a pose that already includes direct changes to the Transform.
        auto& pending = rb.pending_;
        if ((pending.movePosition || pending.moveRotation) && body->GetType() != b2_staticBody && body->IsEnabled()) {
            // The body travels to the target during the step, so it pushes dynamic bodies on its
            // way; afterwards it is put exactly there (Box2D caps a step's travel).
            be.moved = true;
            be.moveTarget = pending.movePosition ? *pending.movePosition : FromB2(body->GetPosition());
            be.moveAngle = pending.moveRotation ? *pending.moveRotation * kDeg2Rad : body->GetAngle();
            be.velocityBeforeMove = FromB2(body->GetLinearVelocity());
            be.angularVelocityBeforeMove = body->GetAngularVelocity();
            // The speed that covers the way in exactly one step: from x = 1 to x = 1.5 with dt =
            // 0.02 it is 25 units per second.
            Vector2 v = (be.moveTarget - FromB2(body->GetPosition())) / dt;
            body->SetLinearVelocity(ToB2(v));
            body->SetAngularVelocity((be.moveAngle - body->GetAngle()) / dt);
            body->SetAwake(true);
        } else if (pending.movePosition || pending.moveRotation) {
            // A static or non-simulated body has no travel: it is simply put there.
            Vector2 p = pending.movePosition ? *pending.movePosition : FromB2(body->GetPosition());
            float angle = pending.moveRotation ? *pending.moveRotation * kDeg2Rad : body->GetAngle();
            body->SetTransform(ToB2(p), angle);
            Transform* t = rb.GetTransform();
            t->SetPosition({p.x, p.y, t->position().z});
            if (pending.moveRotation) {
                Vector3 e = t->eulerAngles();
                e.z = *pending.moveRotation;
                t->SetEulerAngles(e);
            }
            // The Transform is read back instead of trusting p and angle. Rounding on the way
            // through parents and Euler angles could otherwise look like an outside move at the
            // next sync.
            Affine2D w = Affine2D::FromTransform(*t);
            be.syncedPosition = w.Translation();
            be.syncedAngle = w.Angle();
        }
        // A request counts for one step only; left in place, it would pull the body back to the
        // target in each later step.
        pending.movePosition.reset();
        pending.moveRotation.reset();

        // Box2D keeps integrating an angular velocity a fixed-rotation body already had.
        if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezeRotation)) body->SetAngularVelocity(0);
        // Taken after a direct placement and before the Box2D step, so a frozen axis holds the
        // position the body had when the step began.
        be.frozenPosition = FromB2(body->GetPosition());
        b2Vec2 v = body->GetLinearVelocity();
        if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        body->SetLinearVelocity(v);
    }

    world.Step(dt, def.velocityIterations, def.positionIterations);

    for (BodyEntry& be : bodies) {
        if (!be.rb) continue;
        Rigidbody2D& rb = *be.rb;
        b2Body* body = be.body;
        if (be.moved) {
            // Ends the travel exactly at the target, then gives back the velocities from before
            // the move. The travel speed is only a means of pushing others and must not carry the
            // body on in the next step.
            body->SetTransform(ToB2(be.moveTarget), be.moveAngle);
            body->SetLinearVelocity(ToB2(be.velocityBeforeMove));
            body->SetAngularVelocity(be.angularVelocityBeforeMove);
        }
        bool freezeX = HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
        bool freezeY = HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
        // Comes after the requested move is finished, so a frozen axis wins over a requested
        // position on that axis. Clearing the velocity before the step is not enough, because
        // contacts and gravity can add some during it.
        if (freezeX || freezeY) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            if (freezeX) p.x = be.frozenPosition.x, v.x = 0;
            if (freezeY) p.y = be.frozenPosition.y, v.y = 0;
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        if (body->GetType() == b2_staticBody) continue;

        // Write the pose back into the Transform, and remember what the Transform reads now.
        Vector2 p = FromB2(body->GetPosition());
        float angle = body->GetAngle();
        // A body at rest whose Transform already reads this pose is skipped, so its Transform is
        // not written in each step.
        if (p == be.syncedPosition && angle == be.syncedAngle) continue;
        Transform* t = rb.GetTransform();
        Vector3 wp = t->position();
        // Box2D knows only x and y, so the object keeps its own z.
        t->SetPosition({p.x, p.y, wp.z});
        // Rotation is written only when it changed, and only around z, which leaves a tilt around
        // x or y as it was.
        if (angle != be.syncedAngle) {
            Vector3 e = t->eulerAngles();
            e.z = angle * kRad2Deg;
            t->SetEulerAngles(e);
        }
        // Remembers what the Transform reads after the write, not what was written. Sync compares
        // exactly, so the smallest rounding difference would count as an outside move.
        Affine2D w = Affine2D::FromTransform(*t);
        be.syncedPosition = w.Translation();
        be.syncedAngle = w.Angle();
    }

    // Handlers run last, when Box2D's step has returned and all poses are written. Box2D does not
    // allow bodies or fixtures to be created or destroyed while it is stepping, and handlers may
    // do both by enabling or destroying components.
    FindTriggerOverlaps();
    ReadSolidContacts();
    Deliver(CollectNotices());
}

// =================================================================================================
// [contacts]
// =================================================================================================

namespace {

template <class F>
struct QueryCallback final : b2QueryCallback {
    explicit QueryCallback(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};

// Lets the passes below use a lambda where Box2D wants a callback object. The lambda returns true
// to go on with the next fixture and false to end the query.
template <class F>
void QueryAABB(b2World& world, const b2AABB& box, F fn) {
    QueryCallback<F> cb(std::move(fn));
    world.QueryAABB(&cb, box);
}

} // namespace

// Finds overlaps with its own queries because Box2D makes no contact between two bodies when
// neither is dynamic, while a trigger has to report those too. No component callback is made
// inside, so the references into colliders stay valid.
void PhysicsWorld2D::Impl::FindTriggerOverlaps() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& a = colliders[i];
        if (!a.collider || !a.trigger || a.fixtures.empty()) continue;
        if (a.collider->GetObject()->IsPendingDestroy()) continue;
        b2Body* bodyA = a.Body(bodies);
        if (!bodyA->IsEnabled()) continue;
        for (b2Fixture* fa : a.fixtures) {
            b2AABB box;
            // Circles and polygons consist of a single child shape, hence the index 0 here and in
            // the overlap tests.
            fa->GetShape()->ComputeAABB(&box, bodyA->GetTransform(), 0);
            QueryAABB(world, box, [&](b2Fixture* fb) {
                ColliderEntry* b = EntryOf(fb);
                if (!b || b == &a) return true;
                b2Body* bodyB = fb->GetBody();
                if (bodyB == bodyA) return true;  // two outlines of one body never meet
                if (!Touches(a.layer, b->layer)) return true;
                if (b->collider->GetObject()->IsPendingDestroy()) return true;
                uint64_t key = PairKey(a.serial, b->serial);
                auto it = triggers.find(key);
                // The same pair turns up again when either outline has several pieces, or when
                // both are triggers and the outer loop reaches the other one. One hit per step is
                // enough.
                if (it != triggers.end() && it->second.lastStep == step) return true;  // already found
                // The query returns fixtures whose enlarged boxes meet, which is more than those
                // that really overlap, so the exact shapes are tested.
                if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, bodyA->GetTransform(), bodyB->GetTransform()))
                    return true;
                if (it == triggers.end()) {
                    PairRecord r;
                    r.slotA = int(i);
                    r.serialA = a.serial;
                    r.slotB = SlotOf(*b);
                    r.serialB = b->serial;
                    r.firstStep = step;
                    it = triggers.emplace(key, std::move(r)).first;
                }
                // A pair that overlapped before keeps its firstStep, which is what makes it a stay
                // instead of an enter.
                it->second.lastStep = step;
                return true;
            });
        }
    }
}

// Gathers Box2D's contacts, which exist per pair of fixtures, into one record per pair of
// colliders.
void PhysicsWorld2D::Impl::ReadSolidContacts() {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;  // triggers are found by the overlap pass
        ColliderEntry* a = EntryOf(fa);
        ColliderEntry* b = EntryOf(fb);
        if (!a || !b || a == b) continue;
        uint64_t key = PairKey(a->serial, b->serial);
        auto it = collisions.find(key);
        if (it == collisions.end()) {
            PairRecord r;
            r.slotA = SlotOf(*a);
            r.serialA = a->serial;
            r.slotB = SlotOf(*b);
            r.serialB = b->serial;
            r.firstStep = step;
            it = collisions.emplace(key, std::move(r)).first;
        }
        PairRecord& r = it->second;
        // Points of the last step are dropped at the first contact of this one, and further
        // contacts of the same pair add theirs. A pair that no longer touches is not reached here,
        // so its exit notice still carries the last known points.
        if (r.lastStep != step) r.points.clear();
        r.lastStep = step;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; keep the record's A → B view.
        bool flipped = r.serialA != a->serial;
        // The record keeps the sides it was created with, but another pair of fixtures may list
        // the same colliders the other way round. Its normal is then turned, so that all points of
        // a record share one direction.
        Vector2 n = FromB2(wm.normal) * (flipped ? -1.0f : 1.0f);
        for (int k = 0; k < c->GetManifold()->pointCount; ++k)
            r.points.push_back({FromB2(wm.points[k]), n, wm.separations[k]});
    }
}

std::vector<Notice> PhysicsWorld2D::Impl::CollectNotices() {
    // Pairs that met in this step are numbered by their colliders' registration order, so the
    // order of the notices does not depend on how Box2D's trees happen to be laid out.
    for (auto* records : {&triggers, &collisions}) {
        std::vector<std::pair<uint64_t, PairRecord*>> fresh;
        // A sequence of 0 marks a record that has not been numbered; nextSequence starts at 1 for
        // that reason.
        for (auto& [key, r] : *records)
            if (r.sequence == 0) fresh.emplace_back(key, &r);
        std::sort(fresh.begin(), fresh.end(), [](auto& x, auto& y) { return x.first < y.first; });
        for (auto& [key, r] : fresh) r->sequence = nextSequence++;
    }
    std::vector<Notice> out;
    auto collect = [&](std::unordered_map<uint64_t, PairRecord>& records, NoticeKind exit, NoticeKind enter,
                       NoticeKind stay) {
        for (auto it = records.begin(); it != records.end();) {
            PairRecord& r = it->second;
            // Checked before the exit test, so a pair that parted because one side is being
            // destroyed ends without an exit.
            if (!Live(r.slotA, r.serialA) || !Live(r.slotB, r.serialB)) {
                it = records.erase(it);  // one side is going away: no notice
                continue;
            }
            if (r.lastStep != step) {
                // The notice copies the record first, as the next line destroys it.
                out.push_back({exit, r});
                it = records.erase(it);
                continue;
            }
            out.push_back({r.firstStep == step ? enter : stay, r});
            ++it;
        }
    };
    collect(triggers, NoticeKind::TriggerExit, NoticeKind::TriggerEnter, NoticeKind::TriggerStay);
    collect(collisions, NoticeKind::CollisionExit, NoticeKind::CollisionEnter, NoticeKind::CollisionStay);
    // The maps have no useful order. Sorting by kind and then by the order of meeting makes the
    // calls repeatable, and the sequence is unique within a kind.
    std::sort(out.begin(), out.end(), [](const Notice& x, const Notice& y) {
        if (x.kind != y.kind) return int(x.kind) < int(y.kind);
        return x.pair.sequence < y.pair.sequence;
    });
    return out;
}

namespace {

// The components that hear about a collider: those on its object, then those on the object of
// the rigid body that carries it (when that is another object).
template <class Handler>
std::vector<std::pair<Ref<Component>, Handler*>> ReceiversOf(const Collider2D& c) {
    // Collects the receivers before any is called, because a handler may add or remove components
    // and so change the list being walked.
    std::vector<std::pair<Ref<Component>, Handler*>> out;
    auto add = [&](const Object* o) {
        for (auto& comp : o->Components())
            if (auto* h = ComponentCast<Handler>(comp.get())) out.emplace_back(Ref<Component>(comp.get()), h);
    };
    const Object* own = c.GetObject();
    add(own);
    // Without the comparison, the components on a body's own object would be told twice about a
    // collider on that same object.
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && rb->GetObject() != own) add(rb->GetObject());
    return out;
}

template <class Handler>
using ReceiverCache = std::unordered_map<uint32_t, std::vector<std::pair<Ref<Component>, Handler*>>>;

template <class Handler>
const std::vector<std::pair<Ref<Component>, Handler*>>& Receivers(ReceiverCache<Handler>& cache, const Collider2D& c,
                                                                  uint32_t serial) {
    // Keyed by serial, not by collider address, so an entry belongs to exactly one registration.
    auto it = cache.find(serial);
    if (it == cache.end()) it = cache.emplace(serial, ReceiversOf<Handler>(c)).first;
    return it->second;
}

} // namespace

void PhysicsWorld2D::Impl::Deliver(const std::vector<Notice>& notices) {
    // Who hears about a collider is worked out once per step (a component added by a notice
    // hears from the next step on).
    ReceiverCache<ITriggerHandler2D> triggerReceivers;
    ReceiverCache<ICollisionHandler2D> collisionReceivers;
    for (const Notice& n : notices) {
        // Earlier notices may have disabled or destroyed either side.
        for (int side = 0; side < 2; ++side) {
            // Side 0 tells the receivers of A about B, side 1 those of B about A. Both are checked
            // again for each side, since A's handlers may have ended the pair before B is told.
            const PairRecord& r = n.pair;
            if (!Live(r.slotA, r.serialA) || !Live(r.slotB, r.serialB)) break;
            // Looked up by slot each time, because a handler that registers a collider can make
            // the array move in memory.
            Collider2D* self = colliders[size_t(side == 0 ? r.slotA : r.slotB)].collider;
            Collider2D* other = colliders[size_t(side == 0 ? r.slotB : r.slotA)].collider;
            uint32_t selfSerial = side == 0 ? r.serialA : r.serialB;
            uint32_t otherSerial = side == 0 ? r.serialB : r.serialA;
            int selfSlot = side == 0 ? r.slotA : r.slotB;
            int otherSlot = side == 0 ? r.slotB : r.slotA;
            auto stillThere = [&] { return Live(selfSlot, selfSerial) && Live(otherSlot, otherSerial); };

            if (n.kind <= NoticeKind::TriggerStay) {
                for (auto& [ref, handler] : Receivers(triggerReceivers, *self, selfSerial)) {
                    // One handler can disable or destroy a collider that the next would be given,
                    // so the pair is checked before each call and the rest are skipped once it is
                    // gone.
                    if (!stillThere()) break;
                    Component* comp = ref.Get();
                    // The list was made earlier in this delivery, so a component may have been
                    // disabled or destroyed since.
                    if (!comp || !comp->IsActiveAndEnabled()) continue;
                    if (n.kind == NoticeKind::TriggerEnter) handler->OnTriggerEnter2D(other);
                    else if (n.kind == NoticeKind::TriggerStay) handler->OnTriggerStay2D(other);
                    else handler->OnTriggerExit2D(other);
                }
            } else {
                Collision2D collision;
                collision.collider = other;
                collision.otherCollider = self;
                collision.rigidbody = other->attachedRigidbody();
                Vector2 vSelf, vOther;
                if (Rigidbody2D* rb = self->attachedRigidbody()) vSelf = rb->velocity();
                if (collision.rigidbody) vOther = collision.rigidbody->velocity();
                collision.relativeVelocity = vOther - vSelf;
                for (const ContactPoint2D& p : r.points)
                    // The record's normals point from A to B; a receiver sees them from the other one.
                    collision.contacts.push_back({p.point, side == 0 ? -p.normal : p.normal, p.separation});
                for (auto& [ref, handler] : Receivers(collisionReceivers, *self, selfSerial)) {
                    if (!stillThere()) break;
                    Component* comp = ref.Get();
                    if (!comp || !comp->IsActiveAndEnabled()) continue;
                    if (n.kind == NoticeKind::CollisionEnter) handler->OnCollisionEnter2D(collision);
                    else if (n.kind == NoticeKind::CollisionStay) handler->OnCollisionStay2D(collision);
                    else handler->OnCollisionExit2D(collision);
                }
            }
        }
    }
}

// Removes the pairs of a leaving collider without any notice. Enabled again while overlapping, it
// has a new serial and no record, and so gets a fresh enter.
void PhysicsWorld2D::Impl::DropPairsOf(uint32_t serial) {
    auto drop = [serial](std::unordered_map<uint64_t, PairRecord>& records) {
        std::erase_if(records, [serial](const auto& kv) { return kv.second.serialA == serial || kv.second.serialB == serial; });
    };
    drop(triggers);
    drop(collisions);
}

// =================================================================================================
// PhysicsWorld2D
// =================================================================================================

PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorldDef& def) : impl_(std::make_unique<Impl>(def)), previous_(current) {
    current = this;
    screenToWorld = [](Vector2 screen) -> std::optional<Vector2> {
        Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        // The world's plane z = 0, as far in front of the camera as the camera is behind it.
        float depth = -camera->GetTransform()->position().z;
        // A camera at z = -10 gives a depth of 10. One at or beyond the plane has no positive
        // depth, and the negated test sends it to the near plane.
        if (!(depth > 0)) depth = camera->nearClipPlane;
        return Vector2(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
    };
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive the world (an engine torn down before its scene) forget their slot.
    // (A slot's assignment copies nothing: its fields are cleared one by one.)
    for (auto& e : impl_->colliders)
        if (e.collider) e.collider->slot_.index = -1, e.collider->slot_.world = nullptr;
    for (auto& b : impl_->bodies)
        if (b.rb) b.rb->slot_.index = -1, b.rb->slot_.world = nullptr;
    // A world that is no longer the current one must not take the place from a newer world.
    if (current == this) current = previous_;
}

PhysicsWorld2D* PhysicsWorld2D::Current() { return current; }

void PhysicsWorld2D::OnPhysicsStep(float step) { impl_->Step(step); }

// A press begun in the old scene must not go on as a drag or release in the new one.
void PhysicsWorld2D::OnSceneLoaded() { impl_->pressed.Reset(); }

void PhysicsWorld2D::OnInput() {
    // Read straight from the input service, so a press reaches the world's colliders whether or
    // not the user interface is under the pointer.
    bool down = Input::GetPointerDown(), held = Input::GetPointer(), up = Input::GetPointerUp();
    if (down || held || up) HandlePointer(down, held, up, Input::pointerPosition());
}

Vector2 PhysicsWorld2D::Gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 g) { impl_->world.SetGravity(ToB2(g)); }
bool PhysicsWorld2D::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    assert(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32);
    // Both directions are written because Touches looks at one row only. Ignoring 3 and 5 clears
    // bit 5 of entry 3 and bit 3 of entry 5; for a layer with itself the same bit is written
    // twice.
    auto set = [&](int i, int j) {
        if (ignore) impl_->layerMasks[size_t(i)] &= ~(1u << j);
        else impl_->layerMasks[size_t(i)] |= 1u << j;
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->RefilterAll();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int layerA, int layerB) const { return !impl_->Touches(layerA, layerB); }

int PhysicsWorld2D::GetLayerCollisionMask(int layer) const {
    assert(layer >= 0 && layer < 32);
    return int(impl_->layerMasks[size_t(layer)]);
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (!a.slot_.IsRegistered() || !b.slot_.IsRegistered()) return false;
    // Builds the same key as the contact passes, so the order of the arguments does not matter.
    uint64_t key = PairKey(impl_->colliders[size_t(a.slot_.index)].serial, impl_->colliders[size_t(b.slot_.index)].serial);
    for (auto* records : {&impl_->triggers, &impl_->collisions}) {
        auto it = records->find(key);
        if (it != records->end() && it->second.lastStep == impl_->step) return true;
    }
    return false;
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int layerMask) const {
    if (!c.slot_.IsRegistered()) return false;
    uint32_t serial = impl_->colliders[size_t(c.slot_.index)].serial;
    for (auto* records : {&impl_->triggers, &impl_->collisions})
        for (auto& [key, r] : *records) {
            if (r.lastStep != impl_->step) continue;
            int otherSlot = -1;
            if (r.serialA == serial) otherSlot = r.slotB;
            else if (r.serialB == serial) otherSlot = r.slotA;
            if (otherSlot < 0) continue;
            const ColliderEntry& o = impl_->colliders[size_t(otherSlot)];
            // Uses the layer the object has now, while the records were made with the layer cached
            // at the last sync.
            if (o.collider && Physics2D::MaskContains(layerMask, o.collider->GetObject()->layer)) return true;
        }
    return false;
}

// =================================================================================================
// [pointer]
// =================================================================================================

namespace {

// Position of an object in drawing order: the sibling indices from its root down.
std::vector<int> TreePath(const Object* o) {
    std::vector<int> path;
    // Collected from the object upwards and then reversed, so that comparing two paths starts at
    // the root.
    for (; o; o = o->Parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

template <class Handler, class Call>
void NotifyMouse(Collider2D* c, Call call) {
    if (!c) return;
    // The receivers are gathered first and checked again before each call, since a handler may
    // change the object's components. Unlike contact notices, these go only to the collider's own
    // object and not to its rigid body's.
    std::vector<Ref<Component>> receivers;
    for (auto& comp : c->GetObject()->Components())
        if (ComponentCast<Handler>(comp.get())) receivers.emplace_back(comp.get());
    for (auto& ref : receivers)
        if (Component* comp = ref.Get(); comp && comp->IsActiveAndEnabled()) call(*ComponentCast<Handler>(comp));
}

} // namespace

// Tests every registered collider against its current outline, so no sync is needed. Triggers are
// found too, whatever the setting for queries says.
Collider2D* PhysicsWorld2D::ColliderUnderScreenPoint(Vector2 screenPoint) const {
    std::optional<Vector2> worldPoint;
    if (screenToWorld) worldPoint = screenToWorld(screenPoint);
    struct Candidate {
        Collider2D* collider;
        bool ui;
        int sortingOrder;
        std::vector<int> path;
        float z;
        uint32_t serial;
    };
    std::optional<Candidate> best;
    auto above = [](const Candidate& x, const Candidate& y) {
        if (x.ui != y.ui) return x.ui;  // the user interface is drawn above the world
        if (x.ui) {
            if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
            // Paths compare element by element: {0, 2} beats {0, 1, 5} because 2 is greater than
            // 1, and a child {0, 2, 0} beats its parent {0, 2} because it is longer.
            if (x.path != y.path) return x.path > y.path;  // drawn later
        } else if (x.z != y.z) {
            return x.z < y.z;  // nearer the camera
        }
        // Last resort for equal depth or path: the collider registered later wins, which keeps the
        // answer the same from frame to frame.
        return x.serial > y.serial;
    };
    for (const ColliderEntry& e : impl_->colliders) {
        if (!e.collider) continue;
        Object* o = e.collider->GetObject();
        if (o->IsPendingDestroy() || o->layer == Physics2D::kIgnoreRaycastLayer) continue;
        Canvas* canvas = Canvas::Of(o);
        bool ui = canvas != nullptr;
        // Without a main camera there is no world point, but interface colliders can still be hit
        // through the screen point.
        if (!ui && !worldPoint) continue;
        if (!e.collider->OverlapPoint(ui ? screenPoint : *worldPoint)) continue;
        Candidate cand{e.collider, ui, ui ? canvas->sortingOrder : 0, ui ? TreePath(o) : std::vector<int>{},
                       e.collider->GetTransform()->position().z, e.serial};
        if (!best || above(cand, *best)) best = std::move(cand);
    }
    return best ? best->collider : nullptr;
}

void PhysicsWorld2D::HandlePointer(bool down, bool held, bool up, Vector2 screenPoint) {
    if (down) {
        Collider2D* hit = ColliderUnderScreenPoint(screenPoint);
        // Replaces the earlier press even when nothing was hit, so a drag after a press on empty
        // space reaches nobody. It is set before OnMouseDown, whose handler may disable the
        // collider and thereby clear it.
        impl_->pressed = Ref<Collider2D>(hit);
        NotifyMouse<IMouseHandler2D>(hit, [](IMouseHandler2D& h) { h.OnMouseDown(); });
        // Ends the press frame without a drag. When press and release fall into the same frame,
        // control goes on to the release below, so a quick tap still gets down, up and click.
        if (!up) return;
    }
    if (held && !up) {
        NotifyMouse<IMouseHandler2D>(impl_->pressed.Get(), [](IMouseHandler2D& h) { h.OnMouseDrag(); });
        return;
    }
    if (up) {
        Collider2D* pressed = impl_->pressed.Get();
        // Cleared before the handlers run, so the press is over for any code that they call.
        impl_->pressed.Reset();
        if (!pressed) return;
        Ref<Collider2D> keep(pressed);
        NotifyMouse<IMouseHandler2D>(pressed, [](IMouseHandler2D& h) { h.OnMouseUp(); });
        // Tested after OnMouseUp, so a handler that destroyed the collider or moved it from under
        // the pointer prevents the click.
        if (keep.Get() && ColliderUnderScreenPoint(screenPoint) == keep.Get())
            NotifyMouse<IMouseHandler2D>(keep.Get(), [](IMouseHandler2D& h) { h.OnMouseUpAsButton(); });
    }
}

// =================================================================================================
// [queries]
// =================================================================================================

void PhysicsWorld2D::SyncTransforms() { impl_->Sync(); }

namespace {

// Colliders found by a query, once each, in the order they registered (stable across runs).
struct Found {
    std::vector<std::pair<uint32_t, Collider2D*>> items;
    void Add(uint32_t serial, Collider2D* c) {
        // A collider with several pieces is reported once per fixture; this keeps one entry for
        // it.
        for (auto& [s, x] : items)
            if (x == c) return;
        items.emplace_back(serial, c);
    }
    std::vector<Collider2D*> Sorted() {
        std::sort(items.begin(), items.end(), [](auto& x, auto& y) { return x.first < y.first; });
        std::vector<Collider2D*> out;
        for (auto& [s, c] : items) out.push_back(c);
        return out;
    }
};

} // namespace

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) {
    impl_->Sync();
    Found found;
    b2AABB box;
    // A tiny box around the point only preselects fixtures; TestPoint below decides with the exact
    // point.
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    QueryAABB(impl_->world, box, [&](b2Fixture* f) {
        ColliderEntry* e = impl_->EntryOf(f);
        if (!e || (e->trigger && !impl_->queriesHitTriggers)) return true;
        if (!Physics2D::MaskContains(layerMask, e->layer)) return true;
        if (f->TestPoint(ToB2(point))) found.Add(e->serial, e->collider);
        return true;
    });
    return found.Sorted();
}

std::vector<Collider2D*> PhysicsWorld2D::Impl::OverlapShape(const b2Shape& shape, int layerMask) {
    Found found;
    // The query shape already has its world position in its own coordinates, so it is used with a
    // transform that changes nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    QueryAABB(world, box, [&](b2Fixture* f) {
        ColliderEntry* e = EntryOf(f);
        if (!e || (e->trigger && !queriesHitTriggers)) return true;
        if (!Physics2D::MaskContains(layerMask, e->layer)) return true;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) found.Add(e->serial, e->collider);
        return true;
    });
    return found.Sorted();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    impl_->Sync();
    // A radius of zero, below zero or NaN is treated as a point.
    if (!(radius > 0)) return OverlapPointAll(center, layerMask);
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    return impl_->OverlapShape(circle, layerMask);
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, int layerMask) {
    impl_->Sync();
    // If either side is no longer than Box2D's slop, the box is too thin for a polygon and its
    // centre is tested as a point.
    if (!(size.x > b2_linearSlop && size.y > b2_linearSlop)) return OverlapPointAll(center, layerMask);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2, ToB2(center), angleDegrees * kDeg2Rad);
    return impl_->OverlapShape(box, layerMask);
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    impl_->Sync();
    std::vector<RaycastHit2D> hits;
    float len = direction.Magnitude();
    // The negated tests also turn away NaN. A zero direction can't be scaled to length 1, which
    // the distances below depend on.
    if (!(len > 0) || !(distance >= 0)) return hits;
    Vector2 dir = direction / len;
    const bool infinite = !std::isfinite(distance);
    // Box2D casts segments; an endless ray is a very long one.
    const float castLength = infinite ? 1e6f : distance;

    auto rigidbodyOf = [&](const ColliderEntry& e) -> Rigidbody2D* {
        return e.carrier >= 0 ? impl_->bodies[size_t(e.carrier)].rb : nullptr;
    };
    auto accept = [&](const ColliderEntry* e) {
        return e && !(e->trigger && !impl_->queriesHitTriggers) && Physics2D::MaskContains(layerMask, e->layer);
    };
    // A ray that starts inside an outline hits it at once.
    for (Collider2D* c : OverlapPointAll(origin, layerMask)) {
        const ColliderEntry& e = impl_->colliders[size_t(c->slot_.index)];
        // There is no surface crossing to report, so the hit gets the origin as its point and a
        // normal that looks back along the ray.
        hits.push_back({c, rigidbodyOf(e), origin, -dir, 0, 0});
    }
    struct RayCallback final : b2RayCastCallback {
        std::function<float(b2Fixture*, const b2Vec2&, const b2Vec2&, float)> fn;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override { return fn(f, p, n, fraction); }
    } cb;
    cb.fn = [&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
        ColliderEntry* e = impl_->EntryOf(f);
        if (!accept(e)) return -1;  // filter out, keep going
        float d = fraction * castLength;
        for (RaycastHit2D& h : hits) {
            if (h.collider != e->collider) continue;
            // Box2D reports fixtures in no fixed order, so a collider with several pieces keeps
            // its nearest hit. One that already contains the origin stays at distance 0, as no
            // later hit is nearer.
            if (d < h.distance) h = {e->collider, rigidbodyOf(*e), FromB2(p), FromB2(n), d, 0};
            return 1;
        }
        hits.push_back({e->collider, rigidbodyOf(*e), FromB2(p), FromB2(n), d, 0});
        return 1;  // collect every hit
    };
    impl_->world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * castLength));
    // Equal distances, such as several colliders around the origin, are ordered by registration so
    // that the result does not vary.
    std::sort(hits.begin(), hits.end(), [&](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return impl_->colliders[size_t(x.collider->slot_.index)].serial < impl_->colliders[size_t(y.collider->slot_.index)].serial;
    });
    // Measured against the length that was asked for: a hit at 2.5 on a ray of 10 gives 0.25. An
    // endless ray has no length to compare with and gives 0.
    for (RaycastHit2D& h : hits) h.fraction = infinite || distance == 0 ? 0 : h.distance / distance;
    return hits;
}

// =================================================================================================
// [registry]
// =================================================================================================

void PhysicsWorld2D::Register(Collider2D& c) {
    if (c.slot_.IsRegistered()) return;
    int slot;
    if (!impl_->freeColliders.empty()) {
        slot = impl_->freeColliders.back();
        impl_->freeColliders.pop_back();
    } else {
        slot = int(impl_->colliders.size());
        impl_->colliders.emplace_back();
    }
    ColliderEntry& e = impl_->colliders[size_t(slot)];
    // Clears what the slot's former user left; the new serial then keeps old pair records from
    // matching this collider.
    e = ColliderEntry{};
    e.collider = &c;
    e.serial = impl_->nextSerial++;
    c.slot_.index = slot;
    c.slot_.world = this;
    // The outline takes shape at the next sync (the next physics step or query).
}

void PhysicsWorld2D::Unregister(Collider2D& c) {
    // The world check matters because the slot index means something only in the world that gave
    // it out.
    if (!c.slot_.IsRegistered() || c.slot_.world != this) return;
    int slot = c.slot_.index;
    ColliderEntry& e = impl_->colliders[size_t(slot)];
    // Must come before the entry is cleared, which would lose the serial and the fixtures.
    impl_->DropPairsOf(e.serial);
    impl_->DestroyShapes(e);
    // A collider disabled while pressed gets no further drag or release.
    if (impl_->pressed.Get() == &c) impl_->pressed.Reset();
    e = ColliderEntry{};
    impl_->freeColliders.push_back(slot);
    c.slot_.index = -1;
    c.slot_.world = nullptr;
}

void PhysicsWorld2D::Register(Rigidbody2D& rb) {
    if (rb.slot_.IsRegistered()) return;
    int slot;
    if (!impl_->freeBodies.empty()) {
        slot = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    } else {
        slot = int(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    BodyEntry& be = impl_->bodies[size_t(slot)];
    be = BodyEntry{};
    be.rb = &rb;
    be.serial = impl_->nextSerial++;
    Affine2D w = Affine2D::FromTransform(*rb.GetTransform());
    b2BodyDef bd;
    bd.type = ToB2(rb.bodyType);
    bd.position = ToB2(w.Translation());
    bd.angle = w.Angle();
    bd.gravityScale = rb.gravityScale;
    bd.linearDamping = std::max(0.0f, rb.drag);
    bd.angularDamping = std::max(0.0f, rb.angularDrag);
    bd.fixedRotation = HasConstraint(rb.constraints, RigidbodyConstraints2D::FreezeRotation);
    bd.enabled = rb.simulated;
    // Velocities set while the body was not registered, or saved when it last left, start the new
    // Box2D body. The component keeps degrees and Box2D takes radians.
    bd.linearVelocity = ToB2(rb.pending_.velocity);
    bd.angularVelocity = rb.pending_.angularVelocity * kDeg2Rad;
    be.body = impl_->world.CreateBody(&bd);
    be.syncedPosition = w.Translation();
    be.syncedAngle = w.Angle();
    rb.slot_.index = slot;
    rb.slot_.world = this;
    // Makes CarrierOf look up every collider's carrier again at the next sync.
    ++impl_->bodiesVersion;
    // Colliders that had their own fixed bodies move onto this one at the next sync.
}

void PhysicsWorld2D::Unregister(Rigidbody2D& rb) {
    if (!rb.slot_.IsRegistered() || rb.slot_.world != this) return;
    int slot = rb.slot_.index;
    BodyEntry& be = impl_->bodies[size_t(slot)];
    // Saved so that a body disabled and enabled again goes on with the speed it had.
    rb.pending_.velocity = FromB2(be.body->GetLinearVelocity());
    rb.pending_.angularVelocity = be.body->GetAngularVelocity() * kRad2Deg;
    // The fixtures have to go before the body, because destroying a Box2D body frees its fixtures
    // and would leave dead pointers in the entries. The carrier is reset only afterwards, as
    // DestroyShapes needs it.
    for (ColliderEntry& e : impl_->colliders)
        if (e.collider && e.carrier == slot) {
            impl_->DestroyShapes(e);
            e.carrier = -1;
        }
    impl_->world.DestroyBody(be.body);
    be = BodyEntry{};
    impl_->freeBodies.push_back(slot);
    rb.slot_.index = -1;
    rb.slot_.world = nullptr;
    ++impl_->bodiesVersion;
}

// Returns nullptr for a body that is not registered. The pointer ends with the registration, so it
// must not be kept.
b2Body* PhysicsWorld2D::BodyOf(const Rigidbody2D& rb) const {
    return rb.slot_.IsRegistered() ? impl_->bodies[size_t(rb.slot_.index)].body : nullptr;
}

size_t PhysicsWorld2D::ColliderCount() const {
    // Freed slots stay in the array, so they are subtracted: five entries with two free ones make
    // three colliders.
    return impl_->colliders.size() - impl_->freeColliders.size();
}
size_t PhysicsWorld2D::BodyCount() const { return impl_->bodies.size() - impl_->freeBodies.size(); }
size_t PhysicsWorld2D::TriggerPairCount() const {
    size_t n = 0;
    // Counts only the pairs seen in the latest step.
    for (auto& [k, r] : impl_->triggers) n += r.lastStep == impl_->step;
    return n;
}
size_t PhysicsWorld2D::CollisionPairCount() const {
    size_t n = 0;
    for (auto& [k, r] : impl_->collisions) n += r.lastStep == impl_->step;
    return n;
}

} // namespace engine
