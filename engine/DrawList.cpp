#include "engine/DrawList.h"

#include "engine/ComponentCast.h"
#include "engine/ControlLook.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleItems.h"
#include "engine/ScreenMapping.h"
#include "engine/components/Camera.h"
#include "engine/components/Canvas.h"
#include "engine/components/Image.h"
#include "engine/components/SortingLayer.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

namespace engine {

namespace {

// Positive when b points to the left of a, negative when to the right, zero when they are
// parallel; Quad::contains relies on the sign.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The object's local rectangle [x0, x1] x [y0, y1] in world space.
Quad worldQuad(const GameObject& obj, float x0, float y0, float x1, float y1) {
    std::array<Vec3, 4> corners{Vec3{x0, y0, 0}, Vec3{x1, y0, 0}, Vec3{x1, y1, 0}, Vec3{x0, y1, 0}};
    obj.localToWorld(corners);
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i)
        quad.corners[i] = {corners[i].x, corners[i].y};
    return quad;
}

Quad centredBox(const GameObject& obj, Vec2 size) {
    return worldQuad(obj, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
}

// Touching edges count as overlap, so an item that just meets the border of the view is kept.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

DrawView viewOf(const Camera* camera) {
    DrawView view;
    if (camera) {
        const Vec3 p = camera->gameObject()->worldPosition();
        view.centre = {p.x, p.y};
        view.orthographicSize = camera->orthographicSize;
        view.background = camera->backgroundColor;
    }
    ScreenMapping mapping(ScreenMapping::logicalWidth, ScreenMapping::logicalHeight, view.centre,
                          view.orthographicSize);
    view.world = mapping.worldView();
    return view;
}

// Each fills in what its component shows and says whether it shows anything.
bool spriteItem(SpriteRenderer& r, DrawItem& item) {
    if (!r.sprite) return false;
    const Sprite& s = *r.sprite;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    const float w = s.rect.w / ppu, h = s.rect.h / ppu;
    item.kind = DrawItem::Kind::Sprite;
    item.quad =
        worldQuad(*r.gameObject(), -s.pivot.x * w, -s.pivot.y * h, (1 - s.pivot.x) * w, (1 - s.pivot.y) * h);
    item.area = item.quad;
    item.tint = r.color;
    item.sprite = r.sprite;
    item.sortingOrder = r.sortingOrder;
    return true;
}

bool imageItem(Image& image, DrawItem& item) {
    if (image.size.x <= 0 || image.size.y <= 0) return false;
    item.kind = DrawItem::Kind::Image;
    item.sprite = image.shownSprite();
    item.area = centredBox(*image.gameObject(), image.size);
    item.quad = item.area;
    if (image.preserveAspect && item.sprite && item.sprite->rect.w > 0 && item.sprite->rect.h > 0) {
        const float pictureAspect = item.sprite->rect.w / item.sprite->rect.h;
        Vec2 fitted = image.size;
        if (image.size.x / image.size.y > pictureAspect) {
            fitted.x = image.size.y * pictureAspect;
        } else {
            fitted.y = image.size.x / pictureAspect;
        }
        item.quad = centredBox(*image.gameObject(), fitted);
    }
    item.tint = image.color;
    return true;
}

bool textItem(Text& text, DrawItem& item) {
    if (text.text.empty()) return false;
    item.kind = DrawItem::Kind::Text;
    item.area = centredBox(*text.gameObject(), text.size);
    item.quad = item.area;
    item.tint = text.color;
    item.text = text.text;
    item.fontSize = text.fontSize;
    item.textHeight = static_cast<float>(text.fontSize) * std::fabs(text.gameObject()->worldScale().y);
    return true;
}

// The items of one frame, gathered in hierarchy order straight into the vectors they are drawn
// from: the world's sprites, and the interface, each item of it tagged with its canvas's order.
// The vectors start at the size the last frame needed, so a steady scene allocates them once.
class Collector {
public:
    explicit Collector(const DrawView& view) : view_(view) {
        world_.reserve(worldHint);
        interface_.reserve(interfaceHint);
    }

    // `obj`'s parents are all active (the walk goes no further down an inactive one).
    void visit(GameObject& obj, const Canvas* canvas, int layer) {
        if (obj.isDestroyed() || !obj.activeSelf()) return;
        // Most objects draw nothing themselves and change nothing of how their children draw: what
        // an object's components hold is noted on it once, and a frame looks only where it must.
        const std::uint8_t note = noteOf(obj);
        if (note & Note::HasLayer) {
            if (auto* own = obj.GetComponent<SortingLayer>(); own->enabled()) layer = own->layer;
        }
        if (!canvas && (note & Note::HasCanvas)) {
            auto* itsCanvas = obj.GetComponent<Canvas>();
            if (!itsCanvas->isActiveAndEnabled()) return; // a switched-off canvas shows none of its interface
            canvas = itsCanvas;
        }
        if (note & Note::Draws) gather(obj, canvas, layer);
        for (std::size_t i = 0; i < obj.childCount(); ++i)
            visit(*obj.child(i), canvas, layer);
    }

    std::vector<DrawItem>& interfaceItems() { return interface_; }

private:
    // The object's own items.
    void gather(GameObject& obj, const Canvas* canvas, int layer) {
        for (auto& comp : obj.components()) {
            // Running: the object is active in the hierarchy, as every object this walk reaches.
            if (comp->isDestroyed() || !comp->enabled()) continue;
            if (auto* r = componentAs<SpriteRenderer>(comp.get())) {
                DrawItem& item = world_.emplace_back();
                if (!spriteItem(*r, item)) {
                    world_.pop_back();
                    continue;
                }
                item.sortingLayer = layer;
                keepLast(world_, obj, *comp);
                continue;
            }
            if (!canvas) continue;
            Image* image = componentAs<Image>(comp.get());
            Text* text = image ? nullptr : componentAs<Text>(comp.get());
            if (!image && !text) continue;
            DrawItem& item = interface_.emplace_back();
            if (!(image ? imageItem(*image, item) : textItem(*text, item))) {
                interface_.pop_back();
                continue;
            }
            item.onCanvas = true;
            item.sortingOrder = canvas->sortingOrder;
            keepLast(interface_, obj, *comp);
        }
    }

public:
    // The frame's list: the world by layer, then by order, with `particles` (sorted by layer) over
    // the sprites of their own layer and under higher ones; then the canvases by their order (one
    // canvas's items are gathered together, so a stable order keeps each canvas whole and in
    // hierarchy order). Equal keys keep hierarchy order; each item moves once, into the list.
    std::vector<DrawItem> finish(std::vector<DrawItem> particles = {}) {
        const std::size_t total = world_.size() + particles.size() + interface_.size();
        worldHint = world_.size();
        interfaceHint = interface_.size();
        const auto worldOrder = order(world_, [](const DrawItem& i) {
            return std::int64_t{i.sortingLayer} * (std::int64_t{1} << 32) + i.sortingOrder;
        });
        const auto interfaceOrder =
            order(interface_, [](const DrawItem& i) { return std::int64_t{i.sortingOrder}; });
        // Most frames: the world already in order, no particles, only the interface to add.
        if (particles.empty() && !worldOrder && !interfaceOrder) {
            std::vector<DrawItem> out = std::move(world_);
            out.reserve(total);
            out.insert(out.end(), std::make_move_iterator(interface_.begin()),
                       std::make_move_iterator(interface_.end()));
            return out;
        }
        std::vector<DrawItem> out;
        out.reserve(total);
        const auto place = [](const std::optional<std::vector<std::uint32_t>>& sorted, std::size_t i) {
            return sorted ? (*sorted)[i] : static_cast<std::uint32_t>(i);
        };
        auto next = particles.begin();
        for (std::size_t i = 0; i < world_.size(); ++i) {
            DrawItem& item = world_[place(worldOrder, i)];
            for (; next != particles.end() && item.sortingLayer > next->sortingLayer; ++next)
                out.push_back(std::move(*next));
            out.push_back(std::move(item));
        }
        for (; next != particles.end(); ++next)
            out.push_back(std::move(*next));
        for (std::size_t i = 0; i < interface_.size(); ++i)
            out.push_back(std::move(interface_[place(interfaceOrder, i)]));
        return out;
    }

private:
    // What an object's components hold, as noted on it: Known once looked at.
    enum Note : std::uint8_t { Known = 1, HasLayer = 2, HasCanvas = 4, Draws = 8 };

    static std::uint8_t noteOf(const GameObject& obj) {
        std::uint8_t note = obj.drawNote();
        if (note & Note::Known) return note;
        note = Note::Known;
        for (auto& comp : obj.components()) {
            if (componentAs<SortingLayer>(comp.get())) note |= Note::HasLayer;
            if (componentAs<Canvas>(comp.get())) note |= Note::HasCanvas;
            if (componentAs<SpriteRenderer>(comp.get()) || componentAs<Image>(comp.get()) ||
                componentAs<Text>(comp.get()))
                note |= Note::Draws;
        }
        obj.setDrawNote(note);
        return note;
    }

    // The item just gathered stays when the camera sees any of it.
    void keepLast(std::vector<DrawItem>& items, GameObject& obj, Component& source) {
        DrawItem& item = items.back();
        if (!overlaps(item.quad.bounds(), view_.world)) {
            items.pop_back();
            return;
        }
        item.object = &obj;
        item.source = &source;
    }

    // The items' places sorted by key, equal keys in gathered order (small keys sorted rather than
    // whole items moved about); nothing when they are in order already.
    template <class Key>
    static std::optional<std::vector<std::uint32_t>> order(const std::vector<DrawItem>& items, Key key) {
        bool sorted = true;
        for (std::size_t i = 1; i < items.size() && sorted; ++i)
            sorted = key(items[i - 1]) <= key(items[i]);
        if (sorted) return std::nullopt;
        std::vector<std::pair<std::int64_t, std::uint32_t>> keyed(items.size());
        for (std::uint32_t i = 0; i < items.size(); ++i)
            keyed[i] = {key(items[i]), i};
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::uint32_t> places(items.size());
        for (std::size_t i = 0; i < keyed.size(); ++i)
            places[i] = keyed[i].second;
        return places;
    }

    // The last frame's sizes, for the next frame's vectors.
    static thread_local inline std::size_t worldHint = 0;
    static thread_local inline std::size_t interfaceHint = 0;

    const DrawView& view_;
    std::vector<DrawItem> world_;
    std::vector<DrawItem> interface_;
};

// The drawing layer of the nearest running SortingLayer at or above the object; 0 without one.
int layerOf(const GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (auto* own = obj->GetComponent<SortingLayer>(); own && own->enabled()) return own->layer;
    return 0;
}

} // namespace

Vec2 Quad::centre() const {
    // The quads built here are parallelograms, whose diagonals cross at their midpoints, so two
    // opposite corners are enough.
    return (corners[0] + corners[2]) * 0.5f;
}

bool Quad::contains(Vec2 p) const {
    // Inside a convex outline when p is on the same side of every edge, whichever way round the
    // corners go (a mirrored object turns them the other way).
    bool anyLeft = false, anyRight = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float side = cross(b - a, p - a);
        anyLeft |= side > 0;
        anyRight |= side < 0;
    }
    // A collapsed quad needs its own test: with all four corners equal, every side above is 0 and
    // any point would pass as inside.
    const float area = cross(corners[1] - corners[0], corners[3] - corners[0]);
    return area != 0 && !(anyLeft && anyRight);
}

