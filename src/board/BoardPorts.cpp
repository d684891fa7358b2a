/*
 * Keeps one do-nothing instance of each service, built on the first call and shared by later
 * callers.
 */
#include "board/BoardPorts.h"

namespace torvane {

BoardServices BoardServices::Defaults() {
    static ProgressRecords records;
    static AchievementReports achievements;
    static SoundPlayer sound;
    static CardFaces faces;
    static TextSource texts;
    static RunKeeper runs;
    return {&records, &achievements, &sound, &faces, &texts, &runs};
}

}  // namespace torvane
