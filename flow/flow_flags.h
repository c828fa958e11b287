// The flags the scene flow, the windows and the music read and write, by meaning
// (state/flag_table.h lists every flag).
#pragma once

namespace tobira {

inline constexpr int kOffline = 0;      // no internet connection: rewritten every frame by the network check
inline constexpr int kStorySeen = 147;  // the story window was closed once
inline constexpr int kHowtoSeen = 148;  // the how-to-play window was closed once
inline constexpr int kMusicOff = 149;   // the player switched the music off

}  // namespace tobira
