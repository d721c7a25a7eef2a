// TsSkinManager: the change sequence, where skins come from, failures and their
// messages, the version check and listeners.
#include "SkinFixture.h"

#include "platform/Colors.h"
#include "skin/core/SkinEngine.h"
#include "skin/core/SkinManager.h"
#include "skin/files/PackedSkin.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace {

// One message sent through the hook, stored with its kind so tests can check both order and kind.
struct Message {
  TacMessageKind Kind;
  std::string Text;
};

// A form or control that logs the commands it gets; it leaves the manager when destroyed.
class Recorder : public TacSkinListener {
public:
  // The log and the manager are held by reference, so both must outlive the recorder.
  // Unregistering in the destructor keeps the manager from calling a listener that has been
  // destroyed.
  Recorder(std::string name, std::vector<std::string>& log, TsSkinManager& manager)
      : name_(std::move(name)), log_(log), manager_(manager)
  {
  }
  ~Recorder() { manager_.Unregister(this); }
  void SkinCommand(int code, int, TsSkinManager*) override
  {
    // Each command is logged as "name:code", so tests can compare whole sequences across several
    // listeners.
    log_.push_back(name_ + ":" + std::to_string(code));
    // Lets a test act from inside a broadcast, for example by unregistering another listener while
    // commands are still going out.
    if (onCommand)
      onCommand();
  }
  std::function<void()> onCommand;

private:
  std::string name_;
  std::vector<std::string>& log_;
  TsSkinManager& manager_;
};

std::string Options(const std::string& version, const std::string& author)
{
  // Minimal options: GLOBALINFO with a version, an author and global colour 4, plus a PANEL
  // section, so tests can tell whether the section tables are loaded.
  return "[GLOBALINFO]\nVERSION=" + version + "\nAUTHOR=" + author + "\nCOLOR=4\n[PANEL]\nCOLOR=255\n";
}

class SkinManager : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The program directory is set before the engine starts, so relative skin directories resolve
    // inside the temporary folder.
    SetSkinProgramDirectory(program.Str());
    InitSkinEngine({});
    SetSkinMessageHook([this](TacMessageKind kind, const std::string& text) { messages.push_back({kind, text}); });
    // The manager is switched off before its directory changes, so that no skin is loaded and
    // events are recorded only from this point on.
    manager.SetActive(false);
    manager.SetSkinDirectory(program.Str() + "Skins");
    // note builds one handler per event name that appends that name, so events keeps the order in
    // which the callbacks fire.
    const auto note = [this](const char* name) { return [this, name](TObject*) { events.push_back(name); }; };
    manager.OnBeforeChange = note("before");
    manager.OnActivate = note("activate");
    manager.OnAfterChange = note("after");
    manager.OnDeactivate = note("deactivate");
    manager.OnSkinListChanged = note("list");
  }
  void TearDown() override { SetSkinMessageHook(nullptr); }

  void FolderSkin(const std::string& name, const std::string& options)
  {
    // A folder skin is a directory under Skins that holds Options.dat.
    WriteText(program.Path() / "Skins" / name / "Options.dat", options);
  }
  void PackedSkin(const std::string& name, const std::string& options)
  {
    // A packed skin is a single .asz container with Options.dat as its only entry.
    WriteBytes(program.Path() / "Skins" / (name + ".asz"),
               WritePackedSkin({{"Options.dat", false, std::vector<uint8_t>(options.begin(), options.end())}}));
  }
  void Activate(const std::string& name)
  {
    // The name is set while the manager is inactive, so the load happens in SetActive.
    manager.SetSkinName(name);
    manager.SetActive(true);
  }

  // Declared last, destroyed first: its destructor still raises OnDeactivate into `events`.
  TempDir program;
  std::vector<Message> messages;
  std::vector<std::string> events;
  TsSkinManager manager;
};

// A comma as decimal separator for C++ streams and, where the system can make
// one, for the C library too.
class CommaLocale {
public:
  // The previous global C++ locale is kept so the destructor can restore it.
  CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma)))
  {
    // The first comma-decimal C locale that setlocale accepts is used; if none exists, only the
    // C++ streams use a comma.
    for (const char* name : {"de_DE.UTF-8", "cs_CZ.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_NUMERIC, name))
        break;
  }
  ~CommaLocale()
  {
    std::locale::global(previous_);
    // LC_NUMERIC is set back to "C", not to whatever C locale was in force before.
    std::setlocale(LC_NUMERIC, "C");
  }

private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::locale previous_;
};

}  // namespace

