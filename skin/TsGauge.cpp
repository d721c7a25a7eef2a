/*
 * Shows a progress value as a classic drawing when unskinned, or as a skinned face built into a
 * bitmap. SetProgress, SetMinValue and SetMaxValue keep Progress inside the range. FaceInput
 * gathers the gauge section, the progress section and the glow picture; BuildFace paints them into
 * face_, and Paint copies face_ to the screen, remembering it in shownFace_. A timer drives
 * GlowTick, which moves the sweep and repaints only when the face really changed, sleeping in long
 * intervals while nothing would change. Skin commands start and stop that timer and drop the
 * filled-strip cache.
 */
#include "skin/TsGauge.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <tuple>

#include "platform/Exception.h"
#include "platform/Timer.h"
#include "skin/GaugeClassicLook.h"
#include "skin/GlowResource.h"
#include "skin/core/SkinManager.h"
#include "skin/paint/GaugeGeometry.h"
#include "skin/paint/GaugeGlow.h"

namespace {

constexpr const char* kLimitsError = "Value must be between %d and %d";
// A skin command code that only drops the filled-strip cache.
constexpr int cmdDropFilledCache = 33;

}  // namespace

TsGauge::TsGauge(TComponent* AOwner) : TGraphicControl(AOwner), timer_(new TTimer(this))
{
  // Starts at 120 by 30; this SetBounds call also marks the background changed.
  SetBounds(0, 0, 120, 30);
  Widget()->setAttribute(Qt::WA_OpaquePaintEvent);  // it paints its whole rectangle
  // The glow repaints the gauge several times a second for as long as the program
  // runs: in a window of its own only the gauge is flushed.
  UseOwnWindow();
  // The timer starts disabled and is enabled only after Loaded, when the gauge is animated and not
  // being designed.
  timer_->SetEnabled(false);
  timer_->SetInterval(TacGlowSweep::IntervalMs);
  timer_->OnTimer = [this](TObject*) { GlowTick(); };
  // Nothing streams this control in: construction is its loading.
  SkinData.Loaded("TsGauge");
  if (animated_ && !Designing())
    timer_->SetEnabled(true);
}

TsGauge::~TsGauge() = default;

int TsGauge::Percent() const
{
  return GaugePercent(progress_, minValue_, maxValue_);
}

void TsGauge::SetProgress(int value)
{
  // With range 0..100, 150 becomes 100. When Percent() stays the same after the change, no repaint
  // happens, but OnChange still runs.
  value = std::clamp(value, minValue_, maxValue_);
  if (value == progress_)
    return;
  const int before = Percent();
  progress_ = value;
  if (Percent() != before) {
    // The background is marked changed only with no manager or with its skin in force.
    if (const TsSkinManager* manager = SkinData.Manager(); !manager || manager->SkinData().InForce)
      SkinData.BGChanged = true;
    Invalidate();
  }
  if (OnChange)
    OnChange(this);
}

void TsGauge::SetMinValue(int value)
{
  if (value == minValue_)
    return;
  // With MaxValue 100, a MinValue of 150 reports "between -2147483647 and 99".
  if (value > maxValue_)
    throw EInvalidOperation(FormatText(kLimitsError, -INT_MAX, maxValue_ - 1));
  minValue_ = value;
  // Progress is pulled into the new range without calling OnChange.
  progress_ = std::max(progress_, minValue_);
  Invalidate();
}

void TsGauge::SetMaxValue(int value)
{
  if (value == maxValue_)
    return;
  if (value < minValue_)
    throw EInvalidOperation(FormatText(kLimitsError, minValue_ + 1, INT_MAX));
  maxValue_ = value;
  progress_ = std::min(progress_, maxValue_);
  Invalidate();
}

void TsGauge::SetProgressSkin(const std::string& section)
{
  progressSkin_ = section;
  DropFilledCache();
  SkinData.Invalidate();
}

void TsGauge::SetAnimated(bool value)
{
  animated_ = value;
  // While designing, only the flag is stored and the timer is left alone.
  if (Designing())
    return;
  DropFilledCache();
  timer_->SetEnabled(value);
}

