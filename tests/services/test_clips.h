#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets or clears INKBRAWL_ASSETS for its lifetime and puts the old value back.
class AssetsVariable {
  public:
    explicit AssetsVariable(const char* value) {
        if (const char* old = std::getenv(kName))
            old_ = old;
        if (value) {
            setenv(kName, value, 1);
        } else {
            unsetenv(kName);
        }
    }
    ~AssetsVariable() {
        if (old_) {
            setenv(kName, old_->c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;

  private:
    static constexpr const char* kName = "INKBRAWL_ASSETS";
    std::optional<std::string> old_;
};

// An assets root of its own with Audio/ holding silent WAV clips of known lengths, so the
// audio tests do not depend on the game's real sound files.
class TestClips {
  public:
    static inline const std::vector<std::pair<std::string, double>> kGameClips = {
        {"绘画背景bgm", 60}, {"擂台对战背景bgm", 60}, {"胜利", 2},    {"失败", 2},
        {"Click", 0.2},      {"earn_coin", 0.3},      {"击打0", 0.5}, {"击打1", 0.5},
        {"击打2", 0.5},      {"击打3", 0.5},          {"击打4", 0.5}, {"击打5", 0.5},
    };

    explicit TestClips(const std::vector<std::pair<std::string, double>>& clips = kGameClips)
        : root_(MakeRoot()), variable_(root_.c_str()) {
        std::filesystem::create_directories(root_ / "Audio");
        for (const auto& [name, seconds] : clips)
            WriteWav(root_ / "Audio" / (name + ".wav"), seconds);
    }
    ~TestClips() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TestClips(const TestClips&) = delete;
    TestClips& operator=(const TestClips&) = delete;

    // A clip whose file lands later, as a file fetched after the start does.
    void Add(const std::string& name, double seconds) const {
        WriteWav(root_ / "Audio" / (name + ".wav"), seconds);
    }

  private:
    static constexpr std::uint32_t kByteRate = 1000;  // 8-bit mono at 1000 Hz

    static std::filesystem::path MakeRoot() {
        static int count = 0;
        return std::filesystem::temp_directory_path() /
               ("inkbrawl-clips-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    }
    static void Le32(std::ofstream& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    static void Le16(std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    }
    static void WriteWav(const std::filesystem::path& path, double seconds) {
        const auto bytes = static_cast<std::uint32_t>(seconds * kByteRate);
        std::ofstream out(path, std::ios::binary);
        out.write("RIFF", 4);
        Le32(out, 36 + bytes);
        out.write("WAVEfmt ", 8);
        Le32(out, 16);
        Le16(out, 1);  // PCM
        Le16(out, 1);  // mono
        Le32(out, kByteRate);
        Le32(out, kByteRate);
        Le16(out, 1);  // block align
        Le16(out, 8);  // bits per sample
        out.write("data", 4);
        Le32(out, bytes);
        out << std::string(bytes, '\x80');
    }

    std::filesystem::path root_;
    AssetsVariable variable_;
};
