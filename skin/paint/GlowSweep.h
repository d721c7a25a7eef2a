#pragma once
// The gauge glow's animation: a 300 pixel band sweeping along the bar, one sweep
// every 2222 ms, ticked every 22 ms. User-interface thread only.

struct TacGlowSweep {
  static constexpr int IntervalMs = 22;
  static constexpr int SweepMs = 2222;
  static constexpr int GlowLength = 300;

  int Position = 0;  // pixels along the bar where the glow band starts
  int Elapsed = SweepMs + 1;  // so the first tick starts a sweep
  // The band's columns that change what they cover, [LitFirst, LitEnd): those of
  // the glow picture whose alpha is not 0.
  int LitFirst = 0;
  int LitEnd = GlowLength;

  // One timer tick along a bar of `length` pixels. `canShow`: the gauge and its
  // parent are visible and Progress > 0. True when the face must be rebuilt now,
  // with the glow at Position; call Advance once it is.
  bool Tick(int length, bool canShow);
  void Advance(int length);
  // Whether the band at Position changes a filled strip of `filled` pixels.
  bool Lights(int filled) const { return Position + LitEnd > 0 && Position + LitFirst < filled; }
  // After the sweep has ended: the ticks until the one that starts the next sweep
  // (1: the next tick does), the ones between counted as if they had run.
  int RestAfterSweep(int length);
  // After a tick whose band lit nothing: the ticks until the band lights the
  // strip, or once it has passed it, until the next sweep; counted the same way.
  int RestWhileDark(int length, int filled);

private:
  int TicksToNextSweep() const;
  // Counts ticks that would change nothing, as if they had run.
  void Skip(int ticks, int length);
};
