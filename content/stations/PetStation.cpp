/*
 * Builds the pet station: the kennel with its trigger, the popup with two slots and a pet list for
 * each, and the bare base that stands in for it. BuildPetStation creates the PetController, fills
 * its petInfos through ReadPets, and then lets BuildPopup make one row per pet, so the list must
 * be loaded before the popup. The widgets that change are stored in the controller's fields, and
 * the buttons call the controller or a row's PetItem. The station is returned inactive and the
 * base active.
 */
#include "content/stations/PetStation.h"

#include <cmath>
#include <string>

#include "content/ContentAssets.h"
#include "content/models/LowPoly.h"
#include "content/models/ModelParts.h"
#include "content/models/PetModels.h"
#include "content/models/PowerUpModels.h"
#include "content/stations/StationPopup.h"
#include "content/stations/StationSign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/PetController.h"
#include "game/meta/PetItem.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kTriggerRadius = 1.3f;
const Color kPanel = Rgb(0x1c2833, 0.95f);
const Color kCard = Rgb(0x2a3b4c);
const Color kUse = Rgb(0x3cb371);
const Color kVideo = Rgb(0xe8a33a);
const Color kChoose = Rgb(0x5a7fa8);
const Color kGold = Rgb(0xffd34d);

void BuildModel(GameObject& root) {
    MeshBuilder mesh;
    mesh.Tube(Vec3(0.0f), kUp, 0.12f, 1.0f, 0.95f, 10, Hex(0x2e3d4f))
        .Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 0.03f, 0.85f, 0.85f, 10, Hex(0xe8a33a))
        .Box(Vec3(0.0f, 0.45f, -0.4f), Vec3(0.5f, 0.33f, 0.35f), Hex(0xc98b4f))
        .Tube(Vec3(0.0f, 0.78f, -0.4f), kUp, 0.35f, 0.62f, 0.0f, 4, Hex(0xe04040))
        .Ball(Vec3(0.0f, 0.4f, -0.04f), 0.14f, 3, 8, Hex(0x1c2833), Vec3(1.0f, 1.2f, 0.3f));
    AddMeshPart(root.transform(), "Model", mesh, MakeModelMaterial("PetStation"));
}

// The widgets of one slot that BuildPopup still needs: three to hand to the controller, and the
// card to hang the slot's buttons on.
struct SlotCard {
    Text* name;
    Text* description;
    Image* icon;
    Transform* card;
};

// `x` is the card's middle measured from the panel's middle. At -230 and 230 with a width of 430,
// the cards span -445 to -15 and 15 to 445, leaving 30 between them.
SlotCard BuildSlot(Transform* panel, float x, const char* title) {
    Image* card = MakeImage(title, panel, RectSpec::At({0.5f, 1.0f}, {x, -150}, {430, 270}), kCard,
                            ImageShape::RoundedRect);
    Transform* c = T(card);
    MakeText("Title", c, RectSpec::At({0.5f, 1.0f}, {0, -35}, {400, 60}), title, 40.0f, kGold);
    SlotCard out{};
    out.icon = MakeIcon("Icon", c, RectSpec::At({0.0f, 1.0f}, {25, -75}, {90, 90}), "star");
    // A hidden icon and a name of "-" are the look of a slot with no pet in it.
    out.icon->gameObject()->SetActive(false);
    out.name = MakeText("Name", c, RectSpec::At({0.0f, 1.0f}, {130, -90}, {280, 60}), "-", 44.0f);
    out.name->alignment = HorizontalAlign::Left;
    out.description =
        MakeText("Description", c, RectSpec::At({0.5f, 1.0f}, {0, -165}, {410, 50}), "", 32.0f);
    out.card = c;
    return out;
}

