#pragma once
// One card of the daily login reward panel. Each time the panel opens the
// card works out its day in the current week of play, whether it pays its
// special reward or the coins instead (every card from the second week on,
// and every card up to the highest day already claimed, so a special reward
// is given once), and whether today's claim is still open.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/meta/DailyRewardCards.h"

namespace siphon {

class Button;
class ChunkManager;
class GameCanvas;
class GameObject;
class Text;

class RewardSet : public Behaviour {
  public:
    int index = 0;                       ///< the card's place in the week, 0..6
    DailyRewardCard authored;            ///< what the card gives in the first week
    RewardType type = RewardType::Coin;  ///< what it gives now (Coin when it falls back)
    std::string Value;
    std::string fallBackValue;
    Ref<Button> ClaimButton;
    Ref<GameObject> Dark;         ///< the dimmed look of a day still to come
    Ref<GameObject> ClaimedMark;  ///< the tick on a day already had
    Ref<GameObject> CoinSet;
    Ref<GameObject> SplSet;
    Ref<Text> DayText;
    Ref<Text> CoinRewardText;
    Ref<Text> SplRewardText;
    Ref<ChunkManager> level;  ///< pays the coins
    Ref<GameCanvas> canvas;   ///< the coin burst, the museum badge and the panel to close

    void OnEnable() override { SetUp(); }
    void SetUp();
    void Claim();

    int shownDay() const { return day; }
    /// Today's card, not yet claimed today.
    bool claimable() const;

  private:
    bool Grant(RewardType what, const std::string& value);

    int day = 1;
};

}  // namespace siphon
