/*
 * Tests how a TsSkinProvider attached to the fixture's form lays out and paints the skinned title
 * bar and frame. Building the provider makes it the form's non-client handler, and deactivating
 * the skin removes it again. Its Layout gives the button rectangles that HitTest maps to HT codes,
 * and SetButtonStates chooses which frame of a button is drawn. Paint renders the provider to an
 * image, so pixels can be compared with the master bitmap or with known skin colours. A TsTitleBar
 * created before the provider is picked up by it, only one provider may exist per form, and a
 * plain component as owner is rejected with an Exception.
 */
#include "FormFixture.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/Exception.h"
#include "skin/form/TacProvider.h"
#include "skin/form/TsSkinProvider.h"
#include "skin/form/TsTitleBar.h"

namespace {

// A flat skin: frame 0x302010, title 0x405060 (as RGB), and optionally an opaque "CAPTION".
std::string FlatSkin(bool caption)
{
  // STATES=2 with equal normal and hot values keeps hover from changing the pixels that are
  // checked.
  std::string sections = "[FORM]\nSTATES=2\nCOLOR=3153936\nHOTCOLOR=3153936\n"
                         "[FORMTITLE]\nSTATES=2\nCOLOR=6312000\nHOTCOLOR=6312000\nFONTCOLOR=16777215\n"
                         "HOTFONTCOLOR=16777215\n";
  if (caption)
    sections += "[CAPTION]\nSTATES=2\nCOLOR=65280\nHOTCOLOR=65280\n";
  return sections;
}

// Both values are compared with PixelAt as RGB, with red in the high byte.
constexpr unsigned kTitle = 0x405060, kCaptionFace = 0x00FF00;

}  // namespace

TEST_F(FormTest, MainWindowGetsCloseAndMinimiseButtonsFromTheSkin)
{
  TsSkinManager* manager = ActivateBlackBox();
  auto* provider = new TsSkinProvider(form_.get());
  ASSERT_EQ(form_->NonClientHandler(), provider);
  const TacCaptionLayout& layout = provider->Layout();
  // This form gets no maximise button, so its rectangle is empty.
  EXPECT_TRUE(layout.Max.isEmpty());
  // BIRIGHT 2, frame 3, BISPACE 1; the masks' frames are 27 x 19.
  EXPECT_EQ(layout.Close, QRect(467 - 2 - 3 - 27, layout.Close.top(), 27, 19));
  // Close's left edge is 467 - 2 - 3 - 27 = 435, so Min ends one BISPACE pixel before it.
  EXPECT_EQ(layout.Min, QRect(435 - 1 - 27, layout.Close.top(), 27, 19));
  EXPECT_EQ(provider->HitTest(layout.Close.center()), HTCLOSE);
  EXPECT_EQ(provider->HitTest(layout.Min.center()), HTMINBUTTON);
  EXPECT_EQ(provider->HitTest(QPoint(100, 10)), HTCAPTION);

  const TacSkinTables& tables = manager->Tables();
  const TsMaskData& close = tables.Masks[size_t(tables.GlobalMask("BICONCLOSE"))];
  ASSERT_NE(tables.GlobalMask("BICLOSEALONE"), -1);  // there, but not for a window with a minimise button
  // Compares the painted close button with one 27 x 19 frame of the BICONCLOSE mask. Key-coloured
  // pixels are skipped as transparent, and more than 200 compared pixels are required, so a nearly
  // empty match cannot pass.
  const auto matchesFrame = [&](const QImage& image, int frame) {
    const TBitmap32& master = *tables.MaskPicture(close);
    int compared = 0;
    for (int y = 0; y < 19; ++y)
      for (int x = 0; x < 27; ++x) {
        // Frames lie side by side, 27 pixels apart; each pixel is 4 bytes, with blue first.
        const uint8_t* p = master.Scanline(close.Area.Top + y) + (close.Area.Left + 27 * frame + x) * 4;
        const unsigned colour = unsigned(p[2]) << 16 | unsigned(p[1]) << 8 | p[0];
        if (colour == 0xFF00FF)
          continue;
        ++compared;
        if (PixelAt(image, layout.Close.left() + x, layout.Close.top() + y) != colour)
          return false;
      }
    return compared > 200;
  };
  EXPECT_TRUE(matchesFrame(Paint(*provider), 0));
  provider->SetButtonStates(HTCLOSE, HTNOWHERE);  // hover
  EXPECT_TRUE(matchesFrame(Paint(*provider), 1));
  provider->SetButtonStates(HTCLOSE, HTCLOSE);  // held down over it
  EXPECT_TRUE(matchesFrame(Paint(*provider), 2));
  provider->SetButtonStates(HTNOWHERE, HTCLOSE);  // held, moved off
  EXPECT_TRUE(matchesFrame(Paint(*provider), 0));

  manager->SetActive(false);  // the skin goes: the standard look comes back
  EXPECT_EQ(form_->NonClientHandler(), nullptr);
}

TEST_F(FormTest, CaptionTextLiesOnTheCaptionFaceOrOnTheTitle)
{
  form_->SetCaption("Hello");
  for (bool withCaption : {true, false}) {
    const std::string name = withCaption ? "WithCaption" : "WithoutCaption";
    WriteSkin(name, FlatSkin(withCaption));
    TsSkinManager* manager = ActivateSkin(name);
    // The provider and the manager are deleted at the end of each round, because a form allows
    // only one provider.
    auto* provider = new TsSkinProvider(form_.get());
    const QImage image = Paint(*provider);
    const QRect text = provider->CaptionTextRect();
    const int middle = text.top() + text.height() / 2;
    // The face reaches 4 pixels left of the text, not 6.
    EXPECT_EQ(PixelAt(image, text.left() - 3, middle), withCaption ? kCaptionFace : kTitle) << name;
    EXPECT_EQ(PixelAt(image, text.left() - 6, middle), kTitle) << name;
    int ink = 0;
    // Counts pixels brighter than grey 200 within the first 40 columns of the text rectangle.
    for (int x = text.left(); x < text.left() + 40; ++x)
      for (int y = text.top(); y < text.top() + text.height(); ++y)
        ink += qGray(image.pixel(x, y)) > 200;  // the white font colour
    EXPECT_GT(ink, 10) << name << ": no text";
    delete provider;
    delete manager;
  }
}

