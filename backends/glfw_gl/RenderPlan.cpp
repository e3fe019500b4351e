// RenderPlan: the draw lists read, the passes with their culling and sorting, the world
// quads and the 2D vertex data. No GL here.
#include "backends/glfw_gl/RenderPlan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine::glfw_gl {
namespace {

// The range test comes first because shifting by a negative count or by more than 31 is undefined.
// An object on a layer outside 0 to 31 is drawn by no camera.
bool InMask(const GameObject& object, const Camera& camera) {
    return object.layer >= 0 && object.layer <= 31 && (camera.cullingMask & (1 << object.layer));
}

// The third row of the view matrix applied to the point, without a divide. The sorting in
// BuildPass takes a larger value as farther from the camera.
float ViewDepth(const Matrix4x4& view, const Vector3& p) {
    return view(2, 0) * p.x + view(2, 1) * p.y + view(2, 2) * p.z + view(2, 3);
}

bool Shown(const Component& c) {
    const GameObject& o = *c.gameObject();
    return c.enabled && !o.destroyPending() && o.activeInHierarchy();
}

// The box's growth for culling: a share of its size and a little more, well above the
// rounding of the transforms, so a box on the edge of the view is always kept.
constexpr float kBoxGrowth = 0.01f;
constexpr float kBoxMargin = 0.01f;

// Matrix4x4::TRS(t, q, s) worked out directly: the same numbers without the two full matrix
// products (the products only ever multiply by 1 and add 0).
Matrix4x4 Placement(const Vector3& t, const Quaternion& q, const Vector3& s) {
    // The columns of the result are the turned unit axes, each stretched by its own scale, with
    // the translation as the fourth column. BuildPass uses it for the normal matrix too, with
    // inverse scales.
    const Vector3 cx = q * Vector3{1, 0, 0}, cy = q * Vector3{0, 1, 0}, cz = q * Vector3{0, 0, 1};
    Matrix4x4 m;
    m(0, 0) = cx.x * s.x, m(1, 0) = cx.y * s.x, m(2, 0) = cx.z * s.x;
    m(0, 1) = cy.x * s.y, m(1, 1) = cy.y * s.y, m(2, 1) = cy.z * s.y;
    m(0, 2) = cz.x * s.z, m(1, 2) = cz.y * s.z, m(2, 2) = cz.z * s.z;
    m(0, 3) = t.x, m(1, 3) = t.y, m(2, 3) = t.z;
    return m;
}

// Two separate materials with equal colour and texture still share a run, so the comparison goes
// by value once the pointers differ. A run is drawn with one material: a further property that
// changes the picture has to be compared here, or members would take on the look of another. A
// missing material matches only a missing one.
bool SameLook(const RenderPlan::Item& a, const RenderPlan::Item& b) {
    if (a.mesh != b.mesh) return false;
    if (a.material == b.material) return true;
    if (!a.material || !b.material) return false;
    const Color& x = a.material->color;
    const Color& y = b.material->color;
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a &&
           a.material->mainTexture == b.material->mainTexture;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Where the fan's edge meets the unit box, for an angle in degrees around its centre.
Vector2 BoxPoint(float degrees) {
    // The direction is stretched until its longer component is 0.5, which lands on the box's edge:
    // 90 degrees gives (0.5, 1) and 45 degrees gives (1, 1). The longer component of a unit
    // direction is at least about 0.7, so the division is sound.
    const float a = degrees * Mathf::Deg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

// The ascent of the face's letters below the top of their line, in em.
constexpr float kBaselineDrop = 0.946f;

}  // namespace

// Two forms of each plane are kept. Meets compares signs, for which the raw plane will do;
// MeetsSphere adds a radius in world units and needs planes of unit length.
RenderPlan::Frustum::Frustum(const Matrix4x4& m) {
    // A point is in view when -w <= x, y, z <= w in clip space: six half-spaces.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            float* p = planes[axis * 2 + side];
            const float sign = side == 0 ? 1.0f : -1.0f;
            // Side 0 gives w + x >= 0 and side 1 gives w - x >= 0, likewise for y and z, each
            // written as a plane over world coordinates.
            for (int k = 0; k < 4; ++k) p[k] = m(3, k) + sign * m(axis, k);
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            // A plane without a direction becomes all zeros, which rejects nothing in MeetsSphere
            // as long as the radius is not negative.
            for (int k = 0; k < 4; ++k) unit[axis * 2 + side][k] = length > 0 ? p[k] / length : 0;
        }
    }
}

// Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view may
// pass although it is outside; that costs some work but loses no picture.
bool RenderPlan::Frustum::MeetsSphere(const Vector3& c, float radius) const {
    for (const auto& p : unit) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] + radius < 0) return false;
    }
    return true;
}

// Takes a centre and half sizes. The reach is how far the box extends towards the plane: for the
// plane x + 1 >= 0, a box centred at x = -1.5 is rejected with half size 0.4 (-0.5 + 0.4 < 0) and
// kept with 0.6.
bool RenderPlan::Frustum::Meets(const Vector3& c, const Vector3& e) const {
    for (const auto& p : planes) {
        const float distance = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
        const float reach = std::fabs(p[0]) * e.x + std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
        if (distance + reach < 0) return false;
    }
    return true;
}