bool TsGauge::Animating() const
{
  return timer_->Enabled();
}

void TsGauge::DropFilledCache()
{
  filledCache_.Strip = TBitmap32();
}

int TsGauge::BarLength() const
{
  return kind_ == TsGaugeKind::gkVerticalBar ? Height() : Width();
}

void TsGauge::SetBounds(int left, int top, int width, int height)
{
  TGraphicControl::SetBounds(left, top, width, height);
  // Marks the background changed on every call, even when the size stays the same.
  SkinData.BGChanged = true;
}

// Progress 47 in 0..100 with suffix "%" gives "47%"; with CalcPercents false the raw Progress is
// printed instead. OnPaintText may rewrite the text.
std::string TsGauge::TextToPrint()
{
  // The "%d%" template leaves the number alone; the suffix follows it.
  std::string text = std::to_string(calcPercents_ ? Percent() : progress_) + suffix_;
  if (OnPaintText)
    OnPaintText(this, text);
  return text;
}

void TsGauge::GlowTick()
{
  // The gauge stops its own timer when unskinned; cmdNewSkin or cmdRefresh starts it again.
  if (!Skinned()) {
    timer_->SetEnabled(false);
    return;
  }
  // After one long wait the normal tick interval returns.
  if (resting_) {
    resting_ = false;
    timer_->SetInterval(TacGlowSweep::IntervalMs);
  }
  const int length = BarLength();
  // With no frame from Tick and the band past the bar's end, the timer waits out the rest until
  // the next sweep.
  if (!sweep_.Tick(length, Widget()->isVisible() && progress_ > 0)) {
    if (sweep_.Position >= length)
      Wait(sweep_.RestAfterSweep(length));
    return;
  }
  // A band that lights nothing changes nothing, once the glow it left is wiped;
  // the timer then sleeps until the band reaches the strip or the next sweep.
  const int filled = FillLength(length, Percent());
  const bool lit = sweep_.Lights(filled);
  // A repaint needs glow now or glow left on screen, a built face, and pixels that differ from
  // shownFace_. faceReady_ is set only around Repaint, so Paint draws face_ as built here.
  if ((lit || shownLit_) && BuildFace() && (face_.Width != shownFace_.Width || face_.Pixels != shownFace_.Pixels)) {
    faceReady_ = true;
    Repaint();
    faceReady_ = false;
  }
  sweep_.Advance(length);
  if (!lit)
    Wait(sweep_.RestWhileDark(length, filled));
}

// One long interval stands for ticks that would change nothing, so that the
// program does not wake 45 times a second for nothing.
void TsGauge::Wait(int ticks)
{
  // One tick or fewer keeps the normal interval; 10 ticks give one interval of 10 × IntervalMs.
  if (ticks <= 1)
    return;
  timer_->SetInterval(ticks * TacGlowSweep::IntervalMs);
  resting_ = true;
}

void TsGauge::SkinCommand(int code, int, TsSkinManager* sender)
{
  // SkinData handles the command first and rejects another manager's, which the gauge then ignores
  // as well.
  if (!SkinData.Command(code, sender))
    return;
  switch (code) {
  case cmdNewSkin:
    // A skin that replaced another finds the timer stopped by the removal.
    DropFilledCache();
    // The timer restarts only when the new skin resolved a section.
    if (animated_ && !Designing() && Skinned())
      timer_->SetEnabled(true);
    break;
  case cmdRemoveSkin:
    if (animated_)
      timer_->SetEnabled(false);
    DropFilledCache();
    Invalidate();
    break;
  case cmdRefresh:
    DropFilledCache();
    Invalidate();
    // Restarts even when unskinned; GlowTick then stops the timer on its first tick.
    if (animated_ && !Designing())
      timer_->SetEnabled(true);
    break;
  case cmdDropFilledCache: DropFilledCache(); break;
  default: break;
  }
}

