// The rocket's map screen, as a scene editor would hold it: the list of
// planets (planet 1 at the bottom, so the list climbs as the player does),
// a strip of planet chips above it that wraps around and snaps, and the
// three side-level offers. The next planet, once open, shows its revisit
// button beside its play button, so each entry keeps the two apart.
#include <string>
#include <vector>

#include "content/stations/RocketPad.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollRectSnap.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiBuild.h"
#include "game/ui/GameCanvas.h"
#include "game/worlds/PlanetUIElement.h"
#include "game/worlds/Rocket.h"

namespace siphon {
namespace {

constexpr float kEntryHeight = 220.0f;  // canvas units per planet in the list
constexpr float kListHeight = 820.0f;   // canvas units of the list's view
// Half a view of room below planet 1 and above the last planet: opening the
// map scrolls to (current - 1) / planets, which with this room puts the
// current planet's card on the middle of the view and the next one above it.
constexpr float kListEnds = 0.5f * kListHeight;
constexpr float kChipSpacing = 160.0f;  // canvas units between chips in the strip
// The map and the offers hang from the top of the canvas and keep clear of
// the lower part of a portrait screen, where the thumb steers; hung from the
// top they also fit a landscape canvas, which is less tall.
constexpr float kMapTop = 30.0f;     // canvas units from the top to the map's top edge
constexpr float kOfferTop = 280.0f;  // the same for an offer panel
const Color kShade = Rgb(0x000000, 0.35f);
const Color kPanel = Rgb(0x1c2833, 0.96f);
const Color kLocked = Rgb(0x5a6672, 0.55f);
const Color kInk = Rgb(0x1c2833);
const Color kPlay = Rgb(0x3cb371);
const Color kVideo = Rgb(0xe8a33a);
const Color kGold = Rgb(0xffd34d);
const Color kDim = Rgb(0x5a6672);
constexpr unsigned kPlanetColours[] = {0xc9955a, 0xd0643c, 0x8fb45a, 0x5a8ec9, 0x9a6ad8,
                                       0xe0b030, 0x4cc0b0, 0xd85a8c, 0x7a8a9a, 0xe8e0d0};

Transform* T(GameObject* object) {
    return &object->transform();
}

PlanetUIElement* BuildEntry(Transform* list, int planet) {
    // The card's bottom edge, a tenth of the gap above its slot's.
    const float y = kListEnds + kEntryHeight * static_cast<float>(planet - 1) + 10.0f;
    Image* card =
        MakeImage("Planet " + std::to_string(planet), list,
                  RectSpec::At({0.5f, 0.0f}, {0, y}, {820, 200}), kLocked, ImageShape::RoundedRect);
    Transform* c = T(card);
    auto* entry = card->gameObject()->AddComponent<PlanetUIElement>();

    Image* globe = MakeImage("Unlocked", c, RectSpec::At({0.0f, 0.5f}, {95, 0}, {140, 140}),
                             Rgb(kPlanetColours[(planet - 1) % 10]), ImageShape::Circle);
    globe->gameObject()->SetActive(false);
    entry->Unlocked = globe->gameObject();
    entry->Level =
        MakeText("Level", c, RectSpec::At({0.0f, 0.5f}, {95, 0}, {140, 120}), "", 72.0f, kInk);
    for (int k = 0; k < 3; ++k) {
        Image* star =
            MakeIcon("Star" + std::to_string(k + 1), c,
                     RectSpec::At({0.0f, 0.5f}, {200.0f + 65.0f * k, 0}, {60, 60}), "star");
        star->gameObject()->SetActive(false);
        entry->Stars[static_cast<size_t>(k)] = star->gameObject();
    }
    Image* yah = MakeImage("YAH", c, RectSpec::At({1.0f, 0.5f}, {-130, 0}, {220, 110}), kInk,
                           ImageShape::RoundedRect);
    MakeText("Text", T(yah), RectSpec::Fill(8.0f), "You are here", 38.0f, kGold);
    yah->gameObject()->SetActive(false);
    entry->YAH = yah->gameObject();

    Button* play =
        MakeButton("PlayButton", c, RectSpec::At({1.0f, 0.5f}, {-130, 0}, {200, 140}), kPlay);
    MakeIcon("Icon", T(play), RectSpec::At({0.0f, 0.5f}, {38, 0}, {50, 50}), "play");
    MakeText("Label", T(play), RectSpec::At({0.5f, 0.5f}, {25, 0}, {130, 90}), "Play", 46.0f);
    play->interactable = false;
    play->gameObject()->SetActive(false);
    entry->PlayButton = play->gameObject();

    Button* revisit =
        MakeButton("RevisitButton", c, RectSpec::At({1.0f, 0.5f}, {-350, 0}, {200, 140}), kVideo);
    MakeIcon("Icon", T(revisit), RectSpec::At({0.0f, 0.5f}, {34, 0}, {46, 46}), "video");
    MakeText("Label", T(revisit), RectSpec::At({0.5f, 0.5f}, {25, 0}, {140, 90}), "Revisit", 38.0f);
    revisit->gameObject()->SetActive(false);
    entry->RevisitButton = revisit->gameObject();
    return entry;
}

// The vertical list of planets; returns its scroll view.
ScrollRect* BuildList(Rocket& rocket, Transform* map, int planets,
                      std::vector<PlanetUIElement*>& entries) {
    Image* view = MakeImage("Slider", map, RectSpec::At({0.5f, 0.0f}, {0, 25}, {860, kListHeight}),
                            Rgb(0x000000, 0.25f), ImageShape::RoundedRect);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = MakeRect("PlanetSet", T(view),
                                   {{0.5f, 0.0f},
                                    {0.5f, 0.0f},
                                    {0.5f, 0.0f},
                                    {0, 0},
                                    {860, kEntryHeight * planets + 2 * kListEnds}});
    scroll->content = content->GetComponent<RectTransform>();
    for (int p = 1; p <= planets; ++p) entries.push_back(BuildEntry(T(content), p));
    rocket.slider = scroll;
    rocket.PlanetSet = content;
    return scroll;
}

// A row of planet chips that wraps around and glides onto its centre; a
// tapped chip brings its planet's entry to the middle of the list.
void BuildStrip(Transform* map, ScrollRect& list, const std::vector<PlanetUIElement*>& entries) {
    Image* view = MakeImage("Strip", map, RectSpec::At({0.5f, 1.0f}, {0, -135}, {860, 170}),
                            Rgb(0x000000, 0.25f), ImageShape::RoundedRect);
    Image* centre = MakeImage("Centre", T(view), RectSpec::At({0.5f, 0.5f}, {0, 0}, {150, 150}),
                              kGold, ImageShape::Circle);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = MovementType::Unrestricted;
    scroll->inertia = false;  // the snap glides instead
    GameObject* row = MakeRect("Row", T(view), RectSpec::At({0.5f, 0.5f}, {0, 0}, {160, 150}));
    scroll->content = row->GetComponent<RectTransform>();

    auto* snapList = list.gameObject()->AddComponent<ScrollSnap>();
    snapList->scrollRect = &list;
    snapList->contentPanel = list.content;

    auto* strip = view->gameObject()->AddComponent<ScrollRectSnap>();
    strip->panel = scroll->content;
    strip->center = centre->GetComponent<RectTransform>();
    for (size_t k = 0; k < entries.size(); ++k) {
        const int planet = static_cast<int>(k) + 1;
        Button* chip = MakeButton("Chip" + std::to_string(planet), T(row),
                                  RectSpec::At({0.5f, 0.5f}, {kChipSpacing * k, 0}, {130, 130}),
                                  Rgb(kPlanetColours[k % 10]), std::to_string(planet), 56.0f);
        strip->bttn.push_back(chip->GetComponent<RectTransform>());
        Ref<ScrollSnap> snap(snapList);
        Ref<RectTransform> target(entries[k]->GetComponent<RectTransform>());
        chip->onClick.AddListener([snap, target] {
            if (snap && target) snap->SnapTo(target.Get());
        });
    }
    Ref<ScrollRectSnap> s(strip);
    scroll->onBeginDrag.AddListener([s] {
        if (s) s->StartDrag();
    });
    scroll->onEndDrag.AddListener([s] {
        if (s) s->EndDrag();
    });
}

GameObject* BuildOffer(Rocket& rocket, Transform* screen, const char* name, const char* title,
                       const char* text, void (Rocket::*accept)()) {
    Image* panel = MakeImage(name, screen, RectSpec::At({0.5f, 1.0f}, {0, -kOfferTop}, {900, 900}),
                             kPanel, ImageShape::RoundedRect);
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -110}, {800, 120}), title, 76.0f, kGold);
    MakeText("Text", p, RectSpec::At({0.5f, 1.0f}, {0, -220}, {800, 160}), text, 46.0f);
    Button* watch =
        MakeButton("Accept", p, RectSpec::At({0.5f, 0.0f}, {0, 300}, {620, 160}), kVideo);
    MakeIcon("Icon", T(watch), RectSpec::At({0.0f, 0.5f}, {70, 0}, {70, 70}), "video");
    MakeText("Label", T(watch), RectSpec::At({0.5f, 0.5f}, {40, 0}, {460, 110}), "Play it", 56.0f);
    OnClick(watch, &rocket, [accept](Rocket& r) { (r.*accept)(); });
    Button* skip = MakeButton("NoThanks", p, RectSpec::At({0.5f, 0.0f}, {0, 130}, {620, 130}), kDim,
                              "Fly on", 50.0f);
    OnClick(skip, &rocket, [](Rocket& r) { r.Next(); });
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

}  // namespace

