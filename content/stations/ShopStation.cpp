/*
 * Builds the shop stall and, when there is a canvas, its popup filled from shop.json.
 * BuildShopStation loads the text, ReadShopCatalog parses it, ReadKind checks the entries of one
 * kind, and BuildScreen turns each kind into a tab and a list whose rows come from BuildEntry. One
 * index from 0 to 2 ties together the tab name, the ShopItemType value and the catalogue slot, so
 * those orders must agree. Buttons call back into ShopItem for a row and into Shop for the screen.
 */
#include "content/stations/ShopStation.h"

#include "content/ContentAssets.h"
#include "content/models/LowPoly.h"
#include "content/models/ModelParts.h"
#include "content/stations/StationSign.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/Shop.h"
#include "game/player/PlayerCtrl.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

constexpr float kTriggerRadius = 1.3f;  // m: the stall and a step around it
// Item indices therefore run from 0 to 10. ReadKind enforces this before any row is built, so a
// higher index never reaches a ShopItem.
constexpr std::size_t kMaxItems = 11;   // characters of an owned text
const Color kPanel = Rgb(0x1c2833, 0.95f);
const Color kRow = Rgb(0x2a3b4c);
const Color kTab = Rgb(0x3a4f63);
const Color kTabOn = Rgb(0x5a7fa8);
const Color kBuy = Rgb(0x3cb371);
const Color kVideo = Rgb(0xe8a33a);
const Color kTry = Rgb(0x5a7fa8);
const Color kGold = Rgb(0xffd34d);

// Counter, posts, roof and goods all stand at z = -0.45, which leaves the front half of the round
// deck open to step onto.
void BuildModel(GameObject& root) {
    MeshBuilder mesh;
    mesh.Tube(Vec3(0.0f), kUp, 0.12f, 1.0f, 0.95f, 10, Hex(0x2e3d4f))
        .Tube(Vec3(0.0f, 0.12f, 0.0f), kUp, 0.03f, 0.85f, 0.85f, 10, Hex(0xb06ad9))
        .Box(Vec3(0.0f, 0.45f, -0.45f), Vec3(0.7f, 0.3f, 0.25f), Hex(0x8c5a2b))
        .Box(Vec3(-0.62f, 1.0f, -0.45f), Vec3(0.05f, 0.6f, 0.05f), Hex(0x5a6672))
        .Box(Vec3(0.62f, 1.0f, -0.45f), Vec3(0.05f, 0.6f, 0.05f), Hex(0x5a6672))
        .Box(Vec3(0.0f, 1.62f, -0.45f), Vec3(0.8f, 0.06f, 0.45f), Hex(0xb06ad9))
        .Box(Vec3(0.0f, 0.85f, -0.45f), Vec3(0.14f, 0.14f, 0.14f), Hex(0xffd34d));
    AddMeshPart(root.transform(), "Model", mesh, MakeModelMaterial("ShopStation"));
}

