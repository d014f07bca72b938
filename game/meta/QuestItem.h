#pragma once
// One row of the quest panel: the quest at the row's own position among its
// siblings in the daily or the lifetime set, with its icon, title, progress,
// reward, and a claim button that takes a tap once the goal is reached (or a
// claimed mark once it is paid).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/meta/Quest.h"

namespace siphon {

class Button;
class GameObject;
class Image;
class QuestCanvas;
class Text;

/// "7/10" below the goal, "Completed!" at or past it.
std::string QuestProgressText(const QuestGoal& goal);
/// current / required below the goal, 1 at or past it.
float QuestProgressFill(const QuestGoal& goal);

class QuestItem : public Behaviour {
  public:
    Ref<Image> QuestImage;
    Ref<Text> QuestText;
    Ref<Text> ProgressText;
    Ref<Image> ProgressFill;
    Ref<Text> RewardText;
    Ref<Button> ClaimButton;
    Ref<GameObject> Claimed;
    Ref<QuestCanvas> questCanvas;
    bool isLifeTime = false;

    /// Shows the row's quest; a row past the end of its set hides itself.
    void SetValues();
    void Claim();

  private:
    int Position() const;
};

}  // namespace siphon
