// The player record: any stored or cloud text gives a record (repairs logged, nothing thrown) whose money is
// an amount that can be stored; the record's stored form reads back to itself with nothing to repair.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.hpp"
#include "game/player/player_model.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Player::PlayerModel record(text);
    Fuzz::Require(std::isfinite(record.Money()) && record.Money() >= 0, "money is a storable amount");
    Fuzz::Require(record.OpeningCnt() >= 0, "the opening count is a count");

    const std::string stored = record.ToRecordText();
    std::string why;
    Fuzz::Require(Player::PlayerModel::IsSoundRecord(stored, &why), "the stored form is a sound record", why);
    Player::PlayerModel again(stored);
    Fuzz::Require(again.ToRecordText() == stored, "the stored form reads back to itself", stored.substr(0, 300));

    // The cloud's reader: what it repairs is what the store's reader repairs, and its result is sound.
    std::vector<std::string> repairs;
    auto repaired = Player::PlayerModel::RepairedRecordText(text, repairs, &why);
    if (repaired) {
        Fuzz::Require(Player::PlayerModel::IsSoundRecord(*repaired, &why), "a repaired copy is sound", why);
        std::vector<std::string> none;
        auto twice = Player::PlayerModel::RepairedRecordText(*repaired, none);
        Fuzz::Require(twice && *twice == *repaired && none.empty(), "a repaired copy needs no second repair");
        Fuzz::Require(repairs.empty() == Player::PlayerModel::IsSoundRecord(text),
                      "a copy without repairs is exactly a sound one");
    }
    return 0;
}