// One pet of a list: icon, name and bonus, and the control that puts it in the list's slot.
void BuildPetRow(Transform* list, int index, int slot, PetController& station) {
    // Rows are 105 high on a step of 115, which leaves 10 between them; row 2 starts at -10 - 230
    // = -240.
    const float y = -10.0f - 115.0f * static_cast<float>(index);
    Image* row =
        MakeImage("Pet" + std::to_string(index), list,
                  RectSpec::At({0.5f, 1.0f}, {0, y}, {880, 105}), kCard, ImageShape::RoundedRect);
    Transform* r = T(row);
    auto* item = row->gameObject()->AddComponent<PetItem>();
    item->controller = &station;
    // PetIndex takes the slot, 1 or 2, while index is the pet's place in petInfos. Both are ints,
    // so swapping them would compile and point the row at the wrong pet and slot.
    item->PetIndex = slot;
    item->index = index;
    item->icon = MakeIcon("Icon", r, RectSpec::At({0.0f, 0.5f}, {60, 0}, {80, 80}), "star");
    item->NameText =
        MakeText("Name", r, RectSpec::At({0.0f, 0.5f}, {230, 18}, {240, 55}), "???", 40.0f);
    item->InfoText =
        MakeText("Info", r, RectSpec::At({0.0f, 0.5f}, {330, -24}, {440, 45}), "???", 30.0f, kGold);
    Button* use =
        MakeButton("Use", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {200, 85}), kUse, "Use", 42.0f);
    item->UseButton = use;
    // The listener tests this Ref before using it, so a click does nothing once the Ref is empty.
    Ref<PetItem> target(item);
    use->onClick.AddListener([target] {
        if (target) target->Use();
    });
}

GameObject* BuildList(Transform* panel, const char* name, int slot, PetController& station) {
    const float rows = static_cast<float>(station.petInfos.size());
    // The height matches the rows exactly: with 4 pets the last row starts at 10 + 345 and ends at
    // 460, which is 4 * 115. An empty list gives a height of 0.
    GameObject* list =
        MakeRect(name, panel, RectSpec::At({0.5f, 1.0f}, {0, -445}, {900, 115 * rows}));
    for (int k = 0; k < static_cast<int>(station.petInfos.size()); ++k)
        BuildPetRow(&list->transform(), k, slot, station);
    return list;
}

GameObject* BuildPopup(PetController& station, GameCanvas& canvas) {
    const float rows = static_cast<float>(station.petInfos.size());
    // The height grows with the list: the 475 covers the 445 above the list and 30 below it, so 4
    // pets make a panel of 935.
    StationPopup popup = BuildStationPopup(
        canvas, "PetPopup",
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 300}, {960, 475.0f + 115.0f * rows}}, kPanel,
        "Pets");
    Transform* p = popup.body;

    SlotCard one = BuildSlot(p, -230.0f, "Slot 1");
    SlotCard two = BuildSlot(p, 230.0f, "Slot 2");
    station.Pet1Name = one.name;
    station.Pet1Des = one.description;
    station.Pet1Icon = one.icon;
    station.Pet2Name = two.name;
    station.Pet2Des = two.description;
    station.Pet2Icon = two.icon;

    Button* choose1 = MakeButton("Choose", one.card, RectSpec::At({0.5f, 0.0f}, {0, 45}, {240, 70}),
                                 kChoose, "Choose", 36.0f);
    // The flag picks the slot: true for slot 1 here, false for slot 2 below.
    OnClick(choose1, &station, [](PetController& s) { s.ChooseFor(true); });
    Button* ad =
        MakeButton("Pet2Ad", two.card, RectSpec::At({0.5f, 0.0f}, {0, 45}, {300, 70}), kVideo);
    MakeIcon("Video", T(ad), RectSpec::At({0.0f, 0.5f}, {20, 0}, {46, 46}), "video");
    MakeText("Label", T(ad), RectSpec::At({0.5f, 0.5f}, {25, 0}, {230, 60}), "Open 3 min", 34.0f);
    OnClick(ad, &station, [](PetController& s) { s.AdBuy(); });
    station.Pet2Ad = ad->gameObject();
    // Shares the bottom of the card with the video button, so the two are meant to show in turn;
    // at first the video button shows and this one is hidden. It sits 55 left of the middle to
    // make room for the clock, whose right edge comes to 125, well inside the card's half width of
    // 215.
    Button* choose2 =
        MakeButton("Pet2Button", two.card, RectSpec::At({0.5f, 0.0f}, {-55, 45}, {200, 70}),
                   kChoose, "Choose", 36.0f);
    OnClick(choose2, &station, [](PetController& s) { s.ChooseFor(false); });
    station.Pet2Button = choose2->gameObject();
    // The open slot's clock sits beside its control and hides with it.
    station.Pet2Time = MakeText("Time", T(choose2), RectSpec::At({1.0f, 0.5f}, {80, 0}, {140, 60}),
                                "3:00", 36.0f, kGold);
    station.Pet2Button->SetActive(false);

    // Both lists take the same place under the slots, so one has to be hidden while the other
    // shows. Slot 1's list is the one open at the start.
    station.Pet1Set = BuildList(p, "Pet1Set", 1, station);
    station.Pet2Set = BuildList(p, "Pet2Set", 2, station);
    station.Pet2Set->SetActive(false);

    OnClick(popup.close, &station, [](PetController& s) { s.Close(); });
    return popup.panel->gameObject();
}

}  // namespace

