#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, bit n for layer n.
using LayerMask = std::uint32_t;

// The named layers (0 to 31) that scene objects sit on. Cameras draw and ray casts look at
// the layers in their mask. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5, "Draw" 8, "Creature" 9, "Effect" 10; more can be named at start-up.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr LayerMask kEverything = 0xFFFFFFFFu;
    static constexpr LayerMask kNothing = 0;

    // The layer's number, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a free layer; throws for a layer out of range or one that has another name.
    static void Define(int layer, std::string name);

    // The mask of one layer (empty for a layer out of range).
    static LayerMask MaskOf(int layer);
    static bool Contains(LayerMask mask, int layer) { return (mask & MaskOf(layer)) != 0; }
    // The mask of the named layers; an unknown name logs one line and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