// One entry: the name on the left, "Try" and the buy, video or equip control on the right.
ShopItem* BuildEntry(Transform* list, ShopItemType type, int index, const ShopEntry& entry,
                     ChunkManager& level, PlayerCtrl* player) {
    // Rows are 140 apart and 125 tall, leaving a gap of 15: index 0 sits at -70, index 2 at -350.
    const float y = -70.0f - 140.0f * static_cast<float>(index);
    Image* row = MakeImage(entry.name, list, RectSpec::At({0.5f, 1.0f}, {0, y}, {900, 125}), kRow,
                           ImageShape::RoundedRect);
    Transform* r = T(row);
    MakeText("Name", r, RectSpec::At({0.0f, 0.5f}, {30, 0}, {330, 90}), entry.name, 46.0f)
        ->alignment = HorizontalAlign::Left;
    auto* item = row->gameObject()->AddComponent<ShopItem>();
    item->itemType = type;
    // This is the place in the list after nameless entries are dropped. Inserting or reordering
    // entries in shop.json changes the number an item goes by.
    item->index = index;
    item->itemDescription = entry.description;
    item->Cost = entry.cost;
    item->VisibleOnOwned = entry.visibleOnOwned;
    item->level = &level;
    item->player = player;

    Button* tryOn =
        MakeButton("Try", r, RectSpec::At({1.0f, 0.5f}, {-290, 0}, {170, 100}), kTry, "Try", 42.0f);
    OnClick(tryOn, item, [](ShopItem& i) { i.Try(); });

    // Buy, Claim, Worn and Use occupy the same rectangle, so just one of them can be shown
    // sensibly at a time. The item is handed all four to switch between; a new control placed here
    // needs the same treatment.
    Button* buy = MakeButton("Buy", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {250, 100}), kBuy);
    MakeIcon("Coin", T(buy), RectSpec::At({0.0f, 0.5f}, {20, 0}, {56, 56}), "coin");
    // The "0" is a placeholder; the price itself goes to the item as Cost.
    item->CostText =
        MakeText("Cost", T(buy), RectSpec::At({0.5f, 0.5f}, {30, 0}, {170, 80}), "0", 46.0f);
    item->BuyButton = buy;
    OnClick(buy, item, [](ShopItem& i) { i.Buy(); });

    Button* claim =
        MakeButton("Claim", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {250, 100}), kVideo);
    MakeIcon("Video", T(claim), RectSpec::At({0.0f, 0.5f}, {20, 0}, {56, 56}), "video");
    MakeText("Free", T(claim), RectSpec::At({0.5f, 0.5f}, {30, 0}, {170, 80}), "Free", 44.0f);
    item->ClaimButton = claim->gameObject();
    OnClick(claim, item, [](ShopItem& i) { i.AdBuy(); });

    // Worn items show a label where the equip control would be.
    item->WornLabel =
        MakeText("Worn", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {250, 100}), "Worn", 44.0f, kGold)
            ->gameObject();
    Button* use =
        MakeButton("Use", r, RectSpec::At({1.0f, 0.5f}, {-20, 0}, {250, 100}), kBuy, "Use", 46.0f);
    item->UseButton = use->gameObject();
    item->UseButton->SetActive(false);  // until the item is owned
    OnClick(use, item, [](ShopItem& i) { i.Use(); });
    return item;
}

GameObject* BuildScreen(Shop& shop, const ShopCatalog& catalog, ChunkManager& level,
                        PlayerCtrl* player, GameCanvas& canvas) {
    GameObject* root = MakeRect("ShopPopup", &canvas.gameObject()->transform(), RectSpec::Fill());
    Image* panel = MakeImage("Box", &root->transform(),
                             {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 435}, {960, 1150}},
                             kPanel, ImageShape::RoundedRect);
    // Shop gets the panel as Box, while the full-canvas root returned below becomes its UIPopUp;
    // the two are different objects.
    shop.Box = panel->gameObject()->GetComponent<RectTransform>();
    Transform* p = T(panel);
    MakeText("Title", p, RectSpec::At({0.5f, 1.0f}, {0, -70}, {600, 100}), "Shop", 70.0f, kGold);

    const char* tabNames[3] = {"Skins", "Vacuums", "Vehicles"};
    std::vector<GameObject*> lists;
    std::vector<Button*> tabs;
    for (int k = 0; k < 3; ++k) {
        // Stretched to the panel and hung from its top edge: with a panel 1150 tall, the list
        // starts 250 down, is 1150 - 260 = 890 tall, and ends 10 above the bottom.
        GameObject* list = MakeRect(
            tabNames[k], p, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0, -250}, {0, -260}});
        // The list's own rect starts below the tabs.
        const auto type = static_cast<ShopItemType>(k);
        const std::vector<ShopEntry>& entries = catalog.kinds[k];
        for (std::size_t i = 0; i < entries.size(); ++i)
            BuildEntry(&list->transform(), type, static_cast<int>(i), entries[i], level, player);
        // The skins list starts visible, matching the tab lit below; change both together.
        list->SetActive(k == 0);
        lists.push_back(list);
        tabs.push_back(
            MakeButton(std::string("Tab") + tabNames[k], p,
                       RectSpec::At({0.5f, 1.0f}, {-300.0f + 300.0f * k, -185}, {280, 100}), kTab,
                       tabNames[k], 44.0f));
    }
    // The shown kind's tab is lit.
    std::vector<Ref<Image>> tabImages;
    // An entry is added even if a tab has no Image, which keeps position j the image of tab j; the
    // null is caught where it is used.
    for (Button* tab : tabs) tabImages.emplace_back(tab->GetComponent<Image>());
    if (tabImages[0]) tabImages[0]->color = kTabOn;
    for (int k = 0; k < 3; ++k) {
        std::vector<Ref<GameObject>> all(lists.begin(), lists.end());
        // Captured by value because the handler runs long after these local vectors are gone. The
        // copies hold Refs, so an object destroyed in the meantime is skipped, and k stays fixed
        // to the tab the handler was made for.
        OnClick(tabs[static_cast<std::size_t>(k)], &shop, [all, tabImages, k](Shop&) {
            for (std::size_t j = 0; j < 3; ++j) {
                const bool shown = static_cast<int>(j) == k;
                if (all[j]) all[j]->SetActive(shown);
                if (tabImages[j]) tabImages[j]->color = shown ? kTabOn : kTab;
            }
        });
    }
    Button* close =
        MakeButton("Close", p, RectSpec::At({1.0f, 1.0f}, {-30, -30}, {110, 110}), Rgb(0x5a6672));
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    OnClick(close, &shop, [](Shop& s) { s.Close(); });
    // Hidden last, once rows and buttons are in place; the popup must be activated to be seen.
    root->SetActive(false);
    return root;
}

