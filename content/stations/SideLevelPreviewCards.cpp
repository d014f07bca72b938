/*
 * Builds three small looping canvas animations that advertise the side levels.
 * BuildSideLevelPreview makes a holder of card size, and each card function adds a hidden card to
 * it, creates the card's shapes once and gives the card a looping clip. The clip's pose function
 * works out every position and alpha from the clip time alone, so no state is carried from frame
 * to frame and a clip can restart at any moment. Changing a card's timing therefore means changing
 * its formulas, not a sequence of steps.
 */
#include "content/stations/SideLevelPreviewCards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/sidelevels/SideLevelPreview.h"

namespace siphon {
namespace {

constexpr Vec2 kCard{600.0f, 330.0f};  // canvas units
constexpr float kTau = 6.2831853f;

// One shape of a card, held through Refs because the pose functions keep copies of it long after
// the card function has returned.
struct Piece {
    Ref<RectTransform> rect;
    Ref<Image> image;
};

// Anchored to the card's centre at offset zero; the real position comes from the first pose. With
// a 600 by 330 card, visible offsets run from -300 to 300 across and -165 to 165 up.
Piece Shape(Transform& card, const std::string& name, Vec2 size, Color color, ImageShape shape) {
    Image* image = MakeImage(name, &card, RectSpec::At({0.5f, 0.5f}, {0, 0}, size), color, shape);
    return {image->GetComponent<RectTransform>(), image};
}

// Sets position, scale and alpha together, so a pose leaves nothing over from an earlier one.
// Alpha is clamped and replaces only that channel; a shape at alpha 0 stays active and can
// reappear on the next loop.
void Place(const Piece& p, Vec2 at, float scale = 1.0f, float alpha = 1.0f) {
    if (!p.rect) return;
    p.rect->anchoredPosition = at;
    p.rect->transform().SetLocalScale(Vec3(scale, scale, 1.0f));
    if (p.image) p.image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

Vec2 Towards(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Fraction of a repeating cycle, from 0 up to but not including 1 for non-negative input. The
// offset staggers shapes that share a cycle.
float Phase(float t, float length, float offset) {
    return std::fmod(t / length + offset, 1.0f);
}

GameObject* Card(Transform& parent, const char* name, Color ground, const char* caption) {
    Image* card = MakeImage(name, &parent, RectSpec::At({0.5f, 0.5f}, {0, 0}, kCard), ground,
                            ImageShape::RoundedRect);
    Text* label = MakeText("Caption", &card->gameObject()->transform(),
                           RectSpec::At({0.5f, 0.0f}, {0, 34}, {560, 56}), caption, 38.0f);
    label->outline.enabled = true;
    label->outline.color = Color{0.05f, 0.06f, 0.08f, 1.0f};
    label->outline.distance = Vec2{2.0f, 2.0f};
    // The card starts hidden, so its loop is not seen until something activates it.
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

void Loop(GameObject& card, float length, std::function<void(float)> pose) {
    auto* loop = card.AddComponent<Animation>();
    // The pose is captured by value because the clip outlives this call. Clip time is in seconds,
    // from 0 to the length.
    loop->AddClip({"Preview", length, true, [pose](GameObject&, float t) { pose(t); }});
}

// The character drops down the card while gems stream past it.
GameObject* DropCard(Transform& parent) {
    GameObject* card = Card(parent, "DropPreview", Rgb(0x4a90d9), "Fall and grab the gems");
    Transform& c = card->transform();
    const unsigned gemColours[] = {0xff5a7a, 0x5af0c8, 0xffd34d, 0xb07aff, 0x7ad0ff};
    std::vector<Piece> gems;
    for (int k = 0; k < 7; ++k)
        gems.push_back(Shape(c, "Gem" + std::to_string(k), {34, 34}, Rgb(gemColours[k % 5]),
                             ImageShape::Circle));
    Piece hero = Shape(c, "Hero", {70, 70}, Rgb(0xffffff), ImageShape::Circle);
    Piece visor = Shape(c, "Visor", {40, 18}, Rgb(0x1c2833), ImageShape::RoundedRect);
    constexpr float kLength = 2.0f;
    Loop(*card, kLength, [gems, hero, visor](float t) {
        for (size_t k = 0; k < gems.size(); ++k) {
            // A fall takes 1.2 s, and 0.143 is about 1/7, which spreads the seven gems evenly over
            // it. At t = 0.6, gem 3 has f = 0.5 + 0.429 = 0.929, so it is near y = -129 with alpha
            // 0.14.
            const float f = Phase(t, kLength * 0.6f, 0.143f * static_cast<float>(k));
            const float x = -240.0f + 80.0f * static_cast<float>(k);
            Place(gems[k], {x, 150.0f - 300.0f * f}, 1.0f, 1.0f - f * f);
        }
        // One full sine per loop sideways and two in height, so the character ends where it began
        // and the loop shows no jump. The visor uses the same terms 10 units higher to stay on the
        // face.
        const float sway = 40.0f * std::sin(kTau * t / kLength);
        Place(hero, {sway, 40.0f - 30.0f * std::sin(kTau * 2.0f * t / kLength)});
        Place(visor, {sway, 50.0f - 30.0f * std::sin(kTau * 2.0f * t / kLength)});
    });
    return card;
}

// A bank shakes, cracks and bursts; its bills fly to the upper right corner.
GameObject* BonusCard(Transform& parent) {
    GameObject* card = Card(parent, "BonusPreview", Rgb(0x5b3a8c), "Dig open the banks");
    Transform& c = card->transform();
    Piece bank = Shape(c, "Bank", {150, 120}, Rgb(0xf2c230), ImageShape::RoundedRect);
    Piece door = Shape(c, "Door", {70, 70}, Rgb(0x8a6a10), ImageShape::Circle);
    std::vector<Piece> bills;
    for (int k = 0; k < 8; ++k)
        bills.push_back(
            Shape(c, "Bill" + std::to_string(k), {54, 30}, Rgb(0x5fd068), ImageShape::Rect));
    Piece counter = Shape(c, "Counter", {90, 44}, Rgb(0x1c2833, 0.85f), ImageShape::RoundedRect);
    constexpr float kLength = 2.4f;
    Loop(*card, kLength, [bank, door, bills, counter](float t) {
        const float f = t / kLength;
        // The shake grows from nothing to 8 units until f = 0.35 (0.84 s). Then the bank jumps to
        // 1.15 times its size and settles back, while the door vanishes.
        const float shake = f < 0.35f ? 8.0f * std::sin(90.0f * t) * (f / 0.35f) : 0.0f;
        const float pop = f < 0.35f ? 1.0f : 1.0f + 0.15f * std::exp(-8.0f * (f - 0.35f));
        Place(bank, {shake, 10.0f}, pop);
        Place(door, {shake, 10.0f}, pop, f < 0.35f ? 1.0f : 0.0f);
        Place(counter, {230.0f, 120.0f});
        for (size_t k = 0; k < bills.size(); ++k) {
            // Bills leave 0.05 of the loop apart. Bill 0 starts at f = 0.35, reaches the ring at
            // 0.51 (g = 0.4) and the counter at 0.75.
            const float start = 0.35f + 0.05f * static_cast<float>(k);
            const float g = std::clamp((f - start) / 0.4f, 0.0f, 1.0f);
            const float angle = kTau * static_cast<float>(k) / static_cast<float>(bills.size());
            const Vec2 burst(10.0f + 110.0f * std::cos(angle), 10.0f + 70.0f * std::sin(angle));
            // Out in a ring first, then off to the counter.
            const Vec2 at = g < 0.4f ? Towards(Vec2(0.0f, 10.0f), burst, g / 0.4f)
                                     : Towards(burst, Vec2(230.0f, 120.0f), (g - 0.4f) / 0.6f);
            // Invisible before its start and again on arrival, so waiting bills don't show on the
            // bank and none pile up on the counter.
            Place(bills[k], at, 1.0f, f < start || g >= 1.0f ? 0.0f : 1.0f);
        }
    });
    return card;
}

// A chest's lid lifts and coins spray out in an arc.
GameObject* DungeonCard(Transform& parent) {
    GameObject* card = Card(parent, "DungeonPreview", Rgb(0x3a3f4a), "Open the dungeon's chests");
    Transform& c = card->transform();
    // Made before the chest and lid, so those are drawn over the coins as they come out.
    std::vector<Piece> coins;
    for (int k = 0; k < 6; ++k)
        coins.push_back(
            Shape(c, "Coin" + std::to_string(k), {40, 40}, Rgb(0xffd34d), ImageShape::Circle));
    Piece chest = Shape(c, "Chest", {170, 90}, Rgb(0x8c5a2f), ImageShape::RoundedRect);
    Piece lid = Shape(c, "Lid", {180, 40}, Rgb(0xa8703c), ImageShape::RoundedRect);
    Piece band = Shape(c, "Band", {30, 90}, Rgb(0xd4a017), ImageShape::Rect);
    constexpr float kLength = 2.4f;
    Loop(*card, kLength, [coins, chest, lid, band](float t) {
        const float f = t / kLength;
        // The lid rises 40 units between f = 0.2 and 0.4, and the first coin leaves just as it is
        // fully open.
        const float open = std::clamp((f - 0.2f) / 0.2f, 0.0f, 1.0f);
        Place(chest, {0.0f, -20.0f});
        Place(band, {0.0f, -20.0f});
        Place(lid, {0.0f, 45.0f + 40.0f * open});
        for (size_t k = 0; k < coins.size(); ++k) {
            const float g =
                std::clamp((f - 0.4f - 0.05f * static_cast<float>(k)) / 0.45f, 0.0f, 1.0f);
            const float side = (static_cast<float>(k) - 2.5f) * 45.0f;
            // A parabola: y starts at 20, peaks near 70 at g = 0.46 and is back at 0 for g = 1.
            // The sideways reach runs from -112.5 for coin 0 to 112.5 for coin 5.
            const Vec2 at(side * g, 20.0f + 220.0f * g - 240.0f * g * g);
            Place(coins[k], at, 1.0f, g <= 0.0f || g >= 1.0f ? 0.0f : 1.0f);
        }
    });
    return card;
}

}  // namespace

SideLevelPreview* BuildSideLevelPreview(Transform& parent) {
    GameObject* holder = MakeRect("Preview", &parent, RectSpec::At({0.5f, 0.5f}, {0, 0}, kCard));
    auto* preview = holder->AddComponent<SideLevelPreview>();
    Transform& h = holder->transform();
    // The list is evaluated left to right, so clips and child objects share one order: drop,
    // bonus, dungeon.
    preview->clips = {DropCard(h), BonusCard(h), DungeonCard(h)};
    return preview;
}

}  // namespace siphon
