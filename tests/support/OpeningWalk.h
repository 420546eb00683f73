#pragma once

namespace eg::test {

// The opening of the seeded runs that are pinned or compared whole: a fresh
// game started with its music on, a dump, and the king walked four cells up
// the centre file, one every two seconds. Each run goes on in its own way.
inline constexpr const char kOpeningWalk[] = R"(prefs-clear
pref-string BackgroundAudio True
load Game
frames 1
click StartGameButton
wait 1.5
dump
drag world 4 1 4 2
wait 2
drag world 4 2 4 3
wait 2
drag world 4 3 4 4
wait 2
drag world 4 4 4 5
)";

}  // namespace eg::test