// The fixed margin gives thickness to a flat box, such as a sprite facing along an axis. A side of
// 2 gets the half size 1 + 0.02 + 0.01 = 1.03.
bool RenderPlan::Frustum::MeetsPoints(const Vector3& lo, const Vector3& hi) const {
    const Vector3 size = hi - lo;
    const Vector3 grow = size * kBoxGrowth + Vector3{kBoxMargin, kBoxMargin, kBoxMargin};
    return Meets((lo + hi) * 0.5f, size * 0.5f + grow);
}

// Works out once per frame what is the same for all cameras, so BuildPass can test and copy it per
// camera. It reads views_, which Collect must have filled before the first call.
void RenderPlan::Place(const Renderer& r, const Mesh& mesh) {
    const Transform* t = r.transform();
    Placed placed;
    placed.renderer = &r;
    placed.mesh = &mesh;
    placed.position = t->position();
    placed.scale = t->lossyScale();
    if (options.cull && mesh.data && !mesh.data->positions.empty()) {
        // A first look with the sphere round the object's origin that holds every vertex
        // whatever the turn (its blend shapes at full reach either way): what no camera can
        // see (parked far away, behind, beside) is passed over without more work.
        const Mesh::Bounds& b = mesh.bounds();
        const auto farthest = [](const Vector3& lo, const Vector3& hi) {
            return Vector3::Max(Vector3{std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z)},
                                Vector3{std::fabs(hi.x), std::fabs(hi.y), std::fabs(hi.z)})
                .Magnitude();
        };
        // Taking the larger absolute value on each axis bounds the distance of all vertices from
        // the origin: a box from (-3, 0, 0) to (1, 2, 0) gives (3, 2, 0), a reach of about 3.6.
        float reach = farthest(b.min, b.max);
        if (r.kind() == Renderer::Kind::SkinnedMesh) {
            const auto& skinned = static_cast<const SkinnedMeshRenderer&>(r);
            const int shapes =
                std::min(skinned.blendShapeCount(), static_cast<int>(b.shapes.size()));
            // The reaches of the shapes are simply added, as several may push the same vertex the
            // same way. The absolute weight covers negative weights, which push it the opposite
            // way.
            for (int i = 0; i < shapes; ++i) {
                const Mesh::Bounds::Reach& shape = b.shapes[static_cast<std::size_t>(i)];
                reach += farthest(shape.low, shape.high) *
                         std::fabs(skinned.GetBlendShapeWeight(i) / 100.0f);
            }
        }
        const Vector3& s = placed.scale;
        // The largest scale bounds the stretch in any direction, so the sphere holds under uneven
        // scaling and needs no rotation. A reach of 2 with scale (1, 3, 1) gives a radius of 2 * 3
        // * 1.01 + 0.01 = 6.07.
        const float stretch = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const float radius = reach * stretch * (1 + kBoxGrowth) + kBoxMargin;
        const bool seen = std::any_of(views_.begin(), views_.end(), [&](const Frustum& view) {
            return view.MeetsSphere(placed.position, radius);
        });
        if (!seen) {
            // Counted once for the whole frame here, whereas BuildPass counts a rejected mesh once
            // for each camera that rejects it.
            ++stats_.culled;
            return;
        }
    }
    placed.rotation = t->rotation();
    placed.model = Placement(placed.position, placed.rotation, placed.scale);
    // Only the material's alpha decides; a mesh without a material counts as opaque, and alpha in
    // the texture does not make it see-through.
    placed.transparent = r.sharedMaterial && r.sharedMaterial->color.a < 0.999f;
    // Negative extents mark a mesh without known bounds. BuildPass tests for that and does not
    // cull such a mesh.
    placed.extents = {-1, -1, -1};
    if (mesh.data && !mesh.data->positions.empty()) {
        const Mesh::Bounds& b = mesh.bounds();
        Vector3 lo = b.min, hi = b.max;
        if (r.kind() == Renderer::Kind::SkinnedMesh) {
            // A shape at weight w moves each vertex by w / 100 times its delta, which lies
            // between the shape's least and most.
            const auto& skinned = static_cast<const SkinnedMeshRenderer&>(r);
            const int shapes =
                std::min(skinned.blendShapeCount(), static_cast<int>(b.shapes.size()));
            for (int i = 0; i < shapes; ++i) {
                const float w = skinned.GetBlendShapeWeight(i) / 100.0f;
                const Mesh::Bounds::Reach& reach = b.shapes[static_cast<std::size_t>(i)];
                // A negative weight swaps the two ends, hence the Min and Max: low -2 and high 4
                // at weight -0.5 give 1 and -2, so lo moves by -2 and hi by 1. Summing over the
                // shapes keeps the box large enough for any mixture.
                const Vector3 a = reach.low * w, c = reach.high * w;
                lo += Vector3::Min(a, c);
                hi += Vector3::Max(a, c);
            }
        }
        const Vector3 e = (hi - lo) * 0.5f;
        const Matrix4x4& m = placed.model;
        placed.center = m.MultiplyPoint3x4((lo + hi) * 0.5f);
        // The placed box's half size along each world axis.
        const auto reach = [&m, &e](int row) {
            // The absolute values let every local axis add its full reach whatever its sign. At
            // scale 1 and turned a quarter round z, half sizes (2, 1, 0) become (1, 2, 0).
            return std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y +
                   std::fabs(m(row, 2)) * e.z;
        };
        const Vector3 world{reach(0), reach(1), reach(2)};
        placed.extents = world * (1 + kBoxGrowth) + Vector3{kBoxMargin, kBoxMargin, kBoxMargin};
    }
    meshes_.push_back(placed);
}

