/*
 * Builds the quest panel inside the level canvas, its daily and lifetime rows, the quest icon
 * table and the notice for a finished quest. AddLevelQuests is the way in: it finds the quest
 * manager through the game core, ties it to this level's canvas and has the panel built. Rows,
 * tabs and buttons are created once and stored on the panel component, and clicks reach it through
 * references tested at click time. The panel ends up hidden until the canvas's quest button opens
 * it.
 */
#include "content/scenes/QuestPanelLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "game/core/GameCore.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/DailyQuestReset.h"
#include "game/meta/QuestCanvas.h"
#include "game/meta/QuestCompleteItem.h"
#include "game/meta/QuestItem.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Color kGold = Rgb(0xffd34d);
const Color kPanel = Rgb(0x22313f);
const Color kRow = Rgb(0x2d4052);
const Color kDim = Rgb(0x5a6672);
const Color kTabOn = Rgb(0x7a4fd0);
const Color kClaim = Rgb(0x4cd964);
const Color kMark = Rgb(0xff3b30);

constexpr float kRowHeight = 210.0f;  ///< canvas units
constexpr float kRowGap = 18.0f;
// Serves as both the clip's length and the moment its shrinking ends, so the two stay in step.
constexpr float kNoticeSeconds = 2.6f;

Transform* T(GameObject* object) {
    return &object->transform();
}
// A rect across the top of its parent, `top` units down from the parent's top edge.
RectSpec TopRow(float top, float height, float inset = 0.0f) {
    // Anchored to both top corners, so the width follows the parent: an inset of 10 makes the row
    // 20 units narrower than it.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-2.0f * inset, height}};
}

// Adds a listener and leaves those already on the button in place, which matters for the quest
// button that the canvas owns.
template <class F>
void OnClick(Button* button, F action) {
    button->onClick.AddListener(std::move(action));
}

// Builds row k of a list and returns its component with the display parts linked. Texts start
// empty or at zero and the icon is a placeholder.
QuestItem* BuildRow(Transform* list, int k, bool lifeTime, QuestCanvas* panel) {
    // Rows are 228 units apart, height plus gap, so k = 2 starts 456 units below the top of the
    // list.
    Image* back = MakeImage("Quest" + std::to_string(k + 1), list,
                            TopRow(static_cast<float>(k) * (kRowHeight + kRowGap), kRowHeight, 10),
                            kRow, ImageShape::RoundedRect);
    Transform* r = T(back);
    auto* item = back->gameObject()->AddComponent<QuestItem>();
    item->isLifeTime = lifeTime;
    item->questCanvas = panel;
    item->QuestImage =
        MakeIcon("Icon", r, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {130, 130}}, "check");
    // Starts 180 units in, past the icon, and is 440 narrower than the row. That leaves 260 units
    // free at the right for the 220-wide claim button.
    Text* title = MakeText("Title", r, {{0, 1}, {1, 1}, {0, 1}, {180, -22}, {-440, 70}}, "", 44.0f);
    title->alignment = HorizontalAlign::Left;
    item->QuestText = title;

    Image* bar = MakeImage("Progress", r, {{0, 0}, {1, 0}, {0, 0}, {180, 30}, {-440, 64}},
                           Rgb(0x17222d), ImageShape::RoundedRect);
    Image* fill = MakeImage("Fill", T(bar), RectSpec::Fill(6.0f), kGold, ImageShape::RoundedRect);
    // Progress shows as a horizontal fill of the image, so the rect keeps its size.
    fill->filled = true;
    fill->fillMethod = FillMethod::Horizontal;
    fill->raycastTarget = false;
    item->ProgressFill = fill;
    item->ProgressText = MakeText("Amount", T(bar), RectSpec::Fill(4.0f), "", 38.0f);

    // The reward and the claim button share the right end; the claimed mark takes their place.
    Button* claim = MakeButton("Claim", r, RectSpec::At({1, 0.5f}, {-24, 0}, {220, 150}), kClaim);
    Transform* c = T(claim);
    MakeIcon("Coin", c, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 26}, {60, 60}}, "coin");
    Text* reward =
        MakeText("Reward", c, {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {80, 26}, {-90, 64}}, "0", 46.0f);
    reward->alignment = HorizontalAlign::Left;
    item->RewardText = reward;
    MakeText("Label", c, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 56}}, "Claim", 40.0f);
    item->ClaimButton = claim;
    // The handler keeps a reference and tests it on each click, so a row that is gone is not
    // called.
    Ref<QuestItem> itemRef(item);
    OnClick(claim, [itemRef] {
        if (itemRef) itemRef->Claim();
    });

    GameObject* claimed = MakeRect("Claimed", r, RectSpec::At({1, 0.5f}, {-24, 0}, {220, 150}));
    MakeIcon("Check", T(claimed), RectSpec::At({0.5f, 1}, {0, -6}, {80, 80}), "check", kClaim);
    MakeText("Text", T(claimed), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 56}}, "Claimed", 40.0f,
             kClaim);
    claimed->SetActive(false);
    item->Claimed = claimed;
    return item;
}