// Text that can't be used as a whole gives an empty list, while a bad entry costs just that one
// pet. Accepted pets keep the order of the file.
std::vector<PetInfo> ReadPets(std::string_view text) {
    std::vector<PetInfo> out;
    Json root;
    std::string error;
    if (!JsonParse(text, root, error) || !root.is_object()) {
        Log::Error("pets.json is not usable ({}); the station has no pets",
                   error.empty() ? "not an object" : error);
        return out;
    }
    const Json* list = JsonFind(root, "pets");
    if (!list || !list->is_array()) {
        Log::Error("pets.json: no \"pets\" list; the station has no pets");
        return out;
    }
    for (const Json& entry : *list) {
        PetInfo pet;
        std::string bonus;
        const Json* name = JsonFind(entry, "name");
        const Json* type = JsonFind(entry, "bonus");
        const Json* percent = JsonFind(entry, "percent");
        // The null tests come first so that no missing field is dereferenced. The finite test is
        // needed beside the range, because NaN compares false with both 0 and 100 and would pass.
        if (!name || !JsonGet(*name, pet.name) || !type || !JsonGet(*type, bonus) || !percent ||
            !JsonGet(*percent, pet.bonusPercentage) || !std::isfinite(pet.bonusPercentage) ||
            pet.bonusPercentage < 0.0f || pet.bonusPercentage > 100.0f) {
            Log::Warn(
                "pets.json: pet {} needs a name, a bonus and a percentage of 0..100; left out",
                out.size());
            continue;
        }
        // The match is exact, case included: "speed" is left out where "Speed" is accepted.
        if (bonus == "Force") {
            pet.bonusType = BonusType::Force;
        } else if (bonus == "Weight") {
            pet.bonusType = BonusType::Weight;
        } else if (bonus == "Speed") {
            pet.bonusType = BonusType::Speed;
        } else {
            Log::Warn("pets.json: {} has no bonus \"{}\"; left out", pet.name, bonus);
            continue;
        }
        // The size before the push is the place this pet is about to take, so the model number
        // equals the pet's index in the list. If the second of three entries is left out, the
        // third gets template 1.
        pet.model = PetTemplate(static_cast<int>(out.size()));
        out.push_back(std::move(pet));
    }
    return out;
}

PetStationParts BuildPetStation(ChunkManager& level, PlayerCtrl* player, GameCanvas* canvas,
                                Vec3 position) {
    PetStationParts out;
    GameObject* root = GameObject::Create("PetStation");
    root->transform().SetPosition(position);
    BuildModel(*root);
    auto* trigger = root->AddComponent<SphereCollider>(kTriggerRadius, Vec3(0.0f, 0.6f, 0.0f));
    trigger->SetIsTrigger(true);
    auto* station = root->AddComponent<PetController>();
    station->level = &level;
    station->player = player;
    // Without the asset the list stays empty, and the popup is still built, with its slots but no
    // rows.
    if (auto text = AssetText("pets.json")) station->petInfos = ReadPets(*text);
    if (canvas) {
        station->UIPopUp = BuildPopup(*station, *canvas);
        AddStationSign(*root, *canvas, "PETS");
    }
    // Switched off last, once the components and the popup are linked. The base below is an object
    // of its own and not a child, because a child would vanish along with the station.
    root->SetActive(false);
    GameObject* placeholder = GameObject::Create("PetStationPlaceholder");
    placeholder->transform().SetPosition(position);
    AddPlaceholderModel(placeholder->transform());
    out.station = station;
    out.placeholder = placeholder;
    return out;
}

}  // namespace siphon
