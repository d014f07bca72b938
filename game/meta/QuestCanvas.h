#pragma once
// The quest panel: a daily and a lifetime tab of quest rows, each tab with a
// mark while one of its quests waits to be claimed. Opening it refreshes every
// row, scrolls the lifetime list to its first reward and takes the
// highlight off the quest button; closing it lights the
// button again while a reward still waits, and puts it out otherwise.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace siphon {

class Button;
class ChunkManager;
class GameCanvas;
class GameObject;
class Image;
class QuestItem;
class QuestManager;
class ScrollRect;

class QuestCanvas : public Behaviour {
  public:
    Ref<GameObject> QuestDailyMark;
    Ref<GameObject> QuestLifeMark;
    int daily = 0;  ///< claimable daily quests
    int life = 0;   ///< claimable lifetime quests
    std::vector<Ref<QuestItem>> questItems;

    Ref<QuestManager> questManager;
    Ref<ChunkManager> level;  ///< pays the coins
    Ref<GameCanvas> gameCanvas;
    Ref<GameObject> dailyTab;    ///< the daily rows' list, shown on its tab
    Ref<GameObject> lifeTab;     ///< the lifetime rows' list
    Ref<ScrollRect> lifeScroll;  ///< scrolls the lifetime rows; opening shows the first reward
    Ref<Button> CloseButton;
    Ref<Image> dailyTabLook;  ///< the tab buttons, coloured by which one shows
    Ref<Image> lifeTabLook;
    Color tabShown = colors::kWhite;
    Color tabHidden = colors::kWhite;

    void OnEnable() override;

    void incrementLife();
    void incrementDaily();
    void decrementLife();
    void decrementDaily();

    /// Shows one tab's rows.
    void ShowTab(bool lifeTime);
    void Open();
    void Close();
    bool lifeTimeShown() const;

  private:
    /// Scrolls the lifetime list so the first claimable row is at its top.
    void ScrollToReward();
};

}  // namespace siphon
