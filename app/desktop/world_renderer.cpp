/*
 * Draws a scene by one walk over its objects followed by sorted draw calls. draw() finds the
 * camera, then collect() puts each shown mesh or sprite into an opaque batch or the list of
 * blended draws, dropping meshes outside the view. Opaque batches go nearest first as ranges of
 * one merged buffer, then the sky fills what is left, then the blended draws go farthest first
 * from a shared instance buffer. The per-frame lists are members, so they must be cleared before
 * collecting and not reordered once the buffers are filled.
 */
#include "app/desktop/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/color_ops.h"
#include "engine/ui/canvas_walk.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/math/scalar.h"
#include "engine/media/camera.h"
#include "engine/media/material.h"
#include "engine/media/renderers.h"
#include "engine/media/shaders.h"
#include "engine/ui/canvas.h"

namespace app {

namespace {

// One afternoon sun for every scene, from the front left and high, so faces facing the usual
// camera read apart.
const eng::Vec3 kSunDirection = eng::normalized(eng::Vec3{-0.45f, 0.78f, -0.42f});
constexpr eng::Color kSunColor{0.78f, 0.74f, 0.66f, 1};
constexpr eng::Color kSkyAmbient{0.50f, 0.56f, 0.66f, 1};
constexpr eng::Color kGroundAmbient{0.42f, 0.40f, 0.37f, 1};
// Light thrown back up by the sunlit ground: undersides of the flying forms read against the sky
// instead of going black.
const eng::Vec3 kFillDirection = eng::normalized(eng::Vec3{0.3f, -1, 0.3f});
constexpr eng::Color kFillColor{0.30f, 0.30f, 0.29f, 1};
// Fog reaches almost full strength at the far plane: the end of the view fades, never cuts off.
constexpr float kFogAtFarPlane = 2.1f;
// What is left of a mesh's opacity while it stands between the camera and the player.
constexpr float kSeeThroughOpacity = 0.25f;
// A round mesh whose bounding sphere is smaller than this on screen (radius, pixels) is drawn with the
// coarse cut: its outline moves by well under a pixel, and it costs a third of the triangles.
constexpr float kCoarseBelowPixels = 8.0f;
// Below this (radius, pixels) a round mesh is little more than a dot, and the far cut draws the same one.
constexpr float kFarBelowPixels = 2.0f;
// The sight line ends this far above the player's origin (its feet or middle), clear of the road.
constexpr float kSightAbovePlayer = 1.5f;

void setColor(GLint location, eng::Color c) { glUniform3f(location, c.r, c.g, c.b); }
void setVec3(GLint location, eng::Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

}  // namespace

WorldRenderer::WorldRenderer(eng::Log& log, GpuMeshes& meshes, GpuTextures& textures)
    : log_(log),
      meshes_(meshes),
      textures_(textures),
      opaque_(surfaceVertexShader().c_str(), surfaceFragmentShader(false).c_str(), "surface"),
      blended_(surfaceVertexShader().c_str(), surfaceFragmentShader(true).c_str(), "blended surface"),
      opaqueVertexLit_(false),
      blendedVertexLit_(true),
      sky_(kSkyVertexShader, kSkyFragmentShader, "sky"),
      skyVao_(gl::genVertexArray()),
      instanceBuffer_(gl::genBuffer()) {}

SurfaceStyle WorldRenderer::styleOf(const std::string& shader) {
    if (shader == eng::kStandardShader) return SurfaceStyle::Lit;
    if (shader == eng::kFacadeShader) return SurfaceStyle::Facade;
    if (shader == eng::kUnlitShader) return SurfaceStyle::Unlit;
    if (shader == eng::kSpriteShader) return SurfaceStyle::Sprite;
    // insert().second is true just the first time a name is seen, so the warning comes once per
    // name and not once per object and frame.
    if (unknownShaders_.insert(shader).second)
        log_.warning("Renderer: no shader '" + shader + "'; materials naming it are drawn with " +
                     eng::kStandardShader);
    return SurfaceStyle::Lit;
}

// An inactive object ends the walk for its whole subtree. World matrices are built on the way
// down, parent times local, and `ofPlayer` once set stays set for the descendants.
void WorldRenderer::collect(const eng::Object& object, const Mat4& parentWorld, const View& view, bool ofPlayer) {
    if (!object.activeInHierarchy()) return;
    ofPlayer = ofPlayer || &object == view.player;
    const Mat4 world = parentWorld * localMatrix(object.transform());
    addMesh(object, world, view, ofPlayer);
    addSprite(object, world, view);
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), world, view, ofPlayer);
}