Rect Quad::bounds() const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Quad> DrawList::areaOf(Component& component) {
    DrawItem item;
    bool shown = false;
    if (auto* r = dynamic_cast<SpriteRenderer*>(&component)) {
        shown = spriteItem(*r, item);
    } else if (auto* image = dynamic_cast<Image*>(&component)) {
        shown = imageItem(*image, item);
    } else if (auto* text = dynamic_cast<Text*>(&component)) {
        shown = textItem(*text, item);
    }
    if (!shown) return std::nullopt;
    return item.area;
}

DrawList DrawList::buildForTouch(const Engine& engine) {
    DrawList list;
    list.view_ = viewOf(Camera::main());
    Collector collector(list.view_);
    for (auto& root : engine.roots())
        collector.visit(*root, nullptr, 0);
    list.items_ = collector.finish();
    return list;
}

DrawList DrawList::build(const Engine& engine) {
    DrawList list;
    list.view_ = viewOf(Camera::main());
    Collector collector(list.view_);
    for (auto& root : engine.roots())
        collector.visit(*root, nullptr, 0);
    const Button* pressed = engine.pointer().held();
    for (DrawItem& item : collector.interfaceItems())
        ControlLook::applyTo(item, pressed);

    std::vector<DrawItem> particles = ParticleItems::of(engine, nullptr);
    if (!particles.empty()) {
        // Only a frame with particles asks for their picture.
        if (std::shared_ptr<Sprite> dot =
                engine.assets() ? engine.assets()->sprite(ParticleItems::dotSprite) : nullptr)
            for (DrawItem& p : particles)
                p.sprite = dot;
        // An effect's particles come together: its layer is looked up once.
        const GameObject* layerFor = nullptr;
        int layer = 0;
        for (DrawItem& p : particles) {
            if (p.object != layerFor) layer = layerOf(layerFor = p.object);
            p.sortingLayer = layer;
        }
        const auto byLayer = [](const DrawItem& a, const DrawItem& b) {
            return a.sortingLayer < b.sortingLayer;
        };
        if (!std::is_sorted(particles.begin(), particles.end(), byLayer))
            std::stable_sort(particles.begin(), particles.end(), byLayer);
    }
    list.items_ = collector.finish(std::move(particles));
    return list;
}

} // namespace engine
