/*
 * Keeps one program-wide table of layer names and turns names and numbers into bit masks. The
 * table is built on first use and shared by the lookups and by Define, which alone changes it.
 * Lookups answer bad input with -1, an empty string or an empty mask, while Define throws.
 */
#include "engine/physics/layers.h"

#include <array>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Draw";
        n[9] = "Creature";
        n[10] = "Effect";
        return n;
    }();
    return names;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3 in the initial table.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

void Layers::Define(int layer, std::string name) {
    if (!InRange(layer))
        throw std::out_of_range("no layer " + std::to_string(layer) + " (0 to 31)");
    std::string& slot = Names()[static_cast<std::size_t>(layer)];
    // Giving a layer the name it already has passes, so the same set-up can run twice.
    if (!slot.empty() && slot != name)
        throw std::invalid_argument("layer " + std::to_string(layer) + " is already \"" + slot +
                                    "\", cannot name it \"" + name + "\"");
    slot = std::move(name);
}

LayerMask Layers::MaskOf(int layer) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, hence the range
    // check. Layer 5 gives 32.
    return InRange(layer) ? (LayerMask{1} << layer) : kNothing;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = kNothing;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            Log::Line("Layers: no layer named \"" + std::string(name) + "\"");
        else
            mask |= MaskOf(layer);
    }
    return mask;
}

}  // namespace engine
