#pragma once
// A buried break-apart object (a boulder of dig ore): while the vacuum
// touches it, its current part cracks through four stages and breaks, and
// every broken part frees one ore piece above it. Bombs break it too, one
// crack stage per blast step.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Link.h"
#include "game/core/SavedParts.h"
#include "game/terrain/IDigObject.h"
#include "game/terrain/TerrainLevel.h"

namespace siphon {

class GameObject;

class DigObjects : public Behaviour, public IDigObject, public ISavedDigObject {
  public:
    static constexpr int kStages = 4;  ///< crack stages a part shows, 0..3

    float DigTime = 3.0f;   ///< work per part, in s at vacuum power 1
    int oreType = 3;        ///< ore kind freed per broken part
    int CollectEffect = 0;  ///< the vacuum's StoneCollect burst played per part
    bool Active = false;    ///< the vacuum touches it
    /// The parts; child k of each is its crack stage k.
    std::vector<Ref<GameObject>> Parts;
    Link<ITerrainLevel>
        level;  ///< frees its pieces and gives the vacuum's power; the builder sets it

    void Activate() override { Active = true; }
    void Deactivate() override { Active = false; }
    DigObjData GetState() override { return {i, Last}; }
    void SetState(DigObjData dod) override;
    /// One blast step of a bomb.
    void RemovePart();

    int brokenParts() const { return i; }
    int crackStage() const { return Last; }

    void Update() override;

  private:
    void ShowStage(int part, int stage, bool shown);
    void SpawnPieceAbove();
    void RemoveCollider();

    float t = 0.0f;
    int i = 0;
    int Last = 0;
};

}  // namespace siphon
