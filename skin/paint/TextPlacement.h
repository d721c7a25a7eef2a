#pragma once
// Where the platform lays out a line of text. Its text cell is the face's
// usWinAscent + usWinDescent ("OS/2" table) scaled to the character height, the
// baseline usWinAscent below the cell's top. Qt takes the typographic ascent of
// some faces instead ("Tahoma" at 33 pixels: 25 instead of 33), so its text would
// stand several pixels higher and its line be lower than the layout expects.

class QFont;

struct TacTextCell {
  int Ascent;
  int Height;  // ascent + descent, the line's height
};

TacTextCell WindowsTextCell(const QFont& font);

// Pixels by which text that Qt draws with the vertical alignment of `format`
// (TacTextFormat) must move down to stand where the platform draws it.
int WindowsTextShift(const QFont& font, int format, int boxHeight);
