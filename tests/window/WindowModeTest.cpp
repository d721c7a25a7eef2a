// Full screen and back on the screen the test runs on, and the auto-hiding panel.

#include "WindowFixture.h"

#include "platform/Screen.h"
#include "platform/Timer.h"
#include "platform/controls/Shape.h"
#include "player/LibVlcPlayerUnit.h"
#include "skin/TsBitBtn.h"
#include "skin/TsPanel.h"

namespace {

class WindowModeTest : public WindowTest {
protected:
  void SetUp() override
  {
    CreateWindow("/nowhere.mp4\nA\nB\n");
    // The window is shown because the layout checks use the real screen size.
    FormTV->Show();
  }
  void ExpectFullScreen()
  {
    // Six pixels at the bottom are the strip that brings the panel back.
    const int W = ScreenWidth(), H = ScreenHeight();
    EXPECT_EQ(FormTV->WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(FormTV->Style() & WS_CAPTION, 0u);
    EXPECT_EQ(FormTV->BoundsRect(), PrimaryScreenRect());
    EXPECT_EQ(FormTV->Player->BoundsRect(), QRect(0, 0, W, H - 6));
    EXPECT_EQ(FormTV->BottomLine->BoundsRect(), QRect(0, H - 6, W, 6));
    // The panel is 461 wide, centred, and 98 above the bottom. On a screen 1920 wide its left edge
    // is 960 - 230 = 730.
    EXPECT_EQ(FormTV->pnlControl->BoundsRect(), QRect(W / 2 - 230, H - 98, 461, 68));
    EXPECT_FALSE(FormTV->pnlControl->Visible());
    EXPECT_FALSE(FormTV->pnlINFO->Visible());
  }
  void ExpectWindowMode()
  {
    EXPECT_EQ(FormTV->WindowState(), TWindowState::wsNormal);
    EXPECT_EQ(FormTV->Style() & WS_CAPTION, WS_CAPTION);
    // A total height of 385 against a client height of 358 leaves 27 pixels for the frame and
    // caption.
    EXPECT_EQ(FormTV->Height(), 385);
    EXPECT_EQ(FormTV->ClientHeight(), 358);
    EXPECT_EQ(FormTV->Player->BoundsRect(), QRect(0, 0, 461, 297));
    EXPECT_EQ(FormTV->BottomLine->BoundsRect(), QRect(4, 280, 85, 6));
    EXPECT_EQ(FormTV->pnlControl->BoundsRect(), QRect(0, 296, 461, 68));
    EXPECT_TRUE(FormTV->pnlControl->Visible());
    EXPECT_FALSE(FormTV->TimerPANEL->Enabled());
  }
};

}  // namespace

TEST_F(WindowModeTest, EnterFillsTheScreenAndEscReturnsToTheWindow)
{
  uint16_t enter = VK_RETURN, escape = VK_ESCAPE;
  FormTV->FormKeyUp(FormTV, enter, 0);
  ExpectFullScreen();
  // A move over the strip shows the panel; the next Enter must hide it again by applying the
  // layout anew.
  FormTV->BottomLineMouseMove(FormTV->BottomLine, 0, 10, 2);
  FormTV->FormKeyUp(FormTV, enter, 0);  // again in full screen: the layout applies anew
  ExpectFullScreen();
  FormTV->FormKeyUp(FormTV, escape, 0);
  ExpectWindowMode();
  EXPECT_FALSE(FormTV->pnlINFO->Visible());  // the advertisement does not come back
  // Esc while already in window mode keeps the same layout.
  FormTV->FormKeyUp(FormTV, escape, 0);
  ExpectWindowMode();
  EXPECT_EQ(FormTV->Width(), 467);
}

TEST_F(WindowModeTest, FullScreenButtonDecidesByTheWindowState)
{
  // The same button both enters full screen and leaves it, choosing by the current window state.
  FormTV->sBitBtn1Click(FormTV->sBitBtn1);
  ExpectFullScreen();
  FormTV->sBitBtn1Click(FormTV->sBitBtn1);
  ExpectWindowMode();
}

TEST_F(WindowModeTest, StripShowsThePanelUntilItsTimerTicks)
{
  SetFullScreen(true);
  // The strip shows the panel and starts a 10 s timer; one tick of that timer hides it.
  FormTV->BottomLineMouseMove(FormTV->BottomLine, 0, 100, 3);
  EXPECT_TRUE(FormTV->pnlControl->Visible());
  EXPECT_TRUE(FormTV->TimerPANEL->Enabled());
  EXPECT_EQ(FormTV->TimerPANEL->Interval(), 10000);
  FormTV->TimerPANELTimer(FormTV->TimerPANEL);
  EXPECT_FALSE(FormTV->pnlControl->Visible());
  EXPECT_FALSE(FormTV->TimerPANEL->Enabled());
  // The strip works again after the timer has hidden the panel.
  FormTV->BottomLineMouseMove(FormTV->BottomLine, 0, 100, 3);
  EXPECT_TRUE(FormTV->pnlControl->Visible());
}

TEST_F(WindowModeTest, FirstPlayAfterFullScreenStillRemovesTheBrowser)
{
  SetFullScreen(true);
  SetFullScreen(false);
  // The advertisement panel is back after leaving full screen, but the first play still removes
  // the browser.
  EXPECT_TRUE(AdPanelShown);
  FormTV->btnPlayClick(FormTV->btnPlay);
  EXPECT_EQ(FormTV->AdBrowser, nullptr);
  EXPECT_FALSE(AdPanelShown);
}