// A tab button with its reward-waiting mark in the corner.
Button* Tab(const char* name, Transform* panel, float x, GameObject*& mark) {
    Button* tab =
        MakeButton(name, panel, RectSpec::At({0.5f, 1}, {x, -205}, {440, 110}), kDim, name, 48.0f);
    Image* dot = MakeImage("Mark", T(tab), RectSpec::At({1, 1}, {12, 12}, {50, 50}), kMark,
                           ImageShape::Circle);
    // The mark overlaps the tab's corner, so it must not catch touches meant for the tab.
    dot->raycastTarget = false;
    dot->gameObject()->SetActive(false);
    // The tab is the return value, so the mark goes back through the reference parameter, for the
    // panel to switch on later.
    mark = dot->gameObject();
    return tab;
}

// Under the daily rows: four fresh daily quests for a video.
void BuildDailyQuestReset(Transform& list, QuestCanvas& panel, QuestManager& quests) {
    Button* button =
        MakeButton("NewQuests", &list, RectSpec::At({0.5f, 0.0f}, {0, 100}, {640, 140}),
                   Rgb(0xe8a33a), "New quests", 50.0f);
    MakeIcon("Video", T(button), {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 90}}, "video");
    auto* reset = button->gameObject()->AddComponent<ResetDaily>();
    reset->questCanvas = &panel;
    reset->questManager = &quests;
    // Takes the first kDailyCount entries of the panel's rows, so it must run after the daily rows
    // are added, and those must come before the lifetime ones.
    for (int k = 0; k < QuestManager::kDailyCount; ++k)
        reset->questItems.push_back(panel.questItems[static_cast<std::size_t>(k)]);
    Ref<ResetDaily> target(reset);
    OnClick(button, [target] {
        if (target) target->Use();
    });
}

}  // namespace

// The table is indexed by the numeric value of QuestType, so a new type needs its own entry here.
// Some types share a picture and differ by tint: UseMagnet and UseStackBoost are both an arrow,
// one red and one blue.
std::array<QuestIcon, kQuestTypeCount> QuestIconSet() {
    std::array<QuestIcon, kQuestTypeCount> icons;
    auto set = [&icons](QuestType type, const char* icon, Color tint) {
        icons[static_cast<std::size_t>(type)] = {icon, tint};
    };
    set(QuestType::CollectGems, "gem", colors::kWhite);
    set(QuestType::CollectAutoMinerGem, "gem", Rgb(0x9fd8ff));
    set(QuestType::BreakTreasureStone, "cash", Rgb(0xffd34d));
    set(QuestType::UseMagnet, "arrow", Rgb(0xff6b6b));
    set(QuestType::UseStackBoost, "arrow", Rgb(0x6bc5ff));
    set(QuestType::UseSuckerBoost, "arrow", Rgb(0x8cff8c));
    set(QuestType::UseDrone, "play", Rgb(0xc0c8d0));
    set(QuestType::UseDynamite, "arrow", Rgb(0xff9f43));
    set(QuestType::UseAllPowers, "star", Rgb(0xff6bd6));
    set(QuestType::UseMagnetStacker, "star", Rgb(0xb48cff));
    set(QuestType::UseSuckerMagnet, "star", Rgb(0xffd36b));
    set(QuestType::UseStackerSucker, "star", Rgb(0x6bffd8));
    set(QuestType::Collect3Stars, "star", colors::kWhite);
    set(QuestType::Worker1Unlock, "lock", Rgb(0x9fd8ff));
    set(QuestType::Worker2Unlock, "lock", Rgb(0xb48cff));
    set(QuestType::AutoMinerUnlocked, "gear", colors::kWhite);
    set(QuestType::CollectFossil, "bone", colors::kWhite);
    set(QuestType::UseJetpack, "arrow", Rgb(0xc0c8d0));
    return icons;
}

