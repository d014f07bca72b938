/*
 * Creates the pet errand and then the machine errand and hands both to the bot, in that order.
 */
#include "game/bot/CampaignErrands.h"

#include <memory>

#include "game/bot/AutoPlayer.h"
#include "game/bot/BotMachineErrand.h"
#include "game/bot/BotPetErrand.h"

namespace siphon {

void AddCampaignErrands(AutoPlayer& bot) {
    bot.AddErrand(std::make_unique<BotPetErrand>());
    bot.AddErrand(std::make_unique<BotMachineErrand>());
}

}  // namespace siphon