// The order matters: cameras are gathered first, as their views are needed by Place, and particle
// systems come before the early return, so they go on being simulated in a scene without a camera.
// The lists hold plain pointers into the scene and are rebuilt on each call.
void RenderPlan::Collect(const Scene& scene) {
    targetCameras_.clear();
    screenCameras_.clear();
    meshes_.clear();
    sprites_.clear();
    particleSystems_.clear();
    simulate_.clear();
    const SceneDrawables* d = RenderRegistry::Of(&scene);
    if (!d) return;
    for (const Camera* camera : d->cameras) {
        if (!Shown(*camera)) continue;
        if (camera->targetTexture) {
            // A camera with a target texture but no usable size is left out altogether; it does
            // not fall back to drawing on the screen.
            if (camera->targetWidth > 0 && camera->targetHeight > 0)
                targetCameras_.push_back(camera);
        } else {
            screenCameras_.push_back(camera);
        }
    }
    for (ParticleSystem* particles : d->particles) {
        if (!Shown(*particles)) continue;
        simulate_.push_back(particles);
        particleSystems_.push_back(particles);
    }
    // Without a camera nothing is drawn: meshes and sprites are not even looked at.
    if (targetCameras_.empty() && screenCameras_.empty()) return;
    // The views serve only the question whether some camera sees a mesh, so they may be gathered
    // before the cameras are sorted.
    views_.clear();
    for (const std::vector<const Camera*>* list : {&targetCameras_, &screenCameras_})
        for (const Camera* c : *list)
            views_.emplace_back(c->projectionMatrix() * c->worldToCameraMatrix());
    for (const Renderer* r : d->meshes) {
        if (!Shown(*r)) continue;
        if (const Mesh* mesh = r->drawnMesh()) Place(*r, *mesh);
    }
    for (const SpriteRenderer* sprite : d->sprites) {
        // A sprite without a texture is dropped here, which is why AddSprite may dereference both
        // pointers unchecked.
        if (Shown(*sprite) && sprite->sprite && sprite->sprite->texture) sprites_.push_back(sprite);
    }
    // By depth, ties in the order they joined; insertion sort, as std::stable_sort would
    // allocate.
    for (std::vector<const Camera*>* list : {&targetCameras_, &screenCameras_}) {
        std::vector<const Camera*>& v = *list;
        // The strict comparison stops at an equal depth, so ties are not swapped: depths 2, 0, 2
        // become 0, 2, 2 with the two 2s in their first order.
        for (std::size_t i = 1; i < v.size(); ++i)
            for (std::size_t j = i; j > 0 && v[j]->depth < v[j - 1]->depth; --j)
                std::swap(v[j], v[j - 1]);
    }
}

// Builds the whole frame's plan from nothing: particles are stepped before the passes read them,
// target passes come before screen passes, and the 2D items keep the order of their list.
void RenderPlan::Build(const Scene& scene, const DrawList2D& list, int fbWidth, int fbHeight) {
    stats_ = {};
    passes_.clear();
    items_.clear();
    worldVertices_.clear();
    worldIndices_.clear();
    vertices2D_.clear();
    indices2D_.clear();
    batches2D_.clear();
    fbW_ = fbWidth;
    fbH_ = fbHeight;
    // 2D coordinates are in Screen units. Before a size is known the framebuffer's own is used, at
    // least 1, so the divisions below cannot be by zero. With a Screen of 450 and a framebuffer of
    // 900 the scale is 2.
    screenW_ = static_cast<float>(Screen::width > 0 ? Screen::width : std::max(1, fbWidth));
    screenH_ = static_cast<float>(Screen::height > 0 ? Screen::height : std::max(1, fbHeight));
    toFbX_ = static_cast<float>(fbWidth) / screenW_;
    toFbY_ = static_cast<float>(fbHeight) / screenH_;

    Collect(scene);
    const double now = Time::time();
    // Stepped once per frame and not once per pass, so all cameras show the particles at the same
    // moment.
    for (ParticleSystem* p : simulate_) {
        p->Simulate(now);
        stats_.particles += p->AliveCount();
    }

    for (const Camera* camera : targetCameras_)
        BuildPass(*camera, camera->targetWidth, camera->targetHeight, camera->targetTexture.get());
    for (const Camera* camera : screenCameras_) BuildPass(*camera, fbWidth, fbHeight, nullptr);
    stats_.cameras = static_cast<int>(passes_.size());

    for (const DrawItem2D& item : list.Items()) {
        if (item.kind == DrawItem2D::Kind::Text)
            AddText2D(item, Font::Default());
        else
            AddQuad2D(item);
    }
    stats_.drawCalls += static_cast<int>(batches2D_.size());
    stats_.vertices += static_cast<long long>(vertices2D_.size());
}

