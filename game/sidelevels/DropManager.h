#pragma once
// The drop level's hub. The level picks one of its layouts in turn on each
// visit, runs under a heavy gravity while it lasts, keeps its own cash and
// coin counters and sound and vibration switches (there is no level state or
// level canvas here), and draws the guide line to the exit once the layout's
// valuables are all gone.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace siphon {

class Animator;
class AudioManager;
class DropSet;
class LineRenderer;
class SideLevelExit;
class Text;

class DropManager : public Behaviour {
  public:
    static DropManager* Instance() { return instance_; }

    /// m/s² while the drop level runs; the normal gravity comes back when it ends.
    static constexpr Vec3 kDropGravity{0.0f, -50.0f, 0.0f};

    std::vector<Ref<GameObject>> Sets;  ///< the layouts, each with a DropSet; all hidden at first
    Ref<Animator> Player;               ///< the character's animator
    Ref<GameObject> Hole;
    Ref<GameObject> skirt;  ///< follows the hole
    Ref<AudioManager> audioManager;
    /// 1 shown while sound is on, 0 while off; 3 while vibration is on, 2 while off.
    std::array<Ref<GameObject>, 4> settingButtons;
    bool isSound = true;
    bool isHaptic = true;
    Ref<Text> CashText;
    Ref<Text> CoinsText;
    Ref<GameObject>
        lineObj;  ///< the guide line's anchor at the exit, hidden until the layout is empty
    Ref<LineRenderer> line;
    Ref<GameObject> body;    ///< the player's node the line reaches
    int ID = 0;              ///< 1-based number of the layout in play
    Ref<SideLevelExit> way;  ///< the way home: reports, the loading cover, the return

    int Cash() const { return _Cash; }
    int Coins() const { return _Coins; }
    DropSet* activeSet() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetSound(bool value);
    void SetHaptic(bool value);
    void UpdateCash(int i);
    void UpdateCoins(int i);
    static std::string numFormator(int i);

  private:
    void ClickSound();
    void ShowLayoutInTurn();

    int _Cash = 0;
    int _Coins = 0;
    Ref<DropSet> dropSet;
    static inline DropManager* instance_ = nullptr;
};

}  // namespace siphon
