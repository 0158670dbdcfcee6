// The start-up benchmark's floor: a process of the same toolchain that links Bullet, builds a world of
// as many bodies as the gameplay scene has (945 static boxes, 49 moving ones), steps it once and
// ends.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

constexpr int kStaticBodies = 945;
constexpr int kMovingBodies = 49;
// The static boxes fill rows of 32: box 944, the last, is in column 16 of row 29, at x = 128, z =
// 232.
constexpr int kRow = 32;
constexpr float kSpacing = 8;

void buildAndStep() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);

    // Half extents, so each box is 4 wide and neighbours 8 apart leave a gap of 4. All bodies
    // share this one shape, which has to outlive them.
    btBoxShape box(btVector3(2, 2, 2));
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (int i = 0; i < kStaticBodies; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&box);
        btTransform placement = btTransform::getIdentity();
        placement.setOrigin(btVector3(float(i % kRow) * kSpacing, 0, float(i / kRow) * kSpacing));
        object->setWorldTransform(placement);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    }
    // Bullet keeps plain pointers to the motion states; declared before the bodies, they are
    // destroyed after them.
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> moving;
    btVector3 inertia;
    box.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kMovingBodies; ++i) {
        btTransform placement = btTransform::getIdentity();
        // The undersides start at y = 4, above the static tops at y = 2, so nothing overlaps at
        // the start.
        placement.setOrigin(btVector3(float(i) * kSpacing + kSpacing / 2, 6, kSpacing / 2));
        motions.push_back(std::make_unique<btDefaultMotionState>(placement));
        moving.push_back(std::make_unique<btRigidBody>(1, motions.back().get(), &box, inertia));
        world.addRigidBody(moving.back().get());
    }
    // Zero substeps makes Bullet advance the whole 0.02 s in one step.
    world.stepSimulation(0.02f, 0, 0.02f);
    // The world does not own its bodies and is destroyed after these vectors, so they are taken
    // out while still alive.
    for (auto& body : moving) world.removeRigidBody(body.get());
    for (auto& object : statics) world.removeCollisionObject(object.get());
}

}  // namespace

int main() {
    buildAndStep();
    return 0;
}