// Appends one camera's items to the shared items_ list in three steps: gather what is visible,
// group equal opaque meshes into runs, then sort. A pass refers to its items by index and count,
// as pointers would break when a later pass makes the vector grow.
void RenderPlan::BuildPass(const Camera& camera, int width, int height, const Texture* target) {
    Pass pass;
    pass.camera = &camera;
    pass.target = target;
    pass.width = width;
    pass.height = height;
    const Matrix4x4 view = camera.worldToCameraMatrix();
    pass.viewProj = camera.projectionMatrix() * view;
    pass.eye = camera.transform()->position();
    pass.firstItem = static_cast<std::uint32_t>(items_.size());
    if (camera.clearFlags == CameraClearFlags::Skybox) ++stats_.drawCalls;

    const Frustum frustum(pass.viewProj);
    for (const Placed& m : meshes_) {
        // The layer is tested before the view, so an object this camera does not look at is not
        // counted as culled.
        if (!InMask(*m.renderer->gameObject(), camera)) continue;
        if (options.cull && m.extents.x >= 0 && !frustum.Meets(m.center, m.extents)) {
            ++stats_.culled;
            continue;
        }
        Item item;
        item.kind = Item::Kind::Mesh;
        item.renderer = m.renderer;
        item.mesh = m.mesh;
        item.material = m.renderer->sharedMaterial.get();
        item.model = m.model;
        // Normals turn with the object and scale inversely (made only for what is drawn).
        auto inv = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
        // An axis scaled by 2 gets 0.5 in the normal matrix. A scale of zero gives 0 here, which
        // keeps infinities out of the matrix.
        item.normal = Placement({}, m.rotation, {inv(m.scale.x), inv(m.scale.y), inv(m.scale.z)});
        item.transparent = m.transparent;
        item.viewDepth = ViewDepth(view, m.position);
        items_.push_back(item);
        // Counted as a draw of its own for now; the pass over the finished runs takes off what
        // instancing saves.
        ++stats_.drawCalls;
        if (m.mesh->data) stats_.vertices += static_cast<long long>(m.mesh->data->positions.size());
    }
    for (const SpriteRenderer* s : sprites_) {
        if (!InMask(*s->gameObject(), camera)) continue;
        Item item;
        // False means out of view. True with no indices means the sprite has no area, and the next
        // test drops it without counting it as culled.
        if (!AddSprite(*s, view, frustum, item)) {
            ++stats_.culled;
            continue;
        }
        if (item.indexCount == 0) continue;
        items_.push_back(item);
        ++stats_.drawCalls;
        stats_.vertices += 4;
    }
    // Particle quads are spanned by the camera's own axes so that they face it, which is why their
    // vertices are made anew for each pass.
    const Quaternion q = camera.transform()->rotation();
    const Vector3 right = q * Vector3::right(), up = q * Vector3::up();
    for (const ParticleSystem* p : particleSystems_) {
        if (p->AliveCount() == 0 || !InMask(*p->gameObject(), camera)) continue;
        Item item;
        if (!AddParticles(*p, view, right, up, frustum, item)) {
            ++stats_.culled;
            continue;
        }
        items_.push_back(item);
        ++stats_.drawCalls;
        // Each quad has six indices and four vertices, so 60 indices stand for 40 vertices.
        stats_.vertices += item.indexCount / 6 * 4;
    }

    // Opaque first, then see-through ones far to near; ties keep the order they were
    // gathered in (std::sort with the index: no allocation). The depth test sorts the opaque
    // ones, so they go in runs of the same mesh and material, which the GL half draws as
    // one, the run with the nearest member first: what is drawn behind them afterwards
    // fails the depth test before it is shaded (a software rasteriser's frame is mostly
    // shading). Runs as near as each other keep the order their first members were gathered
    // in.
    const std::size_t first = pass.firstItem;
    for (std::size_t i = first; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.order = static_cast<std::uint32_t>(i);
        item.runLength = static_cast<std::uint32_t>(i);  // the run's first member, for now
        // What is skipped here stays a run of one. Skinned meshes may differ in their blend
        // weights although they share a mesh, so they cannot be instanced together.
        if (!options.batch || item.transparent || item.kind != Item::Kind::Mesh ||
            item.renderer->kind() == Renderer::Kind::SkinnedMesh)
            continue;
        // Only first members of runs are compared, recognised by pointing at themselves. The
        // search is quadratic in the pass's items at worst.
        for (std::size_t j = first; j < i; ++j) {
            const Item& other = items_[j];
            if (!other.transparent && other.kind == Item::Kind::Mesh && other.runLength == j &&
                other.renderer->kind() != Renderer::Kind::SkinnedMesh && SameLook(item, other)) {
                item.runLength = static_cast<std::uint32_t>(j);
                break;
            }
        }
    }
    // Three loops, because a run's depth is known only after all its members were seen: each
    // starts with its own depth, the first member collects the least, and all then copy it. This
    // must be finished before the sort, which moves the first members away from the indices held
    // in runLength. Meshes A at 5, B at 3 and A at 1 give both A the depth 1, so they go before B.
    for (std::size_t i = first; i < items_.size(); ++i) items_[i].runDepth = items_[i].viewDepth;
    for (std::size_t i = first; i < items_.size(); ++i) {  // runLength: the run's first member
        Item& head = items_[items_[i].runLength];
        head.runDepth = std::min(head.runDepth, items_[i].viewDepth);
    }
    for (std::size_t i = first; i < items_.size(); ++i)
        items_[i].runDepth = items_[items_[i].runLength].runDepth;
    // The order field is unique within the pass, so no two items compare equal and the result does
    // not depend on std::sort being unstable. Comparing runLength after runDepth keeps two runs of
    // equal depth from mixing, which would split them into shorter draws.
    std::sort(items_.begin() + first, items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent && a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        if (!a.transparent && a.runDepth != b.runDepth) return a.runDepth < b.runDepth;
        if (!a.transparent && a.runLength != b.runLength) return a.runLength < b.runLength;
        return a.order < b.order;
    });
    // The run lengths: the first member of each run holds it, the rest 0.
    for (std::size_t i = first; i < items_.size();) {
        std::size_t end = i + 1;
        if (!items_[i].transparent) {
            // Until here runLength still names the first member, so equal values mean the same
            // run, and the sort has put its members side by side.
            while (end < items_.size() && !items_[end].transparent &&
                   items_[end].runLength == items_[i].runLength)
                ++end;
        }
        const bool opaque = !items_[i].transparent;
        // Cleared only after the end was found, as the search reads these values. A run of three
        // ends up as 3, 0, 0 and takes two draws off the count.
        for (std::size_t k = i; k < end; ++k) items_[k].runLength = 0;
        items_[i].runLength = static_cast<std::uint32_t>(end - i);
        if (opaque) stats_.drawCalls -= static_cast<int>(end - i - 1);
        i = end;
    }
    pass.itemCount = static_cast<std::uint32_t>(items_.size()) - pass.firstItem;
    passes_.push_back(pass);
}

