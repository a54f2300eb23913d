#pragma once

namespace app {

// The page fetches the files the first draw screen does not need (the fight's pictures, most
// sounds, the music) once the game runs and writes them into the assets folder. This is called
// when a batch has landed: the sounds become clips, pictures that failed to load are looked for
// again, the draw screen's picture shows if it was missing, and a fight pressed for meanwhile
// starts on the next frame.
void LateFilesArrived();

}  // namespace app