// Describes how to build the notice on a given root: a stretched rect, a box that lets touches
// through, an icon, two texts and the animation. Icon and Info are linked on the component so they
// can be filled in for the quest at hand.
Template QuestNoticeTemplate() {
    return Template("QuestComplete", [](GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->Stretch();
        Image* box = MakeImage("Box", T(&root), RectSpec::Fill(), Rgb(0x1c2833, 0.94f),
                               ImageShape::RoundedRect);
        box->raycastTarget = false;
        auto* item = root.AddComponent<QuestCompleteItem>();
        item->Icon = MakeIcon("Icon", T(box),
                              {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120}}, "check");
        MakeText("Heading", T(box), {{0, 1}, {1, 1}, {0, 1}, {170, -12}, {-200, 56}},
                 "Quest complete!", 40.0f, kGold)
            ->alignment = HorizontalAlign::Left;
        Text* info =
            MakeText("Info", T(box), {{0, 0}, {1, 0}, {0, 0}, {170, 14}, {-200, 76}}, "", 52.0f);
        info->alignment = HorizontalAlign::Left;
        item->Info = info;
        // Pops in, holds so it can be read, and shrinks away; the end removes it.
        auto* anim = root.AddComponent<Animation>();
        anim->AddClip({"Show", kNoticeSeconds, false, [](GameObject& o, float t) {
                           // Scale is the smaller of the two ramps, with a slight swell while
                           // growing. At 0.1 s the first ramp is 0.5 and the scale 0.54; from 0.2
                           // s to 2.35 s it holds at 1; at 2.475 s it is back to 0.5, and at 2.6 s
                           // it is 0.
                           const float in = std::clamp(t / 0.2f, 0.0f, 1.0f);
                           const float out = std::clamp((kNoticeSeconds - t) / 0.25f, 0.0f, 1.0f);
                           const float s =
                               std::min(in, out) * (1.0f + 0.08f * std::sin(in * 3.14159265f));
                           o.transform().SetLocalScale(Vec3(s, s, 1.0f));
                       }});
        item->animation = anim;
    });
}

