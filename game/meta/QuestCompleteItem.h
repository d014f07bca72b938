#pragma once
// The notice that a quest reached its goal: the quest type's icon and the
// quest's title on the level's canvas. It plays its animation once and
// removes itself at the end of it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animation;
class Image;
class Text;
struct QuestIcon;

class QuestCompleteItem : public Behaviour {
  public:
    Ref<Image> Icon;
    Ref<Text> Info;
    Ref<Animation> animation;  ///< played at start; its end removes the notice

    void Initialize(const QuestIcon& icon, const std::string& info);
    void Remove();

    void Start() override;
};

}  // namespace siphon
