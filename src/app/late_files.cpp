/*
 * Passes news of landed files on: resources first, then whichever of the audio manager and canvas
 * exist right now.
 */
#include "app/late_files.h"

#include "drawing/draw_canvas.h"
#include "engine/resources.h"
#include "services/audio_manager.h"

namespace app {

void LateFilesArrived() {
    engine::Resources::LateFilesArrived();
    if (AudioManager* audio = AudioManager::I.Get())
        audio->LoadArrivedClips();
    if (DrawCanvas* canvas = DrawCanvas::I.Get())
        canvas->ShowIcon();
}

}  // namespace app