void BuildPlanetMap(Rocket& rocket, GameCanvas& canvas, int planets) {
    // The shade takes no touches: the thumb still walks the player off the pad.
    Image* shade = MakeImage("MapUI", T(&canvas), RectSpec::Fill(), kShade);
    shade->raycastTarget = false;
    Image* map = MakeImage("Map", T(shade), RectSpec::At({0.5f, 1.0f}, {0, -kMapTop}, {940, 1150}),
                           kPanel, ImageShape::RoundedRect);
    MakeText("Title", T(map), RectSpec::At({0.5f, 1.0f}, {0, -30}, {800, 100}), "Planets", 70.0f,
             kGold);
    std::vector<PlanetUIElement*> entries;
    ScrollRect* list = BuildList(rocket, T(map), planets, entries);
    BuildStrip(T(map), *list, entries);

    rocket.MapUI = shade->gameObject();
    rocket.Map = map->gameObject();
    rocket.Bonus =
        BuildOffer(rocket, T(shade), "Bonus", "Drop level!",
                   "Fall through the sky and grab the gems on the way down", &Rocket::BonusLevel);
    rocket.Bonus2 = BuildOffer(rocket, T(shade), "Bonus2", "Bonus level!",
                               "Dig open the banks for a pile of cash", &Rocket::Bonus2Level);
    rocket.Dungeon = BuildOffer(rocket, T(shade), "Dungeon", "Dungeon!",
                                "Dig through the dungeon to its treasure", &Rocket::DungeonLevel);
    shade->gameObject()->SetActive(false);
}

}  // namespace siphon