void WorldRenderer::addMesh(const eng::Object& object, const Mat4& world, const View& view, bool ofPlayer) {
    const auto* renderer = object.getComponent<eng::MeshRenderer>();
    if (!isShown(renderer)) return;
    const auto* filter = object.getComponent<eng::MeshFilter>();
    const GpuMesh* mesh = filter ? meshes_.get(filter->mesh) : nullptr;
    if (!mesh) return;
    const eng::Vec3 centre = world.transformPoint(mesh->centre);
    // Scaled by the largest axis so that the sphere still encloses a mesh stretched one way; too
    // small a sphere would drop meshes that are partly in view.
    const float radius = mesh->radius * largestScale(world);
    if (!view.frustum.mayContain(centre, radius)) return;
    const float distance = eng::distance(centre, view.eye);
    const float pixels = radius * view.pixelsPerUnitAtUnitDistance;
    // Radius on screen is pixels / distance; multiplying the limits instead avoids a division by
    // zero at the eye. With 624 pixels per unit, radius 0.5 gives 312: at distance 30 the full
    // mesh (312 >= 240), at 50 the coarse cut (312 < 400), at 200 the far cut (312 < 400). Far is
    // tested first, since whatever is below its limit is below the coarse one too.
    if (pixels < kFarBelowPixels * distance)
        mesh = meshes_.get(filter->mesh, MeshDetail::Far);
    else if (pixels < kCoarseBelowPixels * distance)
        mesh = meshes_.get(filter->mesh, MeshDetail::Coarse);
    const eng::Material& material = renderer->material;
    // The mesh pointer is that of the chosen cut, so near and distant copies of one mesh can fall
    // into separate batches.
    const BatchKey key{mesh, textures_.get(material.mainTexture), styleOf(material.shader)};
    Instance instance{};
    std::copy(world.m.begin(), world.m.end(), instance.model);
    eng::Color c = material.color;
    // With no player in the scene there is no sight line and nothing fades. A fully opaque mesh in
    // the way ends up at alpha 0.25, which sends it to the blended draws below.
    if (!ofPlayer && view.sight && view.sight->isBlockedBy(worldBoxOf(world, mesh->boundsMin, mesh->boundsMax)))
        c.a *= kSeeThroughOpacity;
    instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b, instance.color[3] = c.a;
    if (c.a < 0.999f || key.style == SurfaceStyle::Sprite) {
        blendedDraws_.push_back({key, instance, {0, 0, 1, 1}, distance});
    } else {
        batches_[key].push_back({distance, &object, instance});
    }
}

void WorldRenderer::addSprite(const eng::Object& object, const Mat4& world, const View& view) {
    const auto* renderer = object.getComponent<eng::SpriteRenderer>();
    if (!isShown(renderer) || !renderer->sprite) return;
    const eng::Sprite& sprite = *renderer->sprite;
    const eng::Vec2 size = sprite.worldSize();
    // The pivot is a fraction of the size: for a 2 by 3 sprite with pivot (0.5, 0) the shift below
    // is (0, 1.5), so its bottom edge sits on the object.
    const eng::Vec2 pivot = sprite.pivot();
    // The unit quad, scaled to the sprite's size and shifted so that its pivot sits on the object.
    const Mat4 placed = world * Mat4::trs({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0},
                                          eng::Quat::identity(), {size.x, size.y, 1});
    Instance instance{};
    std::copy(placed.m.begin(), placed.m.end(), instance.model);
    const eng::Color c = tinted(renderer->color, renderer->material.color);
    instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b, instance.color[3] = c.a;
    const auto& texture = sprite.texture();
    const eng::Rect r = sprite.rect();
    // Turns the sprite's pixel rectangle into fractions of the texture: x 64 in a texture 256 wide
    // becomes 0.25.
    const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    blendedDraws_.push_back({{&meshes_.quad(), textures_.get(texture), SurfaceStyle::Sprite},
                             instance,
                             {r.x / w, r.y / h, r.width / w, r.height / h},
                             eng::distance(placed.transformPoint({}), view.eye)});
}

