/*
 * Lays out the museum carousel from a single scroll position. Awake fixes the spacing and the
 * opening item, and steps change CurrentIndex and start a glide that moves _currentMenuPosition
 * over several frames. LateUpdate places the items from that position each frame, so moving the
 * carousel means changing the position, not the items. The showcase hears of the target item as
 * soon as a step begins.
 */
#include "game/meta/MuseumMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Ease.h"
#include "game/core/PrefKeys.h"
#include "game/meta/MuseumShowcase.h"

namespace siphon {

void Menu::Awake() {
    // Items sit on a half-unit grid of scroll positions.
    distanceBetweenMenus -= std::fmod(distanceBetweenMenus, 0.5f);
    if (distanceBetweenMenus <= 0.0f) {
        Log::Warn("Menu {}: a spacing under 0.5 leaves no room between items; using 0.5", name());
        distanceBetweenMenus = 0.5f;
    }
    // With no items the upper bound below is still 1, since std::clamp needs its low bound not
    // above its high one.
    const int count = static_cast<int>(menuItems.size());
    // "LastFossil" is one more than the index of the fossil found last.
    startingMenuItem = std::clamp(prefs::kLastFossil.Get(), 1, std::max(count, 1));
    // The first step counts from the item the carousel opened on.
    CurrentIndex = startingMenuItem - 1;
    _currentMenuPosition = distanceBetweenMenus * static_cast<float>(startingMenuItem);
    for (const Ref<GameObject>& item : menuItems) {
        if (!item) {
            Log::Error("Menu item not set in inspector");
            continue;
        }
        item->transform().SetParent(&transform(), false);
    }
    Layout();
}

void Menu::Start() {
    // Uses the opening item that Awake has already clamped to the list.
    if (Showcase* owner = showcase.Get(); owner && !menuItems.empty())
        owner->CheckUnlockable(startingMenuItem - 1);
}

void Menu::LateUpdate() {
    Layout();
}

// `o` is the distance from the centre in scroll units. The square root meets the straight part at
// 1 and then flattens: offsets 1, 2 and 5 stand at 1, 1.73 and 3.
MenuItemPose Menu::Place(float o) const {
    MenuItemPose pose;
    // The neighbours stand one unit out; the items beyond them crowd together.
    if (o > -1.0f && o < 1.0f)
        pose.x = o;
    else if (o >= 1.0f)
        pose.x = std::sqrt(2.0f * o - 1.0f);
    else
        pose.x = -std::sqrt(-2.0f * o - 1.0f);
    const float c = _centreOffset;
    // Depth and turn blend across the centre zone so nothing jumps at its edge. With the default
    // settings, offset 0.5 comes forward by 0.25 and turns 25 degrees.
    pose.z = std::abs(o) < c ? -zOffsetForCentredItem * (1.0f - std::abs(o) / c) : 0.0f;
    if (o < -c)
        pose.turn = -menuItemAngle;
    else if (o > c)
        pose.turn = menuItemAngle;
    else
        pose.turn = menuItemAngle * o / c;
    return pose;
}

void Menu::Layout() {
    for (std::size_t k = 0; k < menuItems.size(); ++k) {
        GameObject* item = menuItems[k].Get();
        if (!item) continue;
        const MenuItemPose pose = Place(PositionOf(static_cast<int>(k)) - _currentMenuPosition);
        item->transform().SetLocalPosition(Vec3(pose.x, 0.0f, pose.z));
        item->transform().SetLocalRotation(AngleAxis(pose.turn, kUp));
    }
}

void Menu::LockToTarget(int direction) {
    if (menuItems.empty()) return;
    // Steps count from the last target, not from where the glide has got to, so two quick steps
    // move two items. At either end the index stays put.
    CurrentIndex = std::clamp(CurrentIndex - direction, 0, static_cast<int>(menuItems.size()) - 1);
    GlideTo(CurrentIndex);
}

void Menu::LockToClosest() {
    int closest = -1;
    float best = 0.0f;
    for (std::size_t k = 0; k < menuItems.size(); ++k) {
        if (!menuItems[k]) continue;
        // Measures the positions of the last layout. On a tie the earlier item wins, and empty
        // slots are skipped.
        const float x = std::abs(menuItems[k]->transform().localPosition().x);
        if (closest < 0 || x < best) {
            closest = static_cast<int>(k);
            best = x;
        }
        if (x == 0.0f) break;
    }
    if (closest < 0) return;
    CurrentIndex = closest;
    GlideTo(CurrentIndex);
}

void Menu::GlideTo(int index) {
    if (Showcase* owner = showcase.Get()) owner->CheckUnlockable(index);
    // The running glide must stop first, or two coroutines would write the position in turn. The
    // new one starts from the current position, so the motion does not jump.
    if (glide_) StopCoroutine(glide_);
    glide_ = StartCoroutine(Glide(_currentMenuPosition, PositionOf(index)));
}

Task Menu::Glide(float from, float to) {
    // One glide moves the carousel, easing out; a new step takes over from
    // wherever this one got to.
    const float rate = glideSeconds > 0.0f ? 1.0f / glideSeconds : 1000.0f;
    // t is capped at 1, so a long frame cannot overshoot the target.
    float t = 0.0f;
    while (t < 1.0f) {
        co_await NextFrame{};
        t = std::min(t + rate * Time::deltaTime, 1.0f);
        _currentMenuPosition = from + (to - from) * Evaluate(Ease::OutCubic, t);
    }
    // Clears the handle so that the next GlideTo does not stop a glide that has already ended.
    glide_ = {};
}

}  // namespace siphon
