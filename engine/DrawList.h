#pragma once
// What one frame shows, bottom first: the world's sprites that the camera sees, the live
// particles, then the interface as it looks. Built afresh from the live objects whenever it is
// asked for (the loop does once a frame, after the step); a drawing backend only draws the items
// in order, so the windowless renderer keeps exactly what the window would show. The pointer
// hit-tests the same items, laid out without particles or looks (buildForTouch), from the top.
//
// Order:
//   1. every SpriteRenderer, wherever it sits, by its layer (SortingLayer, 0 without one), then
//      by sortingOrder and, among equal ones, in hierarchy order (depth first, roots in scene
//      order);
//   2. the live particles of every running effect (ParticleItems), over every sprite of the
//      effect's layer (as for sprites) and under the sprites of higher layers;
//   3. then each canvas (see Canvas) by its sortingOrder, equal orders in hierarchy order, and
//      within a canvas its Images and Texts in hierarchy order (a parent under its children, an
//      earlier sibling under a later one). Images and Texts outside every canvas are not drawn.
//      Each item of a control shows the control's look (ControlLook): greyed when it is not
//      interactable, pressed while the engine's Pointer holds it.
// Only active objects with running components that have something to draw appear: a sprite
// renderer needs a sprite, an image a box of some size (no sprite: a plain rectangle of its
// colour), a text some characters. Items wholly outside the camera's view are left out (particles
// are not culled). With no running camera, the default view (centred on the origin, 9.6 units
// high each way) is used.

#include "base/Math.h"
#include "engine/Assets.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;
class GameObject;

// Four world-space corners: the element's bottom-left, bottom-right, top-right and top-left in
// its own orientation (turned and mirrored with its object).
struct Quad {
    std::array<Vec2, 4> corners{};

    Vec2 centre() const;
    // Edges included; a quad of no area contains nothing.
    bool contains(Vec2 p) const;
    // The smallest upright rectangle around it (x, y its bottom-left corner).
    Rect bounds() const;
};

struct DrawItem {
    // Particle: one live particle, a square showing the particle picture, or plain without one.
    enum class Kind { Sprite, Image, Text, Particle };
    // How a control's item is shown (ControlLook); AsIs for everything else.
    enum class Look { AsIs, NotInteractable, Pressed };

    Kind kind = Kind::Sprite;
    Look look = Look::AsIs;
    GameObject* object = nullptr; // valid while the objects of the frame live
    Component* source = nullptr;  // the SpriteRenderer, Image, Text or ParticleSystem
    Quad quad; // what is drawn: the picture (an image keeping its aspect is fitted inside its box)
    Quad area; // the element's whole box, which a finger hits (a sprite: its quad)
    Color tint;
    std::shared_ptr<Sprite> sprite; // null for a text, an image with no picture, a particle with no dot
    std::string text;
    int fontSize = 0;     // a text's, in canvas pixels
    float textHeight = 0; // a text's font size in world units
    int sortingOrder = 0; // a sprite's own; the canvas's for interface items
    int sortingLayer = 0; // a sprite's or a particle's (SortingLayer); 0 for interface items
    bool onCanvas = false;
};

struct DrawView {
    Vec2 centre;
    float orthographicSize = 9.6f;
    Color background{0, 0, 0, 1};
    Rect world; // what the camera shows, x and y its bottom-left corner
};

class DrawList {
public:
    // The frame as drawn.
    static DrawList build(const Engine& engine);
    // The items a finger can touch: the world's sprites and the interface where they are laid
    // out, with no particles and no control looks (a held control keeps its whole box).
    static DrawList buildForTouch(const Engine& engine);
    // The box a finger hits of a SpriteRenderer, Image or Text, shown or not (so a driver can aim
    // at a hidden control); null for other components and for ones with nothing to draw.
    static std::optional<Quad> areaOf(Component& component);

    const DrawView& view() const { return view_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    DrawView view_;
    std::vector<DrawItem> items_;
};

} // namespace engine
