/*
 * Builds the daily reward window: a shade over the canvas, a box with kDailyCards cards, a close
 * button and, where the buttons column exists, a button that opens it. The card contents are read
 * from the JSON asset once and then shared. Each card carries a RewardSet that gets its index, its
 * authored reward and links to the card's parts, and its Claim button calls back into that
 * component. The canvas holds the finished window as RewardPanel.
 */
#include "content/scenes/DailyRewardPanel.h"

#include <string>

#include "content/ContentAssets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuild.h"
#include "game/levels/ChunkManager.h"
#include "game/meta/DailyRewardSet.h"
#include "game/ui/GameCanvas.h"

namespace siphon {
namespace {

const Color kPanel = Rgb(0x1c2833, 0.96f);
const Color kCard = Rgb(0x2a3b4c);
const Color kGold = Rgb(0xffd34d);
const Color kClaim = Rgb(0x3cb371);
const Color kDim = Rgb(0x5a6672);
constexpr float kCardW = 220.0f, kCardH = 330.0f, kGap = 20.0f;

// Parsed on the first call and kept for the program's life, so later calls return the same list.
// Without the asset the reader gets an empty JSON object instead.
const std::vector<DailyRewardCard>& Cards() {
    static const std::vector<DailyRewardCard> cards = [] {
        auto text = AssetText("daily_rewards.json");
        return ReadDailyRewards(text ? *text : std::string_view("{}"));
    }();
    return cards;
}

// Skin has no case here and takes the star, while SpecialName() leaves Fossil to its default. The
// two defaults differ, so a new reward type needs a case in both.
const char* SpecialIcon(RewardType type) {
    switch (type) {
        case RewardType::Fossil:
            return "bone";
        case RewardType::Vacuum:
            return "gear";
        case RewardType::Vechile:
            return "play";
        default:
            return "star";
    }
}

const char* SpecialName(RewardType type) {
    switch (type) {
        case RewardType::Skin:
            return "New skin";
        case RewardType::Vacuum:
            return "New vacuum";
        case RewardType::Vechile:
            return "New vehicle";
        default:
            return "Fossil part";
    }
}

// Four cards in the top row, three centred below.
Vec2 CardPosition(int k) {
    // x counts from the box's centre line in steps of 240 (card plus gap). Card 0 gets (0 - 1.5) *
    // 240 = -360 and card 3 gets 360; card 4 starts the second row at (0 - 1) * 240 = -240, with y
    // at -330 - 350 = -680.
    const int row = k < 4 ? 0 : 1;
    const int inRow = row == 0 ? 4 : 3;
    const int column = row == 0 ? k : k - 4;
    const float x =
        (static_cast<float>(column) - (static_cast<float>(inRow) - 1.0f) * 0.5f) * (kCardW + kGap);
    return {x, -330.0f - static_cast<float>(row) * (kCardH + kGap)};
}

// Gives each card both faces, coins and special, whatever its authored type; which one shows is a
// matter of switching CoinSet and SplSet. A new card starts on the coin face.
void BuildCard(Transform* box, int k, const DailyRewardCard& authored, GameCanvas& canvas,
               ChunkManager& level) {
    Image* back = MakeImage("Card" + std::to_string(k + 1), box,
                            RectSpec::At({0.5f, 1.0f}, CardPosition(k), {kCardW, kCardH}), kCard,
                            ImageShape::RoundedRect);
    Transform* c = T(back);
    auto* card = back->gameObject()->AddComponent<RewardSet>();
    card->index = k;
    card->authored = authored;
    card->level = &level;
    card->canvas = &canvas;
    card->DayText =
        MakeText("Day", c, RectSpec::At({0.5f, 1.0f}, {0, -40}, {200, 60}), "Day 1", 40.0f, kGold);

    GameObject* coins = MakeRect("CoinSet", c, RectSpec::Fill());
    MakeIcon("Coin", &coins->transform(), RectSpec::At({0.5f, 0.5f}, {0, 50}, {100, 100}), "coin");
    card->CoinRewardText = MakeText("Amount", &coins->transform(),
                                    RectSpec::At({0.5f, 0.5f}, {0, -25}, {200, 60}), "+0", 44.0f);
    card->CoinSet = coins;

    GameObject* special = MakeRect("SplSet", c, RectSpec::Fill());
    MakeIcon("Icon", &special->transform(), RectSpec::At({0.5f, 0.5f}, {0, 50}, {100, 100}),
             SpecialIcon(authored.type), kGold);
    Text* name =
        MakeText("Reward", &special->transform(), RectSpec::At({0.5f, 0.5f}, {0, -25}, {210, 60}),
                 SpecialName(authored.type), 34.0f);
    name->bestFit = true;
    name->minFontSize = 24.0f;
    card->SplRewardText = name;
    card->SplSet = special;
    special->SetActive(false);

    Button* claim = MakeButton("Claim", c, RectSpec::At({0.5f, 0.0f}, {0, 40}, {180, 70}), kClaim,
                               "Claim", 36.0f);
    // Starts locked, so a press cannot claim until the button is made interactable.
    claim->interactable = false;
    card->ClaimButton = claim;
    Ref<RewardSet> target(card);
    claim->onClick.AddListener([target] {
        if (target) target->Claim();
    });

    // The tick has the same anchor and offset as the Claim button, so it appears in the button's
    // place; with raycastTarget off it takes no touches.
    Image* tick = MakeIcon("Claimed", c, RectSpec::At({0.5f, 0.0f}, {0, 40}, {70, 70}), "check",
                           Rgb(0x4cd964));
    tick->raycastTarget = false;
    card->ClaimedMark = tick->gameObject();
    tick->gameObject()->SetActive(false);

    // Over everything but claims nothing: a later day's button is not interactable anyway.
    Image* dark =
        MakeImage("Dark", c, RectSpec::Fill(), Rgb(0x000000, 0.45f), ImageShape::RoundedRect);
    dark->raycastTarget = false;
    card->Dark = dark->gameObject();
}

}  // namespace

void BuildDailyRewardPanel(GameCanvas& canvas, ChunkManager& level) {
    Transform* root = &canvas.transform();
    Image* shade = MakeImage("RewardPanel", root, RectSpec::Fill(), Rgb(0x000000, 0.6f));
    Image* box = MakeImage("Panel", T(shade), RectSpec::At({0.5f, 0.5f}, {0, 0}, {1000, 1120}),
                           kPanel, ImageShape::RoundedRect);
    Transform* b = T(box);
    MakeText("Title", b, RectSpec::At({0.5f, 1.0f}, {0, -80}, {760, 110}), "Daily rewards", 72.0f,
             kGold);
    MakeText("Subtitle", b, RectSpec::At({0.5f, 1.0f}, {0, -170}, {800, 70}),
             "Come back every day for a new reward", 38.0f, Rgb(0xb8c4d0));
    const std::vector<DailyRewardCard>& cards = Cards();
    // The list is indexed without a check, so it must hold at least kDailyCards entries.
    for (int k = 0; k < kDailyCards; ++k)
        BuildCard(b, k, cards[static_cast<std::size_t>(k)], canvas, level);

    Button* close = MakeButton("Close", b, RectSpec::At({1, 1}, {-24, -24}, {110, 110}), kDim);
    MakeIcon("Icon", T(close), RectSpec::Fill(24.0f), "close");
    // The close handler tests the two handles separately, so the window still closes when the
    // canvas handle is empty.
    Ref<GameObject> panel(shade->gameObject());
    Ref<GameCanvas> canvasRef(&canvas);
    close->onClick.AddListener([panel, canvasRef] {
        if (canvasRef) canvasRef->ButtonPress();
        if (panel) panel->SetActive(false);
    });
    canvas.RewardPanel = shade->gameObject();
    shade->gameObject()->SetActive(false);

    // The daily button, below the free coins in the right column and clear of the
    // thumb's reach under the player, opens the week at any time.
    if (Animator* buttons = canvas.GamePanelButtons.Get()) {
        // Without a buttons column this button is skipped, but by then the window is already built
        // and linked to the canvas.
        Button* daily =
            MakeButton("DailyButton", &buttons->gameObject()->transform(),
                       RectSpec::At({1.0f, 1.0f}, {-40, -470}, {150, 150}), Rgb(0xd0508a));
        MakeIcon("Icon", T(daily), RectSpec::Fill(26.0f), "gem");
        daily->onClick.AddListener([canvasRef] {
            if (!canvasRef) return;
            canvasRef->ButtonPress();
            canvasRef->ShowRewardPanel();
        });
    }
}

}  // namespace siphon
