/*
 * Runs the café at eight times the normal speed and checks it after each step. Every step looks at
 * the walkers, the seated characters, the customer groups, the tables and the day's coins, in that
 * order, and the outcome gathers totals and peaks on the way. The first fault throws, which ends
 * the run after an optional picture.
 */
#include "tests/soak/Cafe.h"

#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/CustomerManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/Engine.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace soak {

namespace {

// The first four episodes done: the tables of four rooms take customers, up to seven at once.
constexpr char starter[] =
    R"({"Common":{"l":40},"Quests":{"cqst":{"101":6,"102":6,"103":6,"104":6,"105":6,"201":6,"202":6,"203":6,)"
    R"("204":6,"301":6,"302":6,"303":6,"304":6,"305":6,"401":6,"402":6,"403":6,"404":6,"405":6}}})";
// The longest walk across the café takes some 20 s; a customer may wait at the door for a free table.
constexpr double longestWalk = 180;
// Now and then the player taps the tables, so that coins keep coming until the cap.
constexpr double collectEvery = 600;

// Holds the game time at which a character was first seen moving.
struct Walk {
  double start = 0;
};

}  // namespace

std::string CafeRun::Arguments() const { return fmt::format("--cafe {} --seed {} --runs 1", hours, seed); }

CafeOutcome PlayCafe(const CafeRun& run, const std::string& faultPicture) {
  drive::Session session({.starter = starter, .seed = run.seed});
  engine::Log::printLevel = engine::LogType::Exception;
  CafeOutcome outcome;
  try {
    drive::RunCommand(session, "boot");
    engine::Time::SetScale(8);
    session.Step();
    // Read back after a step, because the game could have set its own speed by then and the run
    // would silently take longer.
    if (engine::Time::Scale() != 8)
      throw engine::Error("the game runs at {}x, not 8x", engine::Time::Scale());

    // Taken after the boot command, when the game that provides these managers is up.
    const engine::Inject<quimbrell::CharacterManager> characters;
    const engine::Inject<quimbrell::CustomerManager> customers;
    const engine::Inject<quimbrell::CustomerGroupDataManager> groups;
    const engine::Inject<quimbrell::SeatingManager> seating;
    const engine::Inject<quimbrell::TableCoinManager> coins;
    std::map<std::string, Walk> walks;
    // Who sat at the previous step. These pointers are compared and not followed, so a character
    // that has since gone does no harm.
    std::set<const quimbrell::Character*> seated;
    const double start = engine::Time::Now();
    double lastCollect = start;
    // Measured in game time: 10 hours are 36000 of these seconds, however fast they pass.
    while (engine::Time::Now() - start < run.hours * 3600) {
      session.Step();
      const double now = engine::Time::Now();
      std::set<std::string> walking;
      std::set<const quimbrell::Character*> sitting;
      for (const auto& character : characters->GetCharacters()) {
        const std::string& name = character->node->name;
        if (character->IsSitting()) sitting.insert(character.Get());
        if (!character->IsMoving()) continue;
        walking.insert(name);
        // try_emplace leaves a known walk as it is, so its start stays at the first step that saw
        // it. With a start at 100, the fault comes once the time is past 280.
        const Walk& walk = walks.try_emplace(name, Walk{now}).first->second;
        if (now - walk.start > longestWalk) {
          throw engine::Error("{} has walked for {:.0f} s, now at {:.2f} {:.2f}", name, now - walk.start,
                              character->node->Position().x, character->node->Position().z);
        }
      }
      // A walk ends when its character stands still or is no longer listed. Erasing gives the next
      // iterator, which is why the loop header doesn't advance it.
      for (auto walk = walks.begin(); walk != walks.end();) {
        if (walking.contains(walk->first)) {
          ++walk;
          continue;
        }
        ++outcome.walks;
        outcome.longestWalk = std::max(outcome.longestWalk, now - walk->second.start);
        walk = walks.erase(walk);
      }
      // Adds one for a character that didn't sit at the previous step. Staying seated adds
      // nothing, while getting up and sitting down again counts twice.
      for (const auto* character : sitting) outcome.customersSeated += !seated.contains(character);
      seated = std::move(sitting);

      outcome.mostCustomers = std::max(outcome.mostCustomers, customers->GetCustomerCount());
      for (const auto& group : groups->GetCollection()->CustomerGroups) {
        if (group.BusyCharacterCount < 0)
          throw engine::Error("the group {} counts {} customers", group.Name, group.BusyCharacterCount);
      }
      for (const auto& table : seating->AllTables()) {
        if (table->SittingCustomerCount < 0 || table->GetCoin() < 0)
          throw engine::Error("{} counts {} sitting and {} coins", table->node->Path(),
                              table->SittingCustomerCount, table->GetCoin());
      }
      // Coins on tables count against the cap before they are collected: with a cap of 100, 70
      // collected and 30 on tables still fit, and one more is a fault. A count below zero on the
      // tables is tested separately, as the sum would hide it.
      const int dayCoins = coins->GetDailyCollectedCoin() + coins->GetCoinsOnTable();
      if (dayCoins > coins->DailyMaxCoin || coins->GetCoinsOnTable() < 0) {
        throw engine::Error("{} collected and {} on tables pass the day's {}", coins->GetDailyCollectedCoin(),
                            coins->GetCoinsOnTable(), coins->DailyMaxCoin);
      }
      outcome.mostDayCoins = std::max(outcome.mostDayCoins, dayCoins);
      if (now - lastCollect > collectEvery) {
        lastCollect = now;
        for (const auto& table : seating->AllTables()) table->CollectCoin();
      }
    }
    outcome.dayCoins = coins->GetDailyCollectedCoin() + coins->GetCoinsOnTable();
    outcome.collectedCoins = coins->GetDailyCollectedCoin();
  } catch (const std::exception&) {
    // The session lives outside the try block, so the game is still up here and can be pictured.
    // The bare throw then passes the same exception on.
    if (!faultPicture.empty()) drive::Shot(faultPicture);
    throw;
  }
  // Read before the session quits. It is the game's whole clock, so it includes the time before
  // the café loop began.
  outcome.gameSeconds = engine::Time::Now();
  session.Quit();
  return outcome;
}

}  // namespace soak
