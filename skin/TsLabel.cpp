/*
 * Draws a caption on a translucent control, colouring its font from the skin of the default
 * manager. Before each paint ApplySkinColors takes the colour from SkinSection when it resolves,
 * else from the chain of skinned parents, and a resolved SkinSection past the skin's first also
 * paints the background behind the text. Disabled text under a skin is mixed with the parent's
 * background colour. With AutoSize on, caption or font changes refit the bounds to one line of
 * text.
 */
#include "skin/TsLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/controls/WinControl.h"
#include "skin/SkinControl.h"
#include "skin/core/SkinListener.h"
#include "skin/core/SkinManager.h"
#include "skin/paint/FacePainting.h"
#include "skin/paint/LabelColors.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/TextPlacement.h"

namespace {

// The section a parent's binding resolved; -1 when the parent is not skinned.
int ParentSection(TWinControl* parent)
{
  auto* skinned = dynamic_cast<TacSkinControl*>(parent);
  return skinned ? skinned->SkinBinding().SkinIndex : -1;
}

}  // namespace

TsLabel::TsLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
  // Translucent, so the parent shows through wherever no background is painted.
  Widget()->setAttribute(Qt::WA_TranslucentBackground);
}

void TsLabel::SetAlignment(TAlignment alignment)
{
  alignment_ = alignment;
  Invalidate();
}

// Turning AutoSize on refits at once; turning it off keeps the current size.
void TsLabel::SetAutoSize(bool value)
{
  autoSize_ = value;
  FitToText();
}

void TsLabel::SetUseSkinColor(bool value)
{
  useSkinColor_ = value;
  Invalidate();
}

void TsLabel::CaptionChanged()
{
  FitToText();
  Invalidate();
}

void TsLabel::FontChanged()
{
  FitToText();
  Invalidate();
}

// A right-aligned label that sizes itself keeps its right edge where it is.
void TsLabel::FitToText()
{
  if (!autoSize_)
    return;
  const QFontMetrics metrics(ToQFont(ShownFont()));
  // An empty text is measured as one space.
  const QString text = Caption().empty() ? QStringLiteral(" ") : QString::fromStdString(Caption());
  const int width = metrics.horizontalAdvance(text);
  const int height = WindowsTextCell(ToQFont(ShownFont())).Height;
  const int right = Left() + Width();
  // A right-justified label 50 wide at left 10 (right edge 60) whose text grows to 80 moves to
  // left -20.
  const int left = alignment_ == TAlignment::taRightJustify ? right - width : Left();
  SetBounds(left, Top(), width, height);
}

// Only the default manager counts; the label has no manager of its own.
bool TsLabel::SkinInForce()
{
  const TsSkinManager* manager = DefaultManager();
  return manager && manager->Active() && manager->SkinData().InForce;
}

int TsLabel::OwnSection() const
{
  return SkinSection.empty() || !SkinInForce() ? -1 : DefaultManager()->FindSection(SkinSection);
}

int TsLabel::ColorSection() const
{
  std::vector<int> sections;
  // Parents are collected nearest first up to the top, an unskinned parent as -1, and
  // LabelColorSection chooses among them.
  for (TWinControl* parent = Parent(); parent; parent = parent->Parent())
    sections.push_back(ParentSection(parent));
  return LabelColorSection(DefaultManager()->Tables(), sections);
}

void TsLabel::SetFontColor(TColor color)
{
  if (Font().Color == color)
    return;
  TFont font = Font();
  font.Color = color;
  SetFont(font);
}

void TsLabel::ApplySkinColors()
{
  // With UseSkinColor off or no skin in force, the font colour is left as it is.
  if (!useSkinColor_ || !SkinInForce())
    return;
  const TsSkinManager* manager = DefaultManager();
  const int own = OwnSection();
  const int section = own >= 0 ? own : ColorSection();
  // When no colour comes back, the font keeps its current colour.
  if (const auto color = LabelFontColor(manager->Tables(), section, manager->GlobalFontColor()))
    SetFontColor(*color);
}

void TsLabel::SkinCommand(int code, int, TsSkinManager* sender)
{
  if (sender && sender != DefaultManager())
    return;
  // On removal the label sets clWindowText; it keeps no record of its colour before the skin.
  if (code == cmdRemoveSkin && useSkinColor_)
    SetFontColor(clWindowText);
  else if (code == cmdNewSkin || code == cmdRefresh)
    Invalidate();
}

TColor TsLabel::TextColor(const TFont& font) const
{
  // Disabled text is mixed at 0.4 with the parent's background colour, or with the label's own
  // Color when the parent gives no answer.
  if (Enabled() || !SkinInForce())
    return font.Color;
  const TacBackgroundAnswer parent = QueryParentBackground(*this);
  return Mix(font.Color, parent ? parent->Color : Color(), 0.4);
}

// The label's own section paints what lies behind the text; the skin's first
// section (its global information) never does.
void TsLabel::PaintOwnBackground(QPainter& canvas, int section)
{
  // -1 means no own section, and 0 is the skin's first section.
  if (section <= 0)
    return;
  TBitmap32 face(Width(), Height());
  TacFaceSource source;
  source.Tables = &DefaultManager()->Tables();
  source.Section = section;
  source.BorderMask = source.Tables->Sections[size_t(section)].BorderMaskIndex;
  // When the face cannot be painted, no background is drawn, but the text still is.
  if (!PaintFace(face, {0, 0, Width(), Height()}, source, 0, QueryParentBackground(*this)))
    return;
  canvas.drawImage(0, 0, QImage(face.Pixels.data(), face.Width, face.Height, face.Width * 4, QImage::Format_RGB32));
}

void TsLabel::Paint(QPainter& canvas)
{
  // Colours are applied before drawing so this paint already uses the skin's colour.
  ApplySkinColors();
  PaintOwnBackground(canvas, OwnSection());
  const TFont& font = ShownFont();
  canvas.setFont(ToQFont(font));  // placed as the platform lays the line out
  canvas.setPen(ToQColor(TextColor(font)));
  Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
  if (alignment_ == TAlignment::taRightJustify)
    align = Qt::AlignTop | Qt::AlignRight;
  else if (alignment_ == TAlignment::taCenter)
    align = Qt::AlignTop | Qt::AlignHCenter;
  const QFont shown = ToQFont(font);
  // The text box is shifted vertically by WindowsTextShift so the line sits as the platform would
  // place it.
  const QRect box = ClientRect().translated(0, WindowsTextShift(shown, TacTextFormat::Top, ClientRect().height()));
  canvas.drawText(box, align, QString::fromStdString(Caption()));
}
