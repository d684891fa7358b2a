#include "board/BoardPorts.h"

namespace torvane {

BoardServices BoardServices::Defaults() {
    static ProgressRecords records;
    static AchievementReports achievements;
    static SoundPlayer sound;
    static CardFaces faces;
    return {&records, &achievements, &sound, &faces};
}

}  // namespace torvane