// Takes back the quads appended since the given sizes, so a culled system leaves no gap in the
// shared buffers.
void RenderPlan::Rewind(std::size_t vertices, std::size_t indices) {
    worldVertices_.resize(vertices);
    worldIndices_.resize(indices);
}

// Returns false only when the sprite is out of view, and nothing has been appended by then. The
// quad is worked out in world space on the CPU.
bool RenderPlan::AddSprite(const SpriteRenderer& s, const Matrix4x4& view, const Frustum& frustum,
                           Item& item) {
    const Sprite& sprite = *s.sprite;
    const Texture* texture = sprite.texture.get();
    // A missing or negative value falls back to 100 pixels per unit, so a picture 200 pixels wide
    // is 2 units wide.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const float w = sprite.rect.width / ppu, h = sprite.rect.height / ppu;
    if (w <= 0 || h <= 0) return true;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The size is still used after the pixels were released to the GPU, so sprites keep their part
    // of a sheet. Without usable data the whole texture is shown.
    if (texture->data && (texture->data->IsValid() || texture->data->IsReleased())) {
        const float tw = static_cast<float>(texture->data->width);
        const float th = static_cast<float>(texture->data->height);
        u0 = sprite.rect.x / tw;
        u1 = (sprite.rect.x + sprite.rect.width) / tw;
        v0 = sprite.rect.y / th;
        v1 = (sprite.rect.y + sprite.rect.height) / th;
    }
    // Flipping exchanges texture coordinates and leaves the corners alone, so the sprite keeps its
    // place and bounds.
    if (s.flipX) std::swap(u0, u1);
    if (s.flipY) std::swap(v0, v1);
    const Transform* t = s.transform();
    const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    // The pivot is a fraction of the size: 0.5 with a width of 2 puts the left edge at -1,
    // centring the sprite on its object.
    const float x0 = -sprite.pivot.x * w, y0 = -sprite.pivot.y * h;
    const auto base = static_cast<std::uint32_t>(worldVertices_.size());
    const Color c = s.sharedMaterial ? Multiply(s.color, s.sharedMaterial->color) : s.color;
    const Vector3 corners[4] = {
        model.MultiplyPoint3x4({x0, y0, 0}), model.MultiplyPoint3x4({x0 + w, y0, 0}),
        model.MultiplyPoint3x4({x0 + w, y0 + h, 0}), model.MultiplyPoint3x4({x0, y0 + h, 0})};
    Vector3 lo = corners[0], hi = corners[0];
    for (const Vector3& corner : corners) {
        lo = Vector3::Min(lo, corner);
        hi = Vector3::Max(hi, corner);
    }
    if (options.cull && !frustum.MeetsPoints(lo, hi)) return false;
    worldVertices_.push_back({corners[0], {u0, v0}, c});
    worldVertices_.push_back({corners[1], {u1, v0}, c});
    worldVertices_.push_back({corners[2], {u1, v1}, c});
    worldVertices_.push_back({corners[3], {u0, v1}, c});
    item.kind = Item::Kind::Quads;
    item.transparent = true;
    item.texture = texture;
    // The indices point into the shared vertex buffer, so they are offset by base, which was read
    // before the four corners were appended.
    item.firstIndex = static_cast<std::uint32_t>(worldIndices_.size());
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) worldIndices_.push_back(base + i);
    item.indexCount = 6;
    item.viewDepth = ViewDepth(view, t->position());
    return true;
}

