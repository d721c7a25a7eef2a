/*
 * Draws a skinned panel from a cached face bitmap, or falls back to the base panel's paint when no
 * skin applies. Paint and ChildBackground rebuild the cache lazily whenever BGChanged is set or
 * the size differs. A rebuild fails while the parent's background is not ready. It then leaves
 * Updating set and BGChanged unchanged, so a later paint retries. Children ask ChildBackground for
 * what lies under them: a flat colour on the plain path, otherwise the cache seen from their own
 * offset. Hover goes through the skin manager's active control, which sends the enter and leave
 * commands.
 */
#include "skin/TsPanel.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "platform/Font.h"
#include "skin/core/SkinManager.h"
#include "skin/paint/FaceImage.h"
#include "skin/paint/FacePainting.h"
#include "skin/paint/NinePart.h"
#include "skin/paint/SkinText.h"

TsPanel::TsPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
  SkinData.Loaded("TsPanel");
}

void TsPanel::SkinCommand(int code, int, TsSkinManager* sender)
{
  SkinData.Command(code, sender);
}

void TsPanel::SetBounds(int left, int top, int width, int height)
{
  TCustomPanel::SetBounds(left, top, width, height);
  // A new size or position marks the face stale, so the next Paint or ChildBackground rebuilds the
  // cache.
  SkinData.BGChanged = true;
}

bool TsPanel::PlainPath() const
{
  // A custom colour always takes the plain path. A plain-fill section takes it only while the
  // mouse is away, so hovering switches to the face path.
  return SkinData.CustomColor() || (SkinData.PlainFill() && !SkinData.FMouseAbove);
}

int TsPanel::PlainColor() const
{
  if (SkinData.CustomColor())
    return Color();
  // When the parent gives no answer, a default-constructed TacParentBackground is passed instead.
  const TacBackgroundAnswer parent = QueryParentBackground(*this);
  return PlainFillColor(SkinData.FaceSource(), parent ? *parent : TacParentBackground());
}

TacBackgroundAnswer TsPanel::ChildBackground(const TControl& child)
{
  if (!SkinData.Skinned())
    return TacParentBackground::OfColor(Color());
  if (PlainPath())
    return TacParentBackground::OfColor(PlainColor());
  // A stale face (the mouse came or went) is made ready now, so that a child
  // can build its own face at once, as a fade needs.
  const TBitmap32& cache = SkinData.FCacheBmp;
  // Returning nullopt tells the child that the background under it cannot be built yet.
  if ((SkinData.BGChanged || cache.Width != Width() || cache.Height != Height()) && !RebuildCache())
    return std::nullopt;
  return TacParentBackground::OfPicture(&cache, child.Left(), child.Top(), Color());
}

bool TsPanel::RebuildCache()
{
  TBitmap32& cache = SkinData.FCacheBmp;
  // The bitmap is reallocated only on a size change; at the same size the old pixels are fully
  // drawn over.
  if (cache.Width != Width() || cache.Height != Height())
    cache = TBitmap32(Width(), Height());
  const TacFaceSource source = SkinData.FaceSource();
  const TPixelRect all{0, 0, Width(), Height()};
  if (PlainPath()) {
    FillColor(cache, all, PlainColor());
    // The plain path never queries the parent: a flat fill with the section's border drawn over
    // that same colour.
    DrawNinePart(cache, all, 0, source, source.BorderMask, TacParentBackground::OfColor(PlainColor()));
  } else if (!PaintFace(cache, all, source, 0, QueryParentBackground(*this))) {
    // Updating stays set and BGChanged is not cleared, so the next Paint tries again.
    SkinData.Updating = true;
    return false;
  }
  // The caption goes into the cache itself, so children that use the cache as their background
  // also get the text under them.
  PaintCaption(cache);
  SkinData.Updating = false;
  SkinData.BGChanged = false;
  return true;
}

// The client rectangle inside the bevel, the text centred vertically.
void TsPanel::PaintCaption(TBitmap32& target) const
{
  if (Caption().empty())
    return;
  // Any outer bevel insets the text box by one pixel; for example, a 100x40 panel gets the box
  // 1,1,98,38.
  const int bevel = BevelOuter() == TBevelCut::bvNone ? 0 : 1;
  const TPixelRect box{bevel, bevel, Width() - 2 * bevel, Height() - 2 * bevel};
  const int format = TacTextFormat::HCenter | TacTextFormat::WordBreak;
  const QFont font = ToQFont(Font());
  const int height = MeasureSkinText(Caption(), font, format, box.Width);
  // Centring uses the full height: text measured at 16 pixels in a 40-pixel panel starts at row
  // 12.
  const TPixelRect text{box.Left, (Height() - height) / 2, box.Width, height};
  DrawSkinText(target, Caption(), {Enabled(), SkinData.FMouseAbove, false}, SkinData.FaceSource(), font, format, text);
}

void TsPanel::Paint(QPainter& canvas)
{
  if (!SkinData.Skinned()) {
    TCustomPanel::Paint(canvas);
    PaintOver(canvas);
    return;
  }
  const QRect bounds = BoundsRect();
  // The panel counts as half visible when its bounds are not inside the parent's client area. Such
  // a panel rebuilds its cache on every paint.
  SkinData.HalfVisible = Parent() && !QRect(QPoint(0, 0), Parent()->ClientRect().size()).contains(bounds);
  if ((SkinData.BGChanged || SkinData.HalfVisible || SkinData.FCacheBmp.Width != Width() ||
       SkinData.FCacheBmp.Height != Height()) && !RebuildCache())
    return;  // painted once the parent has painted
  // Windowed children paint their whole rectangle themselves.
  QRegion shown(ClientRect());
  // Only visible windowed children are cut out of the clip region; non-windowed children are drawn
  // over the face.
  for (TControl* child : Controls())
    if (child->Visible() && dynamic_cast<TWinControl*>(child))
      shown -= child->BoundsRect();
  canvas.setClipRegion(shown);
  canvas.drawImage(0, 0, FaceImage(SkinData.FCacheBmp));
  // Clipping is turned off before the OnPaint handler runs, so the handler can draw over windowed
  // children's areas too.
  canvas.setClipping(false);
  PaintOver(canvas);
  // This runs after the face exists, so waiting children can now get their background.
  PaintChildrenLater();
}

void TsPanel::PaintOver(QPainter& canvas)
{
  if (OnPaint)
    OnPaint(this, canvas);
}

// Children that found this panel not ready paint now.
void TsPanel::PaintChildrenLater()
{
  for (TControl* child : Controls())
    if (auto* skinned = dynamic_cast<TacSkinControl*>(child); skinned && skinned->SkinBinding().Updating)
      skinned->SkinBinding().Invalidate();
}

void TsPanel::MouseEnter()
{
  // Only a skinned panel becomes the active control. The manager then sends cmdMouseLeave to the
  // previous control and cmdMouseEnter to this one.
  if (TsSkinManager* manager = SkinData.Manager(); manager && SkinData.Skinned())
    manager->SetActiveControl(this);
  TCustomPanel::MouseEnter();
}

void TsPanel::MouseLeave()
{
  // The panel releases the manager only while it is still the active control, so another control
  // that has taken over is not cleared.
  if (TsSkinManager* manager = SkinData.Manager(); manager && manager->ActiveControl() == this)
    manager->SetActiveControl(nullptr);
  TCustomPanel::MouseLeave();
}