TEST_F(FormTest, LongCaptionEndsWithAnEllipsis)
{
  WriteSkin("Flat", FlatSkin(false));
  ActivateSkin("Flat");
  const std::string caption(200, 'W');
  form_->SetCaption(caption);
  auto* provider = new TsSkinProvider(form_.get());
  const QImage long_ = Paint(*provider);
  // Eliding with the same font and the same rectangle width gives the text the provider should
  // draw, ending in U+2026.
  const QString elided = QFontMetrics(TsSkinProvider::CaptionFont())
                             .elidedText(QString::fromStdString(caption), Qt::ElideRight,
                                         provider->CaptionTextRect().width());
  ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
  form_->SetCaption(elided.toStdString());
  // An identical image shows the provider elides exactly as QFontMetrics does.
  EXPECT_EQ(Paint(*provider), long_);
  form_->SetCaption(elided.chopped(1).toStdString());  // without the ellipsis it differs
  EXPECT_NE(Paint(*provider), long_);
}

TEST_F(FormTest, OneProviderPerForm)
{
  // The first provider is owned by the form. The second throws with this exact message, which is
  // rethrown so that EXPECT_THROW sees the Exception.
  new TsSkinProvider(form_.get());
  EXPECT_THROW(
      {
        try {
          TsSkinProvider second(form_.get());
        } catch (const Exception& error) {
          EXPECT_STREQ(error.what(), "Only one instance of the TsSkinProvider component is allowed!");
          throw;
        }
      },
      Exception);
  TComponent owner(nullptr);
  // An owner that is not a form is rejected as well.
  EXPECT_THROW(TsSkinProvider provider(&owner), Exception);
}

TEST_F(FormTest, ItemChangesReachTheSkinnedCaption)
{
  ActivateBlackBox();
  form_->SetCaption("Caption");
  // The bar exists before the provider, which picks it up when it is built.
  auto* bar = new TsTitleBar(form_.get());
  bar->SetShowCaption(true);
  TacTitleBarItem& quality = bar->AddItem();
  quality.SetAlign(TacItemAlign::tbaRight);
  quality.SetStyle(TacBtnStyle::bsMenu);
  quality.SetWidth(65);
  quality.SetVisible(false);
  auto* provider = new TsSkinProvider(form_.get());
  ASSERT_EQ(provider->TitleBar(), bar);
  const QRect hidden = provider->CaptionTextRect();
  const QImage before = Paint(*provider);
  // A hidden item gets an empty Rect and leaves the caption at its full width.
  EXPECT_TRUE(quality.Rect.isEmpty());

  quality.SetVisible(true);  // tells the provider (skin command 62): laid out and painted anew
  // The right-aligned item ends at the title bar's right edge, and the caption text loses the
  // item's width of 65.
  EXPECT_EQ(quality.Rect.left() + quality.Rect.width(), provider->Layout().TitleBar.right() + 1);
  EXPECT_EQ(provider->CaptionTextRect().width(), hidden.width() - 65);
  const QImage shown = Paint(*provider);
  EXPECT_NE(shown.copy(quality.Rect), before.copy(quality.Rect));

  quality.SetEnabled(false);  // drawn at half strength over the caption behind it
  const QImage disabled = Paint(*provider);
  // On the menu arrow, which lies at the item's right end.
  const QPoint probe = quality.Rect.topLeft() + QPoint(quality.Rect.width() - 4 - 17 / 2, quality.Rect.height() / 2);
  ASSERT_NE(before.pixel(probe), shown.pixel(probe));
  // Shifts of 16, 8 and 0 select red, green and blue. Each disabled channel must lie within 1 of
  // the mean of the hidden and shown values.
  for (int channel = 16; channel >= 0; channel -= 8) {
    const int behind = int(before.pixel(probe) >> channel & 0xFF), face = int(shown.pixel(probe) >> channel & 0xFF);
    EXPECT_NEAR(int(disabled.pixel(probe) >> channel & 0xFF), (behind + face) / 2, 1);
  }
}

// Showing a window activates it; the skin attaches to a form without a provider of its
// own then, before the window's first paint, so that no unskinned frame is ever shown.
TEST_F(FormTest, ShownFormIsSkinnedBeforeItsFirstPaint)
{
  ActivateBlackBox();
  // The creation hook is removed at the end, so later tests do not create providers on their own.
  const TacManagerHooks hooks = TacProvider::Hooks();
  hooks.InstallCreationHook();
  ASSERT_EQ(TsSkinProvider::OfForm(form_.get()), nullptr);
  form_->Show();
  TsSkinProvider* provider = TsSkinProvider::OfForm(form_.get());
  EXPECT_NE(provider, nullptr);
  EXPECT_EQ(form_->NonClientHandler(), provider);
  // Processing pending events later does not replace the provider that was made when the form was
  // shown.
  QCoreApplication::processEvents();
  EXPECT_EQ(TsSkinProvider::OfForm(form_.get()), provider);
  hooks.RemoveCreationHook();
}
