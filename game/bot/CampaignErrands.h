#pragma once
// The errands the bot runs beside its own, in the order it asks them each
// frame. A feature that the bot should play adds its errand here.
namespace siphon {

class AutoPlayer;

void AddCampaignErrands(AutoPlayer& bot);

}  // namespace siphon
