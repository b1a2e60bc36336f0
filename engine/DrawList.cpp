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
#include <optional>

namespace engine {

namespace {

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The object's local rectangle [x0, x1] x [y0, y1] in world space.
Quad worldQuad(const GameObject& obj, float x0, float y0, float x1, float y1) {
    auto at = [&](float x, float y) {
        Vec3 w = obj.localToWorld({x, y, 0});
        return Vec2{w.x, w.y};
    };
    return Quad{{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}};
}

Quad centredBox(const GameObject& obj, Vec2 size) {
    return worldQuad(obj, -size.x / 2, -size.y / 2, size.x / 2, size.y / 2);
}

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

std::optional<DrawItem> spriteItem(SpriteRenderer& r) {
    if (!r.sprite) return std::nullopt;
    const Sprite& s = *r.sprite;
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    const float w = s.rect.w / ppu, h = s.rect.h / ppu;
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.quad =
        worldQuad(*r.gameObject(), -s.pivot.x * w, -s.pivot.y * h, (1 - s.pivot.x) * w, (1 - s.pivot.y) * h);
    item.area = item.quad;
    item.tint = r.color;
    item.sprite = r.sprite;
    item.sortingOrder = r.sortingOrder;
    return item;
}

std::optional<DrawItem> imageItem(Image& image) {
    if (image.size.x <= 0 || image.size.y <= 0) return std::nullopt;
    DrawItem item;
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
    return item;
}

std::optional<DrawItem> textItem(Text& text) {
    if (text.text.empty()) return std::nullopt;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.area = centredBox(*text.gameObject(), text.size);
    item.quad = item.area;
    item.tint = text.color;
    item.text = text.text;
    item.fontSize = text.fontSize;
    item.textHeight = static_cast<float>(text.fontSize) * std::fabs(text.gameObject()->worldScale().y);
    return item;
}

struct CanvasGroup {
    int sortingOrder = 0;
    std::vector<DrawItem> items;
};

class Collector {
public:
    explicit Collector(const DrawView& view) : view_(view) {}

    void visit(GameObject& obj, CanvasGroup* canvas, int layer) {
        if (obj.isDestroyed() || !obj.activeSelf()) return;
        if (auto* own = obj.GetComponent<SortingLayer>(); own && own->enabled()) layer = own->layer;
        if (!canvas) {
            if (auto* c = obj.GetComponent<Canvas>()) {
                if (!c->isActiveAndEnabled()) return; // a switched-off canvas shows none of its interface
                canvases_.push_back(std::make_unique<CanvasGroup>());
                canvases_.back()->sortingOrder = c->sortingOrder;
                canvas = canvases_.back().get();
            }
        }
        for (auto& comp : obj.components()) {
            if (comp->isDestroyed() || !comp->isActiveAndEnabled()) continue;
            std::optional<DrawItem> item;
            if (auto* r = componentAs<SpriteRenderer>(comp.get())) {
                item = spriteItem(*r);
                if (item) {
                    item->sortingLayer = layer;
                    keep(std::move(*item), obj, *comp, world_);
                }
                continue;
            }
            if (!canvas) continue;
            if (auto* image = componentAs<Image>(comp.get())) {
                item = imageItem(*image);
            } else if (auto* text = componentAs<Text>(comp.get())) {
                item = textItem(*text);
            }
            if (item) {
                item->onCanvas = true;
                item->sortingOrder = canvas->sortingOrder;
                keep(std::move(*item), obj, *comp, canvas->items);
            }
        }
        for (std::size_t i = 0; i < obj.childCount(); ++i)
            visit(*obj.child(i), canvas, layer);
    }

    std::vector<DrawItem> finish() {
        std::stable_sort(world_.begin(), world_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
            return a.sortingOrder < b.sortingOrder;
        });
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<DrawItem> out = std::move(world_);
        std::size_t total = out.size();
        for (const auto& c : canvases_)
            total += c->items.size();
        out.reserve(total);
        for (auto& c : canvases_)
            for (auto& item : c->items)
                out.push_back(std::move(item));
        return out;
    }

private:
    void keep(DrawItem item, GameObject& obj, Component& source, std::vector<DrawItem>& into) {
        if (!overlaps(item.quad.bounds(), view_.world)) return;
        item.object = &obj;
        item.source = &source;
        into.push_back(std::move(item));
    }

    const DrawView& view_;
    std::vector<DrawItem> world_;
    std::vector<std::unique_ptr<CanvasGroup>> canvases_;
};

// The drawing layer of the nearest running SortingLayer at or above the object; 0 without one.
int layerOf(const GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (auto* own = obj->GetComponent<SortingLayer>(); own && own->enabled()) return own->layer;
    return 0;
}

} // namespace

Vec2 Quad::centre() const {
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
    std::optional<DrawItem> item;
    if (auto* r = dynamic_cast<SpriteRenderer*>(&component)) {
        item = spriteItem(*r);
    } else if (auto* image = dynamic_cast<Image*>(&component)) {
        item = imageItem(*image);
    } else if (auto* text = dynamic_cast<Text*>(&component)) {
        item = textItem(*text);
    }
    if (!item) return std::nullopt;
    return item->area;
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
    DrawList list = buildForTouch(engine);
    const Button* pressed = engine.pointer().held();
    for (DrawItem& item : list.items_)
        ControlLook::applyTo(item, pressed);

    std::vector<DrawItem> particles = ParticleItems::of(engine, nullptr);
    if (particles.empty()) return list;
    // Only a frame with particles asks for their picture.
    if (std::shared_ptr<Sprite> dot =
            engine.assets() ? engine.assets()->sprite(ParticleItems::dotSprite) : nullptr)
        for (DrawItem& p : particles)
            p.sprite = dot;
    // Each effect's particles over every sprite of its own layer and under those of higher layers.
    for (DrawItem& p : particles)
        p.sortingLayer = layerOf(p.object);
    std::stable_sort(particles.begin(), particles.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.sortingLayer < b.sortingLayer; });
    std::vector<DrawItem> out;
    out.reserve(list.items_.size() + particles.size());
    auto next = particles.begin();
    for (DrawItem& item : list.items_) {
        for (; next != particles.end() && (item.onCanvas || item.sortingLayer > next->sortingLayer); ++next)
            out.push_back(std::move(*next));
        out.push_back(std::move(item));
    }
    for (; next != particles.end(); ++next)
        out.push_back(std::move(*next));
    list.items_ = std::move(out);
    return list;
}

} // namespace engine