// Makes one item for the whole system, so its particles are not sorted among each other and the
// system takes one place among the see-through items, by the depth of its own position. On false
// the buffers are as they were before the call.
bool RenderPlan::AddParticles(const ParticleSystem& system, const Matrix4x4& view,
                              const Vector3& right, const Vector3& up, const Frustum& frustum,
                              Item& item) {
    const Transform* t = system.transform();
    const std::size_t firstVertex = worldVertices_.size();
    item.kind = Item::Kind::Quads;
    item.transparent = true;
    item.additive = system.additive;
    item.texture = system.texture.get();
    item.firstIndex = static_cast<std::uint32_t>(worldIndices_.size());
    item.viewDepth = ViewDepth(view, t->position());
    static constexpr float kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem::Particle& p : system.Particles()) {
        // Particles in world space stay where they were when the object moves; the others follow
        // its transform.
        const Vector3 centre = system.main.worldSpace ? p.position : t->TransformPoint(p.position);
        const float half = system.SizeOf(p) * 0.5f;
        if (half <= 0) continue;
        const Color c = system.ColorOf(p);
        const float a = p.rotation * Mathf::Deg2Rad;
        // With the half size folded into sine and cosine, the corners at -1 and 1 are turned and
        // scaled in one step. Unrotated at half size 0.5, corner (1, 1) lies half a unit right and
        // half a unit up.
        const float cs = std::cos(a) * half, sn = std::sin(a) * half;
        const auto base = static_cast<std::uint32_t>(worldVertices_.size());
        for (int k = 0; k < 4; ++k) {
            const float x = kCorner[k][0], y = kCorner[k][1];
            worldVertices_.push_back({centre + right * (x * cs - y * sn) + up * (x * sn + y * cs),
                                      {kUv[k][0], kUv[k][1]},
                                      c});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) worldIndices_.push_back(base + i);
    }
    item.indexCount = static_cast<std::uint32_t>(worldIndices_.size()) - item.firstIndex;
    if (item.indexCount == 0) return true;
    // At least one quad exists here, so the first vertex can be read. The bounds come from the
    // finished corners and thus include size and rotation.
    Vector3 lo = worldVertices_[firstVertex].position, hi = lo;
    for (std::size_t i = firstVertex; i < worldVertices_.size(); ++i) {
        lo = Vector3::Min(lo, worldVertices_[i].position);
        hi = Vector3::Max(hi, worldVertices_[i].position);
    }
    if (!options.cull || frustum.MeetsPoints(lo, hi)) return true;
    Rewind(firstVertex, item.firstIndex);
    return false;
}

// Expects the item's indices to be at the end of indices2D_ already, and works out their start by
// counting back from there.
void RenderPlan::Batch(const Texture* texture, const DrawItem2D& item, std::uint32_t indices) {
    Batch2D b;
    b.texture = texture;
    // A clip of no width stands for an item that is not clipped.
    b.clipped = item.clip.width > 0;
    if (b.clipped) {
        b.scissor[0] = static_cast<int>(std::floor(item.clip.x * toFbX_));
        b.scissor[1] = static_cast<int>(std::floor(item.clip.y * toFbY_));
        // Held at zero or above because GL refuses a scissor of negative size.
        b.scissor[2] = std::max(0, static_cast<int>(std::ceil(item.clip.width * toFbX_)));
        b.scissor[3] = std::max(0, static_cast<int>(std::ceil(item.clip.height * toFbY_)));
    }
    if (!batches2D_.empty()) {
        Batch2D& last = batches2D_.back();
        // Only the last batch may grow, since items have to be drawn in list order: textures A, B,
        // A give three batches, as joining the two A would move one across B. Equal scissors are
        // compared in whole pixels.
        if (last.texture == b.texture && last.clipped == b.clipped &&
            (!b.clipped || std::equal(b.scissor, b.scissor + 4, last.scissor))) {
            last.indexCount += indices;
            return;
        }
    }
    b.firstIndex = static_cast<std::uint32_t>(indices2D_.size()) - indices;
    b.indexCount = indices;
    batches2D_.push_back(b);
}