// The steps depend on one another: lists are cleared, filled and sorted before either buffer is
// built. The caller must have set the viewport, since the choice of mesh cut reads its height.
// Without a main camera this returns zero counts and issues no GL call.
WorldStats WorldRenderer::draw(const eng::Scene& scene, float aspect) {
    WorldStats stats;
    const eng::Camera* camera = eng::Camera::main(scene);
    if (!camera) return stats;

    const Mat4 cameraWorld = worldMatrix(camera->transform());
    const eng::Vec3 eye = cameraWorld.transformPoint({});
    const Mat4 viewProjection =
        Mat4::perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane) *
        Mat4::view(eye, camera->transform().rotation());

    for (auto& [key, placed] : batches_) placed.clear();
    blendedDraws_.clear();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Half the viewport height over the tangent of half the field of view: 720 pixels and 60
    // degrees give 360 / 0.577, about 624.
    const float pixelsPerUnit = static_cast<float>(viewport[3]) / 2 / std::tan(camera->fieldOfView * eng::kDeg2Rad / 2);
    View view{eye, Frustum(viewProjection), pixelsPerUnit, std::nullopt, scene.findWithTag("Player")};
    if (view.player) view.sight.emplace(eye, view.player->transform().position() + eng::Vec3{0, kSightAbovePlayer, 0});
    for (const auto& root : scene.roots())
        if (!root->getComponent<eng::Canvas>()) collect(*root, Mat4::identity(), view, false);

    // Opaque batches nearest first, each one's instances nearest first; blended draws farthest first.
    order_.clear();
    for (auto& [key, placed] : batches_) {
        if (placed.empty()) continue;
        std::sort(placed.begin(), placed.end(),
                  [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
        // Keeps a pointer to the key inside the map. Map nodes do not move, but batches_ must not
        // lose this entry until the opaque draws are done.
        order_.push_back({placed.front().distance, &key});
    }
    std::sort(order_.begin(), order_.end(),
              [](const OpaqueDraw& a, const OpaqueDraw& b) { return a.nearest < b.nearest; });
    std::sort(blendedDraws_.begin(), blendedDraws_.end(),
              [](const Blended& a, const Blended& b) { return a.distance > b.distance; });

    // The opaque triangles of the frame go up placed, in one buffer; each batch draws its range of it.
    merged_.clear();
    for (OpaqueDraw& draw : order_) {
        // Batches are merged in drawing order without gaps: of two with 108 and 36 indices, the
        // first starts at 0 and the second at 108.
        draw.firstIndex = merged_.indexCount();
        for (const Placed& p : batches_[*draw.key])
            merged_.add(p.object, *draw.key->mesh, p.instance.model, p.instance.color);
        draw.indexCount = merged_.indexCount() - draw.firstIndex;
    }
    // The blended draws' instances go up in one buffer; each draw points into its part of it.
    upload_.clear();
    // Same order as blendedDraws_: drawBlended finds its instance by position.
    for (const Blended& b : blendedDraws_) upload_.push_back(b.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
                 GL_STREAM_DRAW);

    // drawSky mixes its horizon the same way; the two must stay equal for distant meshes to fade
    // into the sky without an edge.
    const eng::Color horizon = mix(camera->backgroundColor, eng::Color::white(), 0.6f);
    // A far plane at 300 gives 0.007; the floor of 1 keeps a zero far plane from dividing by zero.
    const float fogDensity = kFogAtFarPlane / std::max(camera->farClipPlane, 1.0f);
    // Uniform values belong to a program, so all eight that the two passes may pick from need the
    // frame's values.
    for (const GlProgram* program :
         {&opaque_, &blended_, &opaqueVertexLit_.plain, &opaqueVertexLit_.textured, &opaqueVertexLit_.facade,
          &blendedVertexLit_.plain, &blendedVertexLit_.textured, &blendedVertexLit_.facade}) {
        program->use();
        setSurfaceUniforms(*program, viewProjection, eye, fogDensity, horizon);
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a sky at the far plane is not rejected by the depth 1 the buffer was
    // cleared to.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);
    drawOpaque(stats);
    // The sky after the opaque meshes: it only fills the pixels they left at the far plane.
    drawSky(*camera, cameraWorld, aspect);
    drawBlended(stats);
    glBindVertexArray(0);
    // Keys nothing used this frame go, so entries for meshes and textures no longer shown do not
    // pile up.
    std::erase_if(batches_, [](const auto& item) { return item.second.empty(); });
    return stats;
}

// glUniform acts on the program in use, so the caller must have called use() on this one. The
// white texture stands for none: it turns uTextured off.
void WorldRenderer::setMaterial(const GlProgram& program, const BatchKey& key) {
    glUniform1i(program.uniform("uStyle"), static_cast<int>(key.style));
    glUniform1i(program.uniform("uLit"), key.style != SurfaceStyle::Unlit);
    glUniform1i(program.uniform("uTextured"), key.texture != textures_.white());
    glBindTexture(GL_TEXTURE_2D, key.texture);
}

WorldRenderer::VertexLitPrograms::VertexLitPrograms(bool twoSided)
    : plain(vertexLitVertexShader(VertexLitKind::Plain, twoSided).c_str(),
            vertexLitFragmentShader(VertexLitKind::Plain, twoSided).c_str(), "vertex-lit surface"),
      textured(vertexLitVertexShader(VertexLitKind::Textured, twoSided).c_str(),
               vertexLitFragmentShader(VertexLitKind::Textured, twoSided).c_str(), "textured vertex-lit surface"),
      facade(vertexLitVertexShader(VertexLitKind::Facade, twoSided).c_str(),
             vertexLitFragmentShader(VertexLitKind::Facade, twoSided).c_str(), "vertex-lit facade") {}

// Null sends the draw to the per-pixel program. That happens for open meshes, sprites, and facades
// that are textured or not flat-faced. Lit and Unlit share programs, since setMaterial tells them
// apart through uLit.
const GlProgram* WorldRenderer::vertexLitProgramFor(const BatchKey& key, const VertexLitPrograms& programs) const {
    // Open meshes show their back faces unculled in the opaque pass too, where the per-pixel shader
    // turns their light round; a facade's windows need faces that are flat.
    const bool textured = key.texture != textures_.white();
    if (!key.mesh->closed) return nullptr;
    switch (key.style) {
        case SurfaceStyle::Lit:
        case SurfaceStyle::Unlit: return textured ? &programs.textured : &programs.plain;
        case SurfaceStyle::Facade: return key.mesh->flatFaces && !textured ? &programs.facade : nullptr;
        case SurfaceStyle::Sprite: break;
    }
    return nullptr;
}

void WorldRenderer::drawOpaque(WorldStats& stats) {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    merged_.uploadAndBind();
    for (const OpaqueDraw& draw : order_) {
        draw.key->mesh->closed ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        const GlProgram* vertexLit = vertexLitProgramFor(*draw.key, opaqueVertexLit_);
        const GlProgram& program = vertexLit ? *vertexLit : opaque_;
        program.use();
        setMaterial(program, *draw.key);
        merged_.drawRange(draw.firstIndex, draw.indexCount);
        ++stats.drawCalls;
        stats.instances += static_cast<int>(batches_[*draw.key].size());
        stats.triangles += static_cast<int>(draw.indexCount / 3);
    }
}

// Keeps the depth test but writes no depth: opaque meshes hide what is behind them, while blended
// ones do not cut holes in each other. Depth writes are turned on again at the end, since clearing
// the depth buffer obeys the same mask.
void WorldRenderer::drawBlended(WorldStats& stats) {
    std::size_t first = 0;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // alpha stays opaque
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const Blended& b : blendedDraws_) {
        // Meshes show their whole texture: only the per-pixel program (sprites) takes a rectangle of one.
        const GlProgram* vertexLit = vertexLitProgramFor(b.key, blendedVertexLit_);
        const GlProgram& program = vertexLit ? *vertexLit : blended_;
        program.use();
        setMaterial(program, b.key);
        glBindVertexArray(b.key.mesh->vao.id());
        if (!vertexLit) glUniform4f(blended_.uniform("uUvRect"), b.uv.x, b.uv.y, b.uv.width, b.uv.height);
        bindInstances(first++);
        glDrawElementsInstanced(GL_TRIANGLES, b.key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += b.key.mesh->indexCount / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Points the instance attributes of the bound vertex array at entry `first`, so the mesh's array
// must be bound before the call. An Instance is 20 floats, 80 bytes: for first = 2 the matrix
// columns start at bytes 160, 176, 192 and 208 and the colour at 224. A matrix attribute takes
// four locations, one per column; divisor 1 advances them per instance, not per vertex.
void WorldRenderer::bindInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kAttribModel + column);
        glVertexAttribPointer(kAttribModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribDivisor(kAttribModel + column, 1);
    }
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(kAttribColor, 1);
}

void WorldRenderer::setSurfaceUniforms(const GlProgram& program, const Mat4& viewProjection, eng::Vec3 eye,
                                       float fogDensity, eng::Color fogColor) {
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform4f(program.uniform("uUvRect"), 0, 0, 1, 1);
    glUniform1i(program.uniform("uTexture"), 0);
    setVec3(program.uniform("uEye"), eye);
    setVec3(program.uniform("uSunDirection"), kSunDirection);
    setColor(program.uniform("uSunColor"), kSunColor);
    setColor(program.uniform("uSkyAmbient"), kSkyAmbient);
    setColor(program.uniform("uGroundAmbient"), kGroundAmbient);
    setVec3(program.uniform("uFillDirection"), kFillDirection);
    setColor(program.uniform("uFillColor"), kFillColor);
    setColor(program.uniform("uFogColor"), fogColor);
    glUniform1f(program.uniform("uFogDensity"), fogDensity);
}

// Draws three vertices without setting up vertex attributes, so their positions come from the
// shader; a core profile still needs a vertex array bound to draw. The camera's axes are
// normalised to take out inherited scale. At 60 degrees and 16:9, uTanHalf is about (1.03, 0.58):
// how far right and up the view reaches at distance 1.
void WorldRenderer::drawSky(const eng::Camera& camera, const Mat4& cameraWorld, float aspect) {
    const eng::Color background = camera.backgroundColor;
    const eng::Color horizon = mix(background, eng::Color::white(), 0.6f);
    sky_.use();
    const float tanHalf = std::tan(camera.fieldOfView * eng::kDeg2Rad / 2);
    setVec3(sky_.uniform("uRight"), eng::normalized(cameraWorld.transformDirection(eng::Vec3::right())));
    setVec3(sky_.uniform("uUp"), eng::normalized(cameraWorld.transformDirection(eng::Vec3::up())));
    setVec3(sky_.uniform("uForward"), eng::normalized(cameraWorld.transformDirection(eng::Vec3::forward())));
    glUniform2f(sky_.uniform("uTanHalf"), tanHalf * aspect, tanHalf);
    setColor(sky_.uniform("uZenith"), mix(background, eng::Color::black(), 0.15f));
    setColor(sky_.uniform("uHorizon"), horizon);
    setColor(sky_.uniform("uGround"), mix(horizon, {0.35f, 0.35f, 0.36f, 1}, 0.5f));
    setVec3(sky_.uniform("uSunDirection"), kSunDirection);
    glDisable(GL_CULL_FACE);
    // The sky leaves the depth buffer as the opaque meshes left it, so blended draws are tested
    // against those alone.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace app