TEST_F(SkinManager, ActivationLoadsTheFolderSkinWithEventsInOrder)
{
  FolderSkin("Dark", Options("8", "folder"));
  std::vector<std::string> log;
  Recorder form("form", log, manager);
  manager.Register(&form);
  manager.SetSkinName("Dark");
  // Setting the name while inactive loads nothing and raises no event.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(manager.SkinInfo(), "N/A");
  manager.SetActive(true);
  // Activation raises before, activate and after in that order, and the listener gets commands 1,
  // 16 and 3 in the same sequence.
  EXPECT_EQ(events, (std::vector<std::string>{"before", "activate", "after"}));
  EXPECT_EQ(log, (std::vector<std::string>{"form:1", "form:16", "form:3"}));
  EXPECT_EQ(manager.SkinInfo(), "8");
  EXPECT_EQ(manager.SkinData().Author, "folder");
  EXPECT_TRUE(manager.SkinData().InForce);
  EXPECT_FALSE(manager.PackedSource());
  // Pictures for a folder skin are read from the skin's own folder, with a trailing '/'.
  EXPECT_EQ(manager.SkinData().PicturePath, program.Str() + "Skins/Dark/");
  EXPECT_EQ(manager.GlobalColor(), 4);
  // Deactivating sends command 2, raises deactivate, drops the tables so that PANEL is no longer
  // found, and returns SkinInfo to "N/A".
  manager.SetActive(false);
  EXPECT_EQ(log.back(), "form:2");
  EXPECT_EQ(events.back(), "deactivate");
  EXPECT_EQ(manager.FindSection("PANEL"), -1);
  EXPECT_EQ(manager.SkinInfo(), "N/A");
  EXPECT_TRUE(messages.empty());
}

TEST_F(SkinManager, PackedFileWinsAndLosesItsSuffix)
{
  FolderSkin("Both", Options("8", "folder"));
  PackedSkin("Both", Options("8", "packed"));
  // A packed file of the same name wins over the folder. The name is kept without its suffix in
  // either case, and the picture path becomes the Skins directory itself.
  Activate("Both.ASZ");
  EXPECT_EQ(manager.SkinName(), "Both");
  EXPECT_TRUE(manager.PackedSource());
  EXPECT_EQ(manager.SkinData().Author, "packed");
  EXPECT_EQ(manager.SkinData().PicturePath, program.Str() + "Skins/");
}

TEST_F(SkinManager, SkinDirectoryChangeOnlyAnnouncesTheList)
{
  const std::string directory = manager.SkinDirectory();
  // Setting the directory it already has raises nothing. A different value raises only "list" and
  // is resolved against the program directory.
  manager.SetSkinDirectory(directory);
  EXPECT_TRUE(events.empty());
  manager.SetSkinDirectory("Skins");
  EXPECT_EQ(events, (std::vector<std::string>{"list"}));
  EXPECT_EQ(manager.ResolvedSkinDirectory(), program.Str() + "Skins");
  EXPECT_EQ(manager.SkinData().PicturePath, program.Str() + "Skins/");
}

TEST_F(SkinManager, MissingSkinSwitchesOffSilently)
{
  // A skin found nowhere switches the manager off without a message. The change events still ran
  // and the requested name is kept.
  Activate("Nowhere");
  EXPECT_FALSE(manager.Active());
  EXPECT_EQ(manager.SkinName(), "Nowhere");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"before", "activate", "after"}));
}

TEST_F(SkinManager, FailedLoadKeepsThePreviousSkinAndReports)
{
  FolderSkin("Good", Options("8", "good"));
  // Bad.asz is not a container, and Broken holds a BORDERSMASK entry whose fixed columns do not
  // parse.
  WriteText(program.Path() / "Skins" / "Bad.asz", "not a container");
  FolderSkin("Broken", Options("8", "broken") + "BORDERSMASK=^00x0\n");
  Activate("Good");
  // Each failure sends exactly one Error and leaves Good's name, data and tables in force.
  for (const char* name : {"Bad", "Broken"}) {
    messages.clear();
    manager.SetSkinName(name);
    EXPECT_EQ(manager.SkinName(), "Good");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Kind, TacMessageKind::Error);
    EXPECT_EQ(manager.SkinData().Author, "good");
    EXPECT_GE(manager.FindSection("PANEL"), 0);
    EXPECT_TRUE(manager.SkinData().InForce);
  }
  // LastError holds the text of the most recent failure.
  manager.SetSkinName("Bad");
  EXPECT_EQ(manager.LastError(), "Loaded data is not a packed skin file");
}