// Reads the manager in force without a null check; it runs only through BuildFace on skinned
// paths.
TacGaugeFace TsGauge::FaceInput()
{
  TacGaugeFace face;
  face.Gauge = SkinData.FaceSource();
  face.Kind = kind_;
  face.Percent = Percent();
  face.Animated = animated_;
  face.GlowPosition = sweep_.Position;
  face.Text = showText_ ? TextToPrint() : std::string();
  face.Font = ToQFont(Font());
  face.Enabled = Enabled();
  const bool vertical = kind_ == TsGaugeKind::gkVerticalBar;
  const TsSkinManager* manager = SkinData.Manager();
  // ProgressSkin wins, else vertical unanimated bars use "PROGRESSV", others "PROGRESSH". A
  // vertical bar whose section is missing, even a given ProgressSkin, falls back to "PROGRESSH",
  // and only a found vertical section makes the fill upright.
  std::string name = !progressSkin_.empty() ? progressSkin_ : vertical && !animated_ ? "PROGRESSV" : "PROGRESSH";
  int section = manager->FindSection(name);
  face.UprightFill = vertical && !animated_ && section >= 0;
  if (section < 0 && vertical) {
    name = "PROGRESSH";
    section = manager->FindSection(name);
  }
  face.Progress = face.Gauge;
  // The progress face takes the gauge's settings, with the gauge's section as its parent.
  face.Progress.ParentSection = face.Gauge.Section;
  face.Progress.Section = section;
  face.Progress.BorderMask = section >= 0 ? manager->Tables().Sections[size_t(section)].BorderMaskIndex : -1;
  face.Progress.Texture = section >= 0 ? manager->FindTexture(section, name, "PATTERN") : -1;
  face.Progress.HotTexture = section >= 0 ? manager->FindTexture(section, name, "HOTPATTERN") : -1;
  face.LightMask = section >= 0 ? manager->FindMask(section, name, "LRGN") : -1;
  const int thickness = vertical ? Width() : Height();
  // The glow picture and its lit columns are rebuilt only when the bar's thickness changes.
  if (glow_.Height != thickness) {
    glow_ = MakeGlowPicture(GlowResource(), thickness);
    std::tie(sweep_.LitFirst, sweep_.LitEnd) = LitColumns(glow_);
  }
  face.Glow = &glow_;
  return face;
}

bool TsGauge::BuildFace()
{
  if (!PaintGaugeFace(face_, Width(), Height(), FaceInput(), QueryParentBackground(*this), filledCache_)) {
    // False when the parent background is not ready; Updating records that.
    SkinData.Updating = true;  // the parent repaints us once it has painted
    return false;
  }
  SkinData.Updating = false;
  SkinData.BGChanged = false;
  // Records whether this face carries glow, so a later dark tick still repaints once to wipe it.
  shownLit_ = animated_ && sweep_.Lights(FillLength(BarLength(), Percent()));
  PaintShapes(face_);
  return true;
}

// Pie and needle over the skinned face, in the fore colour.
void TsGauge::PaintShapes(TBitmap32& face) const
{
  if (kind_ != TsGaugeKind::gkPie && kind_ != TsGaugeKind::gkNeedle)
    return;
  // The QImage paints straight into face.Pixels, four bytes per pixel.
  QImage image(face.Pixels.data(), face.Width, face.Height, face.Width * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  // No border, back colour or text, so only the shape lands on the skinned face.
  TacClassicGauge shapes{kind_, TBorderStyle::bsNone, clNone, foreColor_, Percent(), std::string(), Font()};
  PaintGaugeShapes(painter, ClientRect(), shapes);
}

void TsGauge::Paint(QPainter& canvas)
{
  // Unskinned gauges draw the classic look straight onto the canvas.
  if (!Skinned()) {
    const TacClassicGauge look{kind_, borderStyle_, backColor_, foreColor_, Percent(),
                               showText_ ? TextToPrint() : std::string(), Font()};
    PaintClassicGauge(canvas, ClientRect(), look);
    return;
  }
  // A face just built by GlowTick is drawn as it is; otherwise it is built here, and a failed
  // build paints nothing.
  if (!faceReady_ && !BuildFace())
    return;
  canvas.drawImage(0, 0, QImage(face_.Pixels.data(), face_.Width, face_.Height, face_.Width * 4,
                                QImage::Format_RGB32));
  // Kept so GlowTick can tell whether a new face differs from what is on screen.
  shownFace_ = face_;
}

