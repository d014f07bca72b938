// Canvases of the same sort order stack as the hierarchy lists them: the later
// one draws over the earlier and takes the touch, however they were created
// or re-enabled.
#include <gtest/gtest.h>

#include "tests/engine/ui_draw_test_helpers.h"

namespace siphon {
namespace {

using test::MakeButton;
using test::MakeCanvas;

constexpr Color kRed = Rgb(0xFF0000);
constexpr Color kGreen = Rgb(0x00FF00);

class EqualSortOrder : public test::DrawTest {
  protected:
    void SetUp() override {
        a = MakeCanvas("A", 2);
        b = MakeCanvas("B", 2);
        aButton = MakeButton(a, "AButton", {0, 0}, {1080, 1920});
        bButton = MakeButton(b, "BButton", {0, 0}, {1080, 1920});
        aButton->GetComponent<Image>()->color = kRed;
        bButton->GetComponent<Image>()->color = kGreen;
        aClicks.Watch(aButton);
        bClicks.Watch(bButton);
        Frame();
    }
    /// Which canvas the drawing ends with, and which one a tap reaches.
    struct Front {
        char drawnLast;
        char tapped;
    };
    Front Now() {
        auto all = Draw();
        auto lastOf = [&](Color c) {
            int last = -1;
            ImU32 rgb = ToImU32(c) & ~IM_COL32_A_MASK;
            for (std::size_t i = 0; i < all.size(); ++i)
                if ((all[i].col & ~IM_COL32_A_MASK) == rgb) last = static_cast<int>(i);
            return last;
        };
        const int red = lastOf(kRed), green = lastOf(kGreen);
        const int beforeA = aClicks.clicks, beforeB = bClicks.clicks;
        Tap({270, 480});
        const bool hitA = aClicks.clicks > beforeA, hitB = bClicks.clicks > beforeB;
        EXPECT_NE(hitA, hitB) << "one tap clicks exactly one of the two";
        return {red > green ? 'A' : 'B', hitA ? 'A' : 'B'};
    }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Button* aButton = nullptr;
    Button* bButton = nullptr;
    test::ClickCounter aClicks, bClicks;
};

TEST_F(EqualSortOrder, TheLaterCanvasInTheHierarchyDrawsOnTopAndTakesTheTouch) {
    Front f = Now();
    EXPECT_EQ(f.drawnLast, 'B');
    EXPECT_EQ(f.tapped, 'B');

    a->transform().SetAsLastSibling();
    f = Now();
    EXPECT_EQ(f.drawnLast, 'A');
    EXPECT_EQ(f.tapped, 'A');
}

TEST_F(EqualSortOrder, ReEnablingACanvasDoesNotBringItToTheFront) {
    // Switched off and on again, A registers after B but still stands before it.
    a->SetActive(false);
    Frame();
    a->SetActive(true);
    Frame();
    Front f = Now();
    EXPECT_EQ(f.drawnLast, 'B');
    EXPECT_EQ(f.tapped, 'B');
}

TEST_F(EqualSortOrder, ANestedCanvasStandsWhereItsParentStands) {
    // A canvas under an earlier root stays behind a later root, whatever its
    // own sibling index says.
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetAsFirstSibling();
    a->transform().SetParent(&holder->transform(), false);
    GameObject* filler = GameObject::Create("Filler", &holder->transform());
    filler->transform().SetAsFirstSibling();  // A is now child 1 of root 0; B is root 1
    Front f = Now();
    EXPECT_EQ(f.drawnLast, 'B');
    EXPECT_EQ(f.tapped, 'B');
}

}  // namespace
}  // namespace siphon