TEST_F(SkinManager, VersionIsReadWithADotInACommaLocale)
{
  // The comma locale lasts for the whole test, yet the version is still read with '.' and SkinInfo
  // shows "7.5".
  const CommaLocale comma;
  FolderSkin("Old", Options("7.5", "x"));
  Activate("Old");
  EXPECT_TRUE(messages.empty());
  EXPECT_DOUBLE_EQ(manager.SkinData().Version, 7.5);
  EXPECT_EQ(manager.SkinInfo(), "7.5");
}

TEST_F(SkinManager, VersionCheckMessages)
{
  FolderSkin("New", Options("9.1", "x"));
  FolderSkin("Ancient", Options("6.5", "x"));
  // A skin newer than the engine still loads, with its sections, but raises one warning.
  Activate("New");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Kind, TacMessageKind::Warning);
  EXPECT_EQ(messages[0].Text, "This version of the skin have not complete support by used skin engine release.\r\n"
                              "Components must be updated up to latest version for using this skin.");
  EXPECT_EQ(manager.SkinningRules, srStdForms | srStdDialogs | srThirdParty);
  EXPECT_GE(manager.FindSection("PANEL"), 0);
  messages.clear();
  // An old skin loads silently by default; only after InitSkinEngine gets "/ACTEST" does reloading
  // it produce a message that names the skin.
  manager.SetSkinName("Ancient");
  EXPECT_TRUE(messages.empty());
  InitSkinEngine({"/ACTEST"});
  manager.SetSkinName("Ancient");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Text.find("You are using an old version of the \"Ancient\" skin."), 0u);
  EXPECT_NE(messages[0].Text.find("\r\n\r\nThis notification occurs in design-time only"), std::string::npos);
}

TEST_F(SkinManager, StoredSkinsServeWhenNoFileExists)
{
  const std::string options = Options("8", "stored");
  // A stored skin is packed data kept in memory. With no file for "Other", the manager falls back
  // to the stored skin and takes its name.
  TsStoredSkin stored;
  stored.Name = "Inside";
  stored.Data = WritePackedSkin({{"Options.dat", false, std::vector<uint8_t>(options.begin(), options.end())}});
  manager.InternalSkins = {stored};
  Activate("Other");
  EXPECT_EQ(manager.SkinName(), "Inside");
  EXPECT_TRUE(manager.PackedSource());
  EXPECT_EQ(manager.SkinData().Author, "stored");
  // A stored skin with no data fails to load: one message is sent and the previous skin stays.
  manager.InternalSkins.push_back({});
  manager.InternalSkins.back().Name = "Empty";
  manager.SetSkinName("Empty");
  EXPECT_EQ(manager.SkinName(), "Inside");
  ASSERT_EQ(messages.size(), 1u);
}

TEST_F(SkinManager, ListSkinsFindsStoredFoldersAndPackedFiles)
{
  // The packed "Alpha.v2" is listed as "Alpha", and NoOptions has no Options.dat, so it is not
  // listed at all.
  FolderSkin("Zeta", "");
  PackedSkin("Alpha.v2", "");
  fs::create_directories(program.Path() / "Skins" / "NoOptions");
  manager.InternalSkins.push_back({});
  manager.InternalSkins.back().Name = "Mid";
  std::vector<std::string> list;
  // The second argument chooses the sources: 2 gives all of them, 0 stored skins and folders, and
  // 1 stored skins and packed files. The list comes back sorted.
  EXPECT_EQ(manager.ListSkins(list, 2), "Mid");
  EXPECT_EQ(list, (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
  manager.ListSkins(list, 0);
  EXPECT_EQ(list, (std::vector<std::string>{"Mid", "Zeta"}));
  manager.ListSkins(list, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"Alpha", "Mid"}));
}