// Creates the panel under the canvas and returns it closed. The shade fills the canvas and carries
// the component, so switching that one object shows or hides everything.
QuestCanvas* BuildQuestPanel(GameCanvas& canvas, QuestManager& quests, ChunkManager& level) {
    Transform* root = &canvas.transform();
    Image* shade = MakeImage("QuestPanel", root, RectSpec::Fill(), Rgb(0x000000, 0.6f));
    auto* panel = shade->gameObject()->AddComponent<QuestCanvas>();
    panel->questManager = &quests;
    panel->level = &level;
    panel->gameCanvas = &canvas;

    Image* box = MakeImage("Panel", T(shade), RectSpec::At({0.5f, 0.5f}, {0, -40}, {1010, 1560}),
                           kPanel, ImageShape::RoundedRect);
    Transform* p = T(box);
    MakeText("Title", p, RectSpec::At({0.5f, 1}, {0, -80}, {700, 110}), "Quests", 76.0f, kGold);
    Button* close = MakeButton("Close", p, RectSpec::At({1, 1}, {-24, -24}, {120, 120}), kDim);
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    panel->CloseButton = close;
    Ref<QuestCanvas> panelRef(panel);
    OnClick(close, [panelRef] {
        // The panel and the canvas are tested separately: without a canvas the press is skipped
        // but the panel still closes.
        if (!panelRef) return;
        if (GameCanvas* c = panelRef->gameCanvas.Get()) c->ButtonPress();
        panelRef->Close();
    });

    GameObject* dailyMark = nullptr;
    GameObject* lifeMark = nullptr;
    Button* dailyButton = Tab("Daily", p, -230, dailyMark);
    Button* lifeButton = Tab("Lifetime", p, 230, lifeMark);
    panel->QuestDailyMark = dailyMark;
    panel->QuestLifeMark = lifeMark;

    // Both lists fill the panel below the tabs; one shows at a time.
    const RectSpec listArea{{0, 0}, {1, 1}, {0.5f, 1}, {0, -345}, {-40, -385}};
    // On the 1010 by 1560 panel this area is 970 by 1175: it starts 345 units below the top edge
    // and leaves 40 free at the bottom.
    GameObject* dailyList = MakeRect("DailyList", p, listArea);
    for (int k = 0; k < QuestManager::kDailyCount; ++k)
        panel->questItems.emplace_back(BuildRow(T(dailyList), k, false, panel));
    BuildDailyQuestReset(*T(dailyList), *panel, quests);

    // Only the lifetime list scrolls. Its fully transparent image holds the scroll component, and
    // the rows sit on a taller content rect inside it.
    Image* view = MakeImage("LifetimeList", p, listArea, Rgb(0x000000, 0.0f));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = MovementType::Clamped;
    // Makes enough rows for the longer of the two lists. With 3 active and 8 in all there are 8
    // rows and a content height of 1824, more than the 1175 in view.
    const int lifeRows = static_cast<int>(
        std::max(quests.lifeTimeQuest.LifeTimeActive.size(), quests.LifeTime.size()));
    GameObject* content = MakeRect(
        "Content", T(view), TopRow(0, static_cast<float>(lifeRows) * (kRowHeight + kRowGap)));
    scroll->content = content->GetComponent<RectTransform>();
    for (int k = 0; k < lifeRows; ++k)
        panel->questItems.emplace_back(BuildRow(T(content), k, true, panel));

    panel->dailyTab = dailyList;
    panel->lifeTab = view->gameObject();
    panel->lifeScroll = scroll;
    // The tab images and both colours are handed over so the panel can mark which tab is showing.
    panel->dailyTabLook = dailyButton->GetComponent<Image>();
    panel->lifeTabLook = lifeButton->GetComponent<Image>();
    panel->tabShown = kTabOn;
    panel->tabHidden = kDim;
    // Captures the reference by value, so the copies held by the two tab buttons stay valid after
    // this function returns.
    auto showTab = [panelRef](bool lifeTime) {
        if (!panelRef) return;
        if (GameCanvas* c = panelRef->gameCanvas.Get()) c->ButtonPress();
        panelRef->ShowTab(lifeTime);
    };
    OnClick(dailyButton, [showTab] { showTab(false); });
    OnClick(lifeButton, [showTab] { showTab(true); });
    // Called directly rather than through the click helper, so no button press is sent while
    // building. It follows the lines that fill in the tab fields.
    panel->ShowTab(false);

    // The quest button is optional: with no object, or no Button on it, the panel is built without
    // this way to open it.
    if (GameObject* button = canvas.QuestButton.Get())
        if (auto* questButton = button->GetComponent<Button>())
            OnClick(questButton, [panelRef] {
                if (panelRef) panelRef->Open();
            });
    shade->gameObject()->SetActive(false);
    return panel;
}

// Does nothing when there is no game core or its quest manager is not a QuestManager; the level
// then has no quest panel.
void AddLevelQuests(GameCanvas& canvas, ChunkManager& level) {
    GameCore* core = GameCore::Instance();
    auto* quests = core ? dynamic_cast<QuestManager*>(core->questManager.component()) : nullptr;
    if (!quests) return;
    // The manager comes from the core, not from the level, so each call points it at the canvas
    // just built.
    quests->gameCanvas = &canvas;
    BuildQuestPanel(canvas, *quests, level);
}

}  // namespace siphon
