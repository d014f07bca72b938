#pragma once
// The level's two currencies and their counters on the canvas. Stored
// amounts come from files, so a sum never wraps around; coins are stored at
// once, cash with the level's saves.
namespace siphon {

class GameCanvas;

class Wallet {
  public:
    int Cash() const { return cash_; }
    int Coins() const { return coins_; }
    /// Adds `i` (negative spends); the counter follows when there is a canvas.
    void UpdateCash(int i, GameCanvas* canvas);
    void UpdateCoins(int i, GameCanvas* canvas);
    /// Stores both amounts.
    void Save() const;

  private:
    int cash_ = 0;
    int coins_ = 0;
};

}  // namespace siphon
