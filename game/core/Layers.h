#pragma once
// The game's physics layers. Ore pieces land on tiles and the floor but pass
// through each other; the chunks' own trigger volumes only see the player.
// The planet scene sets the matrix (content/planets/PlanetWorld.cpp).
namespace siphon {

struct Layers {
    static constexpr int kDefault = 0;
    static constexpr int kTiles = 8;          ///< soil tile markers, tagged "VerCol"
    static constexpr int kGround = 9;         ///< the dug-out floor and the rim, tagged "Ground"
    static constexpr int kOre = 10;           ///< ore pieces, tagged "Ore"
    static constexpr int kPlayer = 11;        ///< the player's body
    static constexpr int kChunkTrigger = 12;  ///< each chunk's volume that wakes its neighbours
    static constexpr int kRimFence = 13;  ///< unseen wall over the rim that only the player meets
    static constexpr int kWorker = 14;  ///< the workers' bodies: they meet only the stations' zones
    static constexpr int kDropPass = 16;   ///< drop level: valuables falling through the grate
    static constexpr int kDropGrate = 17;  ///< drop level: the grate over the hole, walked on
};

}  // namespace siphon