// Blends the item's four corners, which run from bottom left counter-clockwise, so turned or
// slanted items work as well. The position within the item is stored beside the texture
// coordinates.
void RenderPlan::Push2D(const DrawItem2D& item, float s, float t, const Vector2& uv,
                        const Color& color, float p0, float p1, float kind) {
    const Vector2* c = item.corners;
    const Vector2 bottom = Vector2::Lerp(c[0], c[1], s), top = Vector2::Lerp(c[3], c[2], s);
    const Vector2 p = Vector2::Lerp(bottom, top, t);
    vertices2D_.push_back({p.x, p.y, uv.x, uv.y, color, s, t, p0, p1, kind});
}

void RenderPlan::AddQuad2D(const DrawItem2D& item) {
    // A fully clear item is still drawn when it has a shine. The fill amount counts only when a
    // fill method is set.
    if (item.color.a <= 0 && item.shinePower <= 0) return;
    const float fill = Mathf::Clamp01(item.fillAmount);
    if (item.fillMethod != FillMethod::None && fill <= 0) return;
    // The quad's edges sample the picture's outermost texel centres: linear filtering at the
    // very edge would reach across the texture's wrap (or into a neighbour on a sheet) and
    // draw a thin line of the far side's colour along the edge, as a gradient's clear end did.
    Rect r = item.uv;
    if (const TextureData* data = item.texture ? item.texture->data.get() : nullptr) {
        // Half a texel on each side: a full picture 64 texels wide runs from 1/128 to 127/128. The
        // tests leave parts of two texels or fewer alone, as a part one texel wide would shrink to
        // nothing.
        const float du = 0.5f / static_cast<float>(std::max(1, data->width));
        const float dv = 0.5f / static_cast<float>(std::max(1, data->height));
        if (r.width > 4 * du) {
            r.x += du;
            r.width -= 2 * du;
        }
        if (r.height > 4 * dv) {
            r.y += dv;
            r.height -= 2 * dv;
        }
    }
    const auto uvAt = [&](float s, float t) {
        return Vector2{r.x + s * r.width, r.y + t * r.height};
    };
    const float phase = item.shineTime * item.shineSpeedX;
    const float shine = item.shinePower;
    // The fraction of the phase runs from 0 up to 1 and starts again. Subtracting the floor does
    // so for negative speeds as well: -0.25 gives 0.75.
    const float band = phase - std::floor(phase);
    const auto base = static_cast<std::uint32_t>(vertices2D_.size());
    const auto push = [&](float s, float t) {
        Push2D(item, s, t, uvAt(s, t), item.color, shine, band, 0);
    };

    // A complete circle needs no fan and falls through to the plain quad below.
    if (item.fillMethod == FillMethod::Radial360 && fill < 1) {
        // Angles run counter-clockwise from the right, so the fill starts at the bottom for origin
        // 0, the right for 1, the left for 3 and the top for the rest.
        float start = 90;
        switch (item.fillOrigin) {
            case 0:
                start = 270;
                break;
            case 1:
                start = 0;
                break;
            case 3:
                start = 180;
                break;
            default:
                start = 90;
                break;
        }
        const float sweep = fill * 360;
        const float dir = item.fillClockwise ? -1.0f : 1.0f;
        // The fan's rim: the start edge, the box's corners passed on the way, the end edge.
        float corners[4] = {};
        int n = 0;
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            // How far along the sweep a corner lies. Adding 720 keeps the value positive, as fmod
            // keeps the sign of its input: clockwise from 90, the corner at 135 gives -45 + 720 =
            // 675, which is 315.
            const float delta = std::fmod((corner - start) * dir + 720.0f, 360.0f);
            // Corners exactly on the start or end edge are left out, as the rim adds those points
            // itself and a doubled one would make an empty triangle.
            if (!(delta > 0 && delta < sweep)) continue;
            int k = n++;  // kept in order of the sweep
            for (; k > 0 && corners[k - 1] > delta; --k) corners[k] = corners[k - 1];
            corners[k] = delta;
        }
        // The fan's centre is its first vertex and is shared by all triangles. Half a clockwise
        // turn from the top passes the corners at 45 and 135, so the fan has the centre and four
        // rim points: five vertices, three triangles, nine indices.
        push(0.5f, 0.5f);
        const auto rim = [&](float delta) {
            const Vector2 q = BoxPoint(start + dir * delta);
            push(q.x, q.y);
        };
        rim(0);
        for (int i = 0; i < n; ++i) rim(corners[i]);
        rim(sweep);
        const auto count = static_cast<std::uint32_t>(vertices2D_.size()) - base;
        for (std::uint32_t i = 1; i + 1 < count; ++i) {
            indices2D_.push_back(base);
            indices2D_.push_back(base + i);
            indices2D_.push_back(base + i + 1);
        }
        Batch(item.texture, item, (count - 2) * 3);
        return;
    }

    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (item.fillMethod == FillMethod::Horizontal) {
        if (item.fillOrigin == 1)
            s0 = 1 - fill;
        else
            s1 = fill;
    } else if (item.fillMethod == FillMethod::Vertical) {
        if (item.fillOrigin == 1)
            t0 = 1 - fill;
        else
            t1 = fill;
    }
    // Cutting s and t crops place and texture together, so the picture is uncovered and not
    // squeezed. A horizontal fill of 0.25 from origin 1 draws s from 0.75 to 1.
    push(s0, t0);
    push(s1, t0);
    push(s1, t1);
    push(s0, t1);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices2D_.push_back(base + i);
    Batch(item.texture, item, 6);
}

