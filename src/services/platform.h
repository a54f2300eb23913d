#pragma once

// Which native side a build talks to.
enum class Platform { NoAD = 0, GooglePlay = 1, AppStore = 2, HMS = 3 };

// Which analytics services receive an event.
enum class StageType { OnlyFireBase = 1, OnlyUM = 2, FireBaseAndUM = 3 };
