/*
 * Names the Windows virtual-key codes the game passes to KeyHit and KeyDown. Each one lies in 0 …
 * 255, so it indexes KeyHits and KeyDowns directly.
 */
#pragma once

// The Windows virtual-key codes the game reads (KeyHit, KeyDown).
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
// Letter keys use their uppercase ASCII value: kD is 'D', 68.
inline constexpr int kD = 68;
inline constexpr int kF = 70;
inline constexpr int kH = 72;
inline constexpr int kI = 73;
inline constexpr int kL = 76;
inline constexpr int kM = 77;
inline constexpr int kN = 78;
inline constexpr int kO = 79;
inline constexpr int kR = 82;
inline constexpr int kS = 83;
inline constexpr int kU = 85;
inline constexpr int kY = 89;
inline constexpr int kZ = 90;
// The side-specific Shift and Control codes are different slots from kShift and kControl (16 and
// 17), so KeyDown(kShift) and KeyDown(kLeftShift) read separate entries.
inline constexpr int kLeftShift = 160;
inline constexpr int kRightShift = 161;
inline constexpr int kLeftControl = 162;
inline constexpr int kRightControl = 163;
}  // namespace keys
