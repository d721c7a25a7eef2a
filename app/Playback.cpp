// The play toggle and the stall watchdog that reopens a stream whose play time
// stopped advancing.

#include "app/Main.h"
#include "app/ProcessMemory.h"
#include "browser/ieredimer.h"
#include "platform/Application.h"
#include "platform/Timer.h"
#include "player/LibVlcPlayerUnit.h"
#include "skin/TsBitBtn.h"
#include "skin/TsPanel.h"

namespace {

// Opens the current station. After a failed start the list may hold no station:
// then nothing opens. Gives the reason, in Czech, when the address is refused.
std::string PlayStationAddress()
{
  if (CurrentStation < 0 || size_t(CurrentStation) >= Stations.size() || !Stations[CurrentStation])
    return "Seznam stanic neobsahuje žádnou stanici.";
  const StationTarget station = ResolveStationAddress(Stations[CurrentStation]->Address, ProgramDir);
  if (!station.problem.empty())
    return station.problem;
  if (FormTV->Player)
    FormTV->Player->Play(station.target);
  return "";
}

// What the video panel says where no picture covers it: `text` in white, or with an
// empty text its own caption again (the library's version, black on black as designed).
void SayOnPanel(const std::string& text)
{
  std::optional<std::pair<std::string, TFont>>& own = FormTV->PlayerOwnFace;
  TLibVlcPlayer* panel = FormTV->Player;
  if (!panel || (text.empty() && !own))
    return;
  if (!own)
    own.emplace(panel->Caption(), panel->Font());
  const auto& [ownCaption, ownFont] = *own;
  TFont font = ownFont;
  if (!text.empty())
    font.Color = clWhite;
  panel->SetFont(font);
  panel->SetCaption(text.empty() ? ownCaption : text);
}

// Resident memory when the user started playing. A stream that makes the library
// allocate far beyond it (an HLS playlist whose time stamps go back grew 10-50 MB/s,
// measured) is reopened at once, which frees what its input held, rather than after
// the stall watchdog's grace. 0 when not measured. User-interface thread only.
int64_t MemoryAtPlay = 0;
constexpr int64_t kFloodAllowance = int64_t{384} << 20;

bool Flooding()
{
  return MemoryAtPlay > 0 && ResidentMemoryBytes() > MemoryAtPlay + kFloodAllowance;
}

}  // namespace

void PlayCurrentStation()
{
  SayOnPanel("");
  MemoryAtPlay = ResidentMemoryBytes();
  FormTV->TimerERROR->SetEnabled(true);
  // The grace period counts from now, not from program start.
  StallWatch = TimeTicks - 10;
  const std::string problem = PlayStationAddress();
  if (problem.empty())
    return;
  // Nothing can play: the toggle goes back to stopped and says why.
  FormTV->TimerERROR->SetEnabled(false);
  FormTV->btnPlay->SetCaption(">");
  TApplication::ShowError(problem);
}

void TFormTV::TogglePlay()
{
  if (AdPanelShown) {
    delete AdBrowser;
    AdBrowser = nullptr;
    pnlINFO->Hide();
    AdPanelShown = false;
  }
  if (btnPlay->Caption() == ">") {
    btnPlay->SetCaption("ll");
    PlayCurrentStation();
  } else {
    btnPlay->SetCaption(">");
    if (Player)
      Player->Pause();
    TimerERROR->SetEnabled(false);
  }
  StateChanged();
}

void TFormTV::btnPlayClick(TObject*)
{
  TogglePlay();
  SetActiveControl(nullptr);
}

// Runs on the media library's thread.
void TFormTV::PlayerMediaPlayerTimeChanged(TObject*, int64_t)
{
  StallWatch = TimeTicks.fetch_add(1);
}

// Runs on the media library's thread: the panel is told on the user-interface thread.
void TFormTV::PlayerMediaPlayerEncounteredError(TObject*)
{
  TApplication::Post([] {
    if (FormTV)
      SayOnPanel("Stanici se nepodařilo otevřít.");
  });
}

void TFormTV::TimerERRORTimer(TObject*)
{
  if (StallWatch > TimeTicks || Flooding()) {
    // An address that became unplayable meanwhile (a clip deleted during play) is named
    // on the panel, not in a box at every reopen; the watchdog keeps trying it.
    SayOnPanel(PlayStationAddress());
    StallWatch = TimeTicks - 10;
  }
  // An atomic increment, so that a time change stored meanwhile is not lost.
  StallWatch.fetch_add(1);
}
