#pragma once
// Checks of a session's JSON summary that hold for every session, however it ended.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace game_test {

// Every change of the balance lands in one account: the offline earnings, a
// run's, or what moved after the last run; together they make the closing balance.
inline void ExpectBalanceIdentity(const nlohmann::json& summary) {
  int balance = summary["starting_balance"].get<int>() + summary["offline_coins"].get<int>();
  for (const auto& run : summary["runs"]) {
    balance += run["won_outside"].get<int>() + run["paid"].get<int>() - run["spent"].get<int>();
    if (run["outcome"] != "won") {
      EXPECT_EQ(run["paid"], 0) << "only a won run pays: " << run.dump();
    }
    // A run cut short by quitting has no balance after it.
    if (run.contains("balance_after")) {
      EXPECT_EQ(run["balance_after"].get<int>(), balance) << run.dump();
    }
  }
  const auto& after = summary["after_last_run"];
  balance += after["won"].get<int>() - after["spent"].get<int>();
  EXPECT_EQ(summary["closing_balance"].get<int>(), balance) << summary.dump(1);
}

// On fresh save data every upgrade level, skin and station beyond the first
// was listed once, bought or rewarded, in a run or after the last one.
inline void ExpectEveryPurchaseListedOnce(const nlohmann::json& summary) {
  std::map<std::string, int> listed;
  const auto count = [&](const nlohmann::json& account) {
    for (const char* how : {"bought", "rewarded"})
      for (const auto& item : account[how]) ++listed[item.get<std::string>()];
  };
  for (const auto& run : summary["runs"]) count(run);
  count(summary["after_last_run"]);
  for (const auto& [name, level] : summary["upgrades"].items()) {
    EXPECT_EQ(listed[name], level.get<int>() - 1) << name << "\n" << summary.dump(1);
    listed.erase(name);
  }
  listed.erase("reward-batteries");
  int skins = 0, stations = 0;
  for (const auto& [item, times] : listed) {
    EXPECT_EQ(times, 1) << item;
    (item.starts_with("skin-") ? skins : stations) += times;
  }
  EXPECT_EQ(skins + 1, static_cast<int>(summary["skins_owned"].size())) << "the first skin is everybody's";
  EXPECT_EQ(stations, static_cast<int>(summary["stations_unlocked"].size()));
}

}  // namespace game_test
