#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace bench {

/// The solid bodies of a scene rebuilt straight in Bullet, with none of our components in between: the
/// floor a frame of that scene is held against. Static colliders become static objects, kinematic
/// bodies drive to and fro along their heading at a steady speed (so they stay among the buildings, as
/// the traffic does), dynamic bodies fall or fly as Bullet moves them.
///
/// Where the game's own motion matters (a jam of traffic moves far less than cars driving freely), the
/// kinematic bodies can instead follow their objects as a run of the game moved them: recordFrame()
/// after each game frame takes their placements, and replayFrame() puts the bodies there again.
class BareBulletWorld {
public:
    explicit BareBulletWorld(const eng::Scene& scene)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setForceUpdateAllAabbs(false);
        scene.forEachObject([this](eng::Object& o) { addSolid(o); });
    }

    ~BareBulletWorld() {
        for (auto& body : bodies_) world_.removeCollisionObject(body.object.get());
    }

    int staticCount() const { return count(false); }
    int movingCount() const { return count(true); }

    /// One fixed step of `seconds`, kinematic bodies first moved along their heading.
    void step(float seconds) {
        const float direction = (steps_++ / kStepsEachWay) % 2 == 0 ? 1.0f : -1.0f;
        for (auto& body : bodies_) {
            if (!body.motion) continue;
            btTransform& t = body.motion->placement;
            t.setOrigin(t.getOrigin() + t.getBasis().getColumn(2) * (direction * kKinematicSpeed * seconds));
        }
        stepAsPlaced(seconds);
    }

    /// One fixed step of `seconds` with the kinematic bodies where they were last placed.
    void stepAsPlaced(float seconds) { world_.stepSimulation(seconds, 0, seconds); }

    /// Takes the placement of every kinematic body's object now as the next recorded frame.
    void recordFrame() {
        for (const auto& body : bodies_)
            if (body.motion) recorded_.push_back({body.source->position(), body.source->rotation()});
    }
    std::size_t recordedFrames() const { return kinematicCount_ ? recorded_.size() / kinematicCount_ : 0; }
    /// Places every kinematic body as recorded frame `frame` had it.
    void replayFrame(std::size_t frame) {
        const Placement* next = recorded_.data() + frame * kinematicCount_;
        for (auto& body : bodies_) {
            if (!body.motion) continue;
            body.motion->placement = eng::bullet::toBt(next->position, next->rotation);
            ++next;
        }
    }

private:
    static constexpr float kKinematicSpeed = 12;
    static constexpr int kStepsEachWay = 200;

    struct DrivenMotion : btMotionState {
        btTransform placement;
        void getWorldTransform(btTransform& out) const override { out = placement; }
        void setWorldTransform(const btTransform&) override {}
    };

    struct Body {
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        std::unique_ptr<DrivenMotion> motion;
        const eng::Transform* source = nullptr;  // the object a kinematic body stands for
        std::unique_ptr<btCollisionObject> object;
        bool moving = false;
    };

    int count(bool moving) const {
        return static_cast<int>(
            std::count_if(bodies_.begin(), bodies_.end(), [&](const Body& b) { return b.moving == moving; }));
    }

    static std::unique_ptr<btCollisionShape> shapeOf(const eng::Collider& c, eng::Vec3 s) {
        if (auto* box = dynamic_cast<const eng::BoxCollider*>(&c))
            return std::make_unique<btBoxShape>(eng::bullet::toBt(eng::scale(box->size(), s) * 0.5f));
        if (auto* ball = dynamic_cast<const eng::SphereCollider*>(&c))
            return std::make_unique<btSphereShape>(ball->radius() * std::max({s.x, s.y, s.z}));
        const auto& capsule = dynamic_cast<const eng::CapsuleCollider&>(c);
        const float radius = capsule.radius() * std::max(s.x, s.z);
        return std::make_unique<btCapsuleShape>(radius, std::max(capsule.height() * s.y - 2 * radius, 0.0f));
    }

    void addSolid(eng::Object& o) {
        if (!o.activeInHierarchy()) return;
        std::vector<eng::Collider*> solids;
        for (eng::Collider* c : o.getComponents<eng::Collider>())
            if (c->enabled() && !c->isTrigger()) solids.push_back(c);
        const eng::RigidBody* rigid = o.getComponent<eng::RigidBody>();
        if (solids.empty()) return;

        Body body;
        const eng::Vec3 scale = o.transform().lossyScale();
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
        for (eng::Collider* c : solids) {
            body.shapes.push_back(shapeOf(*c, scale));
            btTransform offset = btTransform::getIdentity();
            offset.setOrigin(eng::bullet::toBt(eng::scale(c->center(), scale)));
            compound->addChildShape(offset, body.shapes.back().get());
        }
        btCollisionShape* shape = compound.get();
        body.shapes.push_back(std::move(compound));
        const btTransform placement = eng::bullet::toBt(o.transform().position(), o.transform().rotation());

        if (!rigid) {
            body.object = std::make_unique<btCollisionObject>();
            body.object->setCollisionShape(shape);
            body.object->setWorldTransform(placement);
            body.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            body.object->setActivationState(ISLAND_SLEEPING);
            world_.addCollisionObject(body.object.get());
        } else {
            body.moving = true;
            const bool kinematic = rigid->isKinematic();
            btVector3 inertia(0, 0, 0);
            if (!kinematic) shape->calculateLocalInertia(rigid->mass(), inertia);
            if (kinematic) {
                body.motion = std::make_unique<DrivenMotion>();
                body.motion->placement = placement;
                body.source = &o.transform();
                ++kinematicCount_;
            }
            btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : rigid->mass(), body.motion.get(), shape,
                                                          inertia);
            info.m_startWorldTransform = placement;
            auto rigidBody = std::make_unique<btRigidBody>(info);
            if (kinematic) {
                rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                rigidBody->setActivationState(DISABLE_DEACTIVATION);
            }
            world_.addRigidBody(rigidBody.get());
            body.object = std::move(rigidBody);
        }
        bodies_.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    struct Placement {
        eng::Vec3 position;
        eng::Quat rotation;
    };

    std::vector<Body> bodies_;
    int steps_ = 0;
    std::size_t kinematicCount_ = 0;
    std::vector<Placement> recorded_;  // kinematicCount_ placements a frame, in the order of bodies_
};

}  // namespace bench
