/*
 * Builds the creature table and the id lists that random picks draw from. A name's position in the
 * array fixes its id, and the records, the full id list and the reduced one are each derived from
 * the step before during static initialization. At run time the showcase switch decides which id
 * list is in play, and GetRandomId draws from that one.
 */
#include "game/creature_conf.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <string>

#include "framework/array_util.h"
#include "game/showcase_switch.h"

namespace {

// Names of ids 1 ... 96, in id order; each is also the creature's icon and mesh key.
const char* const kNames[] = {
    "Bat",
    "Bee",
    "BioMonster",
    "Bird",
    "Buffalo",
    "Chick",
    "Chicken",
    "Cobra",
    "Crocodile",
    "Dinosaur",
    "Dog",
    "Dragon",
    "Eagle",
    "Elephant",
    "Hydra",
    "Pig",
    "Rhinoceros",
    "Scorpion",
    "Shark",
    "Sheep",
    "Slime",
    "Spider",
    "Toad",
    "Turtle",
    "KillerWhale",
    "GiantSquid",
    "Venom",
    "Hippo",
    "SharkPrickle",
    "Tanystropheus",
    "BoBi",
    "Freddy",
    "Huggy",
    "Mommy",
    "Thanos",
    "Titan",
    "Giraffe",
    "Lu1",
    "Lu2",
    "BlackWidow",
    "Gangtiexia",
    "Girl02",
    "LingFox",
    "Lufei",
    "Qiaoba",
    "SpiderMan",
    "Suolong",
    "Pikaqiu",
    "RainbowPony",
    "Sad_Frog",
    "Tiger",
    "Wonder_Woman",
    "Lion",
    "Mieba",
    "BikaQiu",
    "Zhipianren",
    "Zombie",
    "ZombieBoy",
    "ZombieGirl",
    "Rainbow_Blue",
    "Rainbow_Green",
    "Rainbow_Red",
    "Rainbow_Yellow",
    "Beauty_01",
    "Beauty_02",
    "Beauty_03",
    "Beauty_04",
    "Beauty_05",
    "BalloonMan",
    "Duck",
    "FieryDragon",
    "Labcoatguy",
    "Mermaid",
    "Gui",
    "Ghost",
    "Nanguaren",
    "Pumpkin",
    "Sishen",
    "Nvwu",
    "F",
    "Roblox1",
    "Roblox2",
    "Roblox3",
    "Roblox4",
    "Daxiang",
    "Fashi",
    "Nvzhanshi",
    "Shengdanlaoren",
    "Shengdanlu",
    "Letter_D",
    "Letter_E",
    "Letter_I",
    "Letter_M",
    "Letter_N",
    "Letter_R",
    "Melee_04",
};

// Reach of the creatures that do not have the common value 2.
const std::map<int, float> kAtkDistation = {
    {3, 4.0f},  {5, 5.0f},  {8, 3.0f},  {9, 4.0f},  {10, 4.0f}, {12, 4.0f},
    {13, 5.0f}, {14, 4.0f}, {16, 3.0f}, {17, 4.0f}, {19, 4.0f}, {22, 4.0f},
};

// Position and id must stay equal, because look-ups index the list by id. The placeholder
// therefore goes in first and the name at index i gets id i + 1: index 4, "Buffalo", becomes id 5
// and finds reach 5 in the map, while id 1 has no entry and gets 2. A name inserted in the middle
// would shift the later ids, and with them the reach map, the excluded ids and the level table.
std::vector<CreatureDb> BuildList() {
    std::vector<CreatureDb> records;
    records.reserve(std::size(kNames) + 1);
    records.emplace_back(0, "", "", "", 2.0f, 2.0f, std::vector<float>{0.0f, 0.0f},
                         std::vector<float>{0.0f, 0.0f}, std::vector<float>{0.0f, 0.0f},
                         std::vector<float>{0.0f, 0.0f});
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        const int id = static_cast<int>(i) + 1;
        const auto reach = kAtkDistation.find(id);
        records.emplace_back(id, kNames[i], kNames[i], kNames[i], 2.0f,
                             reach == kAtkDistation.end() ? 2.0f : reach->second,
                             std::vector<float>{0.2f, 0.4f}, std::vector<float>{2.0f, 3.0f},
                             std::vector<float>{0.6f, 1.0f}, std::vector<float>{1.0f, 2.0f});
    }
    return records;
}

// Starts at 1 to keep the placeholder out of the random picks.
std::vector<int> BuildAllIds(const std::vector<CreatureDb>& records) {
    std::vector<int> ids;
    for (std::size_t id = 1; id < records.size(); ++id)
        ids.push_back(static_cast<int>(id));
    return ids;
}

}  // namespace

// Defined in this order, so each is built from the ones before it.
const std::vector<CreatureDb> CreatureConf::list = BuildList();
const std::vector<int> CreatureConf::allIdList = BuildAllIds(CreatureConf::list);
const std::vector<int> CreatureConf::checkIdList =
    ArrayUtil::Diff(CreatureConf::allIdList, std::vector<int>{54, 55});

// The switch is read at each call, so the pool follows it during the run. Both lists are static,
// so the returned reference stays valid.
const std::vector<int>& CreatureConf::idList() {
    return IsPldEnabled() ? allIdList : checkIdList;
}

// The exclusions are taken from the pool in play, not from the full table: with the switch off, a
// diff of {1, 2} leaves 3 to 96 without 54 and 55.
int CreatureConf::GetRandomId(const std::vector<int>* diff) {
    if (diff != nullptr && !diff->empty()) {
        return ArrayUtil::Random(ArrayUtil::Diff(idList(), *diff));
    }
    return ArrayUtil::Random(idList());
}
