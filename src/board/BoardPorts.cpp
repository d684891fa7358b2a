#include "board/BoardPorts.h"

namespace torvane {

BoardServices BoardServices::Defaults() {
    static ProgressRecords records;
    static AchievementReports achievements;
    static SoundPlayer sound;
    static CardFaces faces;
    static TextSource texts;
    return {&records, &achievements, &sound, &faces, &texts};
}

}  // namespace torvane
