/*
 * Reads the sketchbook once, in the constructor, and writes it back whole on Save. writable_
 * steers the writing: it starts as the owner flag, is withdrawn when the file cannot be read or
 * kept aside, and makes Save refuse while it is false. Damaged handles contents that do not parse
 * or are too large, so that the bytes are copied aside before an empty book replaces them.
 */
#include "drawing/sketchbook_file.h"

#include "engine/log.h"
#include "engine/safe_file.h"

SketchbookFile::SketchbookFile(std::filesystem::path folder, bool owner)
    : folder_(std::move(folder)), writable_(owner) {
    // Only the owner tidies the folder; another running copy must leave its files alone.
    if (owner)
        engine::RemoveLeftoverTemporaries(folder_, kFileName);
    const engine::FileRead r = engine::ReadFileUpTo(file(), kMaxFileBytes);
    switch (r.outcome) {
        // With no file yet, loaded_ stays empty and writable_ keeps the owner flag, so a later
        // Save can create it.
        case engine::FileRead::Outcome::Missing:
            return;
        case engine::FileRead::Outcome::Read: {
            std::string why;
            if (auto parsed = Sketchbook::Parse(r.bytes, why))
                loaded_ = std::move(*parsed);
            else
                Damaged(why);
            return;
        }
        case engine::FileRead::Outcome::TooLarge:
            Damaged("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
            return;
        case engine::FileRead::Outcome::Failed:
            writable_ = false;
            engine::Log::Warning("sketchbook: cannot read " + file().string() + " (" + r.reason +
                                 "); the sketchbook starts empty and the file stays as it is");
            return;
    }
}

void SketchbookFile::Damaged(const std::string& what) {
    const std::string head = "sketchbook: " + file().string() + " " + what;
    if (!writable_) {
        engine::Log::Warning(head +
                             "; the sketchbook starts empty (another copy of the game "
                             "owns the folder and keeps the file)");
        return;
    }
    const engine::AsideCopy aside = engine::KeepCopyAside(folder_, kFileName, "damaged");
    // Save tests writable_, so this decides whether the original may be overwritten: without a
    // copy it is left in place for the whole run.
    writable_ = aside.error.empty();
    engine::Log::Warning(head + "; the sketchbook starts empty; " +
                         (writable_ ? "the file is kept as " + aside.name
                                    : "it cannot be kept aside (" + aside.error +
                                          "), so it stays as it is and nothing is written"));
    // An empty book over it, so the next start does not find the same file and keep it again.
    if (writable_)
        Save(Sketchbook{});
}

bool SketchbookFile::Save(const Sketchbook& book) {
    if (!writable_)
        return false;
    const engine::FileOutcome outcome =
        engine::WriteFileAtomically(folder_, kFileName, book.ToJson());
    if (!outcome.ok()) {
        engine::Log::Warning("sketchbook: cannot save " + file().string() + ": " + outcome.error);
        return false;
    }
    return true;
}
