#pragma once

namespace eg::prefs {

// The preference keys and the texts stored in them. Flags are the texts
// "True" and "False"; each reader compares with one literal, so anything
// else reads as whichever the reader does not test for.
inline constexpr const char* kBackgroundAudio = "BackgroundAudio";
inline constexpr const char* kAdsEnabled = "AdsEnabled";
inline constexpr const char* kLastScore = "LastScore";
inline constexpr const char* kDarkPoints = "DarkPoints";
// Kept by this game beside the keys above, which keep their meanings.
inline constexpr const char* kBestScore = "BestScore";    // integer: the highest score reached
inline constexpr const char* kThreatView = "ThreatView";  // flag: the threat view is on
// flag: the phone buzzes at a loss; missing, it is on unless the system asks for reduced motion
inline constexpr const char* kVibration = "Vibration";
inline constexpr const char* kFinishedRuns = "FinishedRuns";  // integer: runs lost or won
inline constexpr const char* kAvailableSuffix = "_AVAILABLE";
inline constexpr const char* kTrue = "True";
inline constexpr const char* kFalse = "False";

}  // namespace eg::prefs