// Returns the usable entries of one kind in file order. A bad entry costs just itself and a
// missing list just its tab, so one mistake does not empty the shop.
std::vector<ShopEntry> ReadKind(const Json& root, std::string_view kind) {
    std::vector<ShopEntry> out;
    const Json* list = JsonFind(root, std::string(kind).c_str());
    if (!list || !list->is_array()) {
        Log::Warn("shop.json: no \"{}\" list; that tab stays empty", kind);
        return out;
    }
    for (const Json& item : *list) {
        ShopEntry e;
        const Json* name = JsonFind(item, "name");
        // The name is the one required field: the row shows it and the later price warning quotes
        // it.
        if (!name || !JsonGet(*name, e.name)) {
            Log::Warn("shop.json: a {} without a name is left out", kind);
            continue;
        }
        // A missing price keeps the default silently; one that is present but unreadable is
        // logged.
        if (const Json* cost = JsonFind(item, "cost"); cost && !JsonGet(*cost, e.cost))
            Log::Warn("shop.json: the price of {} is not a number; keeping {}", e.name, e.cost);
        // Anything lower is raised, -7 to -1 for instance, so -1 is the smallest cost a ShopItem
        // can receive.
        if (e.cost < -1) e.cost = -1;
        // Both fields are optional and the read results are ignored, so a value of the wrong type
        // passes without a warning here.
        if (const Json* d = JsonFind(item, "description")) JsonGet(*d, e.description);
        if (const Json* v = JsonFind(item, "visibleOnOwned")) JsonGet(*v, e.visibleOnOwned);
        out.push_back(std::move(e));
    }
    // Checked after the nameless entries are gone, so they do not use up places. With 13 named
    // entries, the log says 13 and the first 11 stay.
    if (out.size() > kMaxItems) {
        Log::Warn("shop.json: {} {} entries; the shop holds {}", out.size(), kind, kMaxItems);
        out.resize(kMaxItems);
    }
    return out;
}

}  // namespace

ShopCatalog ReadShopCatalog(std::string_view text) {
    ShopCatalog catalog;
    Json root;
    std::string error;
    // Valid JSON that is not an object, such as a bare list, leaves the error text empty, hence
    // the substitute wording in the log.
    if (!JsonParse(text, root, error) || !root.is_object()) {
        Log::Error("shop.json is not usable ({}); the shop is empty",
                   error.empty() ? "not an object" : error);
        return catalog;
    }
    for (int k = 0; k < 3; ++k)
        catalog.kinds[k] = ReadKind(root, ShopItemTypeName(static_cast<ShopItemType>(k)));
    return catalog;
}

Shop* BuildShopStation(ChunkManager& level, PlayerCtrl* player, GameCanvas* canvas, Vec3 position) {
    GameObject* root = GameObject::Create("Shop");
    root->transform().SetPosition(position);
    BuildModel(*root);
    // Centred 0.6 up, the sphere reaches about 1.15 from the middle at floor level, slightly past
    // the deck's radius of 1.
    auto* trigger = root->AddComponent<SphereCollider>(kTriggerRadius, Vec3(0.0f, 0.6f, 0.0f));
    trigger->SetIsTrigger(true);
    auto* shop = root->AddComponent<Shop>();
    shop->level = &level;
    shop->player = player;
    // Without a canvas the stall and its trigger still exist, but UIPopUp is left unset and no
    // sign is added.
    if (canvas) {
        auto text = AssetText("shop.json");
        // A missing asset gives an empty catalogue, so the popup still opens with three empty
        // tabs.
        const ShopCatalog catalog = text ? ReadShopCatalog(*text) : ShopCatalog{};
        shop->UIPopUp = BuildScreen(*shop, catalog, level, player, *canvas);
        AddStationSign(*root, *canvas, "SHOP");
    }
    return shop;
}

}  // namespace siphon
