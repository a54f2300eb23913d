#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font_service.h"
#include "support/recording_render_device.h"

// Fixed advances: 0.5 x size per byte-sized character, 1.0 x size per wider (CJK) one; lines
// are 1.25 x size apart. Rendered lines are blank textures of the measured size, and every
// call is recorded.
class FakeFontService : public engine::FontService {
  public:
    struct Rendered {
        std::string font;
        int pixelSize = 0;
        std::string text;
    };

    float MeasureWidth(const std::string&, int pixelSize, std::string_view text) override {
        float units = 0;
        for (std::size_t i = 0; i < text.size();) {
            auto b = static_cast<unsigned char>(text[i]);
            std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            units += n == 1 ? 0.5f : 1.0f;
            i += n;
        }
        return units * static_cast<float>(pixelSize);
    }
    float LineHeight(const std::string&, int pixelSize) override {
        return 1.25f * static_cast<float>(pixelSize);
    }
    std::shared_ptr<engine::Texture> RenderLine(const std::string& font, int pixelSize,
                                                std::string_view text) override {
        rendered.push_back({font, pixelSize, std::string(text)});
        if (text.empty())
            return nullptr;
        return std::make_shared<RecordingRenderDevice::BlankTexture>(
            static_cast<int>(MeasureWidth(font, pixelSize, text)),
            static_cast<int>(LineHeight(font, pixelSize)));
    }

    std::vector<Rendered> rendered;
};