TEST_F(SkinManager, ListenersHearFormsLastFirstEachWithItsControls)
{
  FolderSkin("Dark", Options("8", "x"));
  std::vector<std::string> log;
  // The tree being built: f1 with children p and b, p with child l, and f2 at the top level.
  Recorder form1("f1", log, manager), button("b", log, manager), panel("p", log, manager), label("l", log, manager),
      form2("f2", log, manager);
  manager.Register(&form1);
  manager.Register(&panel, &form1);
  manager.Register(&form2);
  manager.Register(&label, &panel);
  manager.Register(&button, &form1);
  // f2's command removes label in the middle of the broadcast, so only the first four entries are
  // checked.
  form2.onCommand = [&] { manager.Unregister(&label); };
  manager.SetSkinName("Dark");
  manager.SetActive(true);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{"f2:1", "f1:1", "p:1", "b:1"}));
  log.clear();
  // Moving the active control sends 29 to the new one and 30 to the one before it: b:29, then b:30
  // and p:29.
  manager.SetActiveControl(&button);
  manager.SetActiveControl(&panel);
  EXPECT_EQ(log, (std::vector<std::string>{"b:29", "b:30", "p:29"}));
}

TEST_F(SkinManager, HueChangeReloadsAndRepaints)
{
  FolderSkin("Dark", Options("8", "x"));
  Activate("Dark");
  std::vector<std::string> log;
  Recorder form("form", log, manager);
  manager.Register(&form);
  // A hue change reloads the skin with a colour shift: the form gets 16 and 3 but no 1, and
  // PANEL's 255 becomes 0x00FF00.
  manager.SetHueOffset(120);
  EXPECT_EQ(log, (std::vector<std::string>{"form:16", "form:3"}));
  EXPECT_EQ(manager.Tables().Sections[manager.FindSection("PANEL")].States[0].Color, 0x00FF00);
}

TEST_F(SkinManager, SelectionColoursFallBackThroughMenuItem)
{
  FolderSkin("Sel", "[GLOBALINFO]\nVERSION=8\n[MENUITEM]\nSTATES=2\nHOTCOLOR=77\nHOTFONTCOLOR=16711935\n");
  Activate("Sel");
  // SelectionColor takes MENUITEM's hot colour, while SelectionFontColor returns clHighlightText
  // instead of the HOTFONTCOLOR value.
  EXPECT_EQ(manager.SelectionColor(false), 77);
  EXPECT_EQ(manager.SelectionFontColor(false), clHighlightText);
  EXPECT_EQ(manager.EditFontColor(), clWindowText);
}

TEST_F(SkinManager, LoadedFillsDefaultsAndAppliesAnActiveSkin)
{
  FolderSkin("Dark", Options("8", "x"));
  Activate("Dark");
  std::vector<std::string> log;
  Recorder form("form", log, manager);
  manager.Register(&form);
  // These fields are cleared as if they had been left empty. Loaded then refills IcoLineSkin and
  // the empty lists with their defaults, while the third list keeps the custom text, split at
  // CRLF.
  manager.MenuSupport.IcoLineSkin.clear();
  manager.ThirdParty.Texts[0].clear();
  manager.ThirdParty.Texts[1].clear();
  manager.ThirdParty.Texts[2] = "TMyBitBtn\r\nTOtherBtn";
  events.clear();
  manager.Loaded();
  EXPECT_EQ(manager.MenuSupport.IcoLineSkin, "ICOLINE");
  const std::vector<std::vector<std::string>> lists = manager.ThirdParty.Lists();
  ASSERT_EQ(lists.size(), 21u);
  EXPECT_EQ(lists[0], (std::vector<std::string>{" "}));
  EXPECT_EQ(lists[1], (std::vector<std::string>{"TButton"}));
  EXPECT_EQ(lists[2], (std::vector<std::string>{"TMyBitBtn", "TOtherBtn"}));
  // With a skin already active, Loaded sends only command 1 and raises only activate.
  EXPECT_EQ(log, (std::vector<std::string>{"form:1"}));
  EXPECT_EQ(events, (std::vector<std::string>{"activate"}));
}

TEST_F(SkinManager, PreviewDataIsShownOnceAndNotKept)
{
  FolderSkin("Edited", Options("8", "on disk"));
  std::vector<std::string> log;
  Recorder form("form", log, manager);
  manager.Register(&form);
  Activate("Edited");
  log.clear();
  // Text from an editor replaces the data once and sends command 1 exactly once; setting the name
  // again reads the skin from disk.
  manager.ReceivePreview("Edited", program.Str() + "Skins", Options("8", "from editor"));
  EXPECT_EQ(manager.SkinData().Author, "from editor");
  EXPECT_EQ(std::count(log.begin(), log.end(), "form:1"), 1);
  manager.SetSkinName("Edited");
  EXPECT_EQ(manager.SkinData().Author, "on disk");
}