// Lays the text out in lines, then appends one quad per visible glyph. All of it shares the atlas,
// so outline and letters end up in a single batch.
void RenderPlan::AddText2D(const DrawItem2D& item, const Font& font) {
    if (item.text.empty() || item.color.a <= 0 || item.fontSize <= 0 || !font.Available()) return;
    const Rect box = item.Bounds();
    const float size = item.fontSize;
    const bool bold = item.bold;
    const float lineHeight = Font::LineHeight(size);
    font.Layout(item.text, size, bold, item.wrap ? box.width : 0, lines_);
    const float total = lineHeight * static_cast<float>(lines_.size());
    const int anchor = static_cast<int>(item.alignment);
    // The alignment counts through three rows of three: 5 is row 1, column 2, the middle row at
    // the right.
    const int row = anchor / 3, column = anchor % 3;
    // Here y grows upwards and top is the upper edge of the first line. In a box of height 100 at
    // y = 0, a text 40 high centred in the middle row starts at 70.
    const float top = row == 0   ? box.y + box.height
                      : row == 1 ? box.y + box.height * 0.5f + total * 0.5f
                                 : box.y + total;

    // The field falls from the edge value to 0 over FieldReach() em outside the letters.
    const float perPixel = Font::kEdgeValue / (font.FieldReach() * size);
    // The soft edge is about 0.7 pixels, expressed in field values. The cap stops small text,
    // where one pixel spans much of the field, from blurring away.
    const float smoothing = std::min(0.25f, 0.7f * perPixel);
    const bool outline = item.outlineColor.a > 0;
    // About 8 percent of the font size, at least 1.5 pixels, and within 80 percent of the field's
    // reach, beyond which the atlas holds no distance to draw from. Size 40 gives 3.2 and size 10
    // gives 1.5, if the reach allows.
    const float outlineWidth =
        std::min(font.FieldReach() * size * 0.8f, std::max(1.5f, size * 0.08f));
    // A lower edge value lies farther outside the letter. Keeping it above 0 prevents the empty
    // parts of a glyph's quad from counting as outline.
    const float outlineEdge = std::max(0.05f, Font::kEdgeValue - outlineWidth * perPixel);
    const Texture* atlas = &font.Atlas();
    // The outline's alpha is multiplied by the text's, so both fade together.
    const Color outlineColor{item.outlineColor.r, item.outlineColor.g, item.outlineColor.b,
                             item.outlineColor.a * item.color.a};

    std::uint32_t indices = 0;
    // The outline goes under the letters: all of it first, then the fill.
    for (int layer = outline ? 0 : 1; layer < 2; ++layer) {
        const Color& color = layer == 0 ? outlineColor : item.color;
        const float edge = layer == 0 ? outlineEdge : Font::kEdgeValue;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const TextLine& line = lines_[i];
            const float baseline = top - lineHeight * static_cast<float>(i) - kBaselineDrop * size;
            float pen = column == 0   ? box.x
                        : column == 1 ? box.x + (box.width - line.width) * 0.5f
                                      : box.x + box.width - line.width;
            // There is no step in the loop's head: DecodeUtf8 moves pos past the character it
            // reads, which may be several bytes long.
            for (std::size_t pos = line.begin; pos < line.end;) {
                const char32_t c = Font::DecodeUtf8(item.text, pos);
                const Font::Glyph& g = font.GetGlyph(c, bold);
                if (g.visible) {
                    const float x0 = pen + g.left * size, x1 = pen + g.right * size;
                    const float y0 = baseline + g.bottom * size, y1 = baseline + g.top * size;
                    const float u0 = g.uv.x, u1 = g.uv.x + g.uv.width;
                    // The glyph's top has the smaller v in the atlas, so the lower corners take
                    // vBottom; exchanging them would turn the letters upside down.
                    const float vTop = g.uv.y, vBottom = g.uv.y + g.uv.height;
                    const auto base = static_cast<std::uint32_t>(vertices2D_.size());
                    // The closing 1 marks a glyph, where AddQuad2D passes 0. The two values before
                    // it then hold edge and smoothing in place of shine and band.
                    vertices2D_.push_back({x0, y0, u0, vBottom, color, 0, 0, edge, smoothing, 1});
                    vertices2D_.push_back({x1, y0, u1, vBottom, color, 0, 0, edge, smoothing, 1});
                    vertices2D_.push_back({x1, y1, u1, vTop, color, 0, 0, edge, smoothing, 1});
                    vertices2D_.push_back({x0, y1, u0, vTop, color, 0, 0, edge, smoothing, 1});
                    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices2D_.push_back(base + k);
                    indices += 6;
                }
                // Outside the visibility test, so that a space moves the pen too.
                pen += g.advance * size;
            }
        }
    }
    // Text made only of invisible characters appends no indices and must not leave an empty batch
    // behind.
    if (indices > 0) Batch(atlas, item, indices);
}

}  // namespace engine::glfw_gl
