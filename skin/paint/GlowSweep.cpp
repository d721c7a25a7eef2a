/*
 * Moves the glow band along a bar, one step per timer tick. When ticks would change nothing, it
 * reports how many can be skipped and still advances Position and Elapsed as though those ticks
 * had run.
 */
#include "skin/paint/GlowSweep.h"

#include <algorithm>

#include "skin/paint/GaugeGeometry.h"

bool TacGlowSweep::Tick(int length, bool canShow)
{
  // After SweepMs has passed, the band restarts wholly left of the bar.
  if (Elapsed > SweepMs) {
    Position = -GlowLength;
    Elapsed = 0;
  }
  Elapsed += IntervalMs;
  return Position < length && canShow;
}

void TacGlowSweep::Advance(int length)
{
  Position += GlowStep(length);
}

int TacGlowSweep::TicksToNextSweep() const
{
  // The tick that sees Elapsed above SweepMs before counting itself starts the sweep.
  return Elapsed > SweepMs ? 1 : (SweepMs - Elapsed) / IntervalMs + 2;
}

void TacGlowSweep::Skip(int ticks, int length)
{
  for (int tick = 0; tick < ticks; ++tick) {
    Elapsed += IntervalMs;
    if (Position < length)
      Advance(length);
  }
}

int TacGlowSweep::RestAfterSweep(int length)
{
  const int ticks = TicksToNextSweep();
  // One fewer is skipped because the last counted tick is the one that actually runs.
  Skip(ticks - 1, length);
  return ticks;
}

int TacGlowSweep::RestWhileDark(int length, int filled)
{
  if (Position + LitFirst >= filled)  // passed: nothing lights until the next sweep
    return RestAfterSweep(length);
  const int step = GlowStep(length);
  // Ticks until Position + LitEnd > 0, rounded up. Example: Position -300, LitEnd 300, step 20
  // gives (1 + 19) / 20 = 1.
  const int dark = std::max(0, (1 - LitEnd - Position + step - 1) / step);
  const int ticks = std::min(dark + 1, TicksToNextSweep());
  Skip(ticks - 1, length);
  return ticks;
}
