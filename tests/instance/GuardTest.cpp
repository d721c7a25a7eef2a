// The guard inside one process: owner and count errors, the record it keeps.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "TestApp.h"
#include "instance/CommandLine.h"
#include "instance/InstCtrl.h"
#include "instance/SharedRecord.h"
#include "platform/Exception.h"
#include "platform/forms/Form.h"

namespace {

// Runs the action and returns the message of the Exception it throws, or an empty string when it
// throws none; any other exception type passes on to the test.
std::string ErrorOf(const std::function<void()>& action)
{
  try {
    action();
  } catch (const Exception& error) {
    return error.what();
  }
  return {};
}

// The application comes from TestApp() before the form, because members are built in declaration
// order and the form needs the application to exist already.
class GuardTest : public ::testing::Test {
protected:
  TApplication& app_ = TestApp();
  TForm form{nullptr};
};

TEST_F(GuardTest, OwnerMustBeAForm)
{
  TComponent plain(nullptr);
  // A plain component and a null owner are both rejected with the same message.
  EXPECT_EQ(ErrorOf([&] { new TOneInstance(&plain); }), "AOwner must be TForm or descendant");
  EXPECT_EQ(ErrorOf([&] { new TOneInstance(nullptr); }), "AOwner must be TForm or descendant");
  // The rejected guard did not join the plain component's list.
  EXPECT_TRUE(plain.Components().empty());
  // The failed ones do not count: a guard can still be made.
  EXPECT_EQ(ErrorOf([&] { delete new TOneInstance(&form); }), "");
}

TEST_F(GuardTest, SecondGuardInOneProcessFails)
{
  // The first guard stays alive until it is deleted below, so the failure on a second form shows
  // the limit is one guard per process, not one per form.
  auto* first = new TOneInstance(&form);
  TForm other(nullptr);
  EXPECT_EQ(ErrorOf([&] { new TOneInstance(&other); }),
            "Only one copy of TOneInstance can be used on one application");
  EXPECT_TRUE(other.Components().empty());
  delete first;
  // Deleting the first guard frees the process's slot, so a guard on the other form now succeeds.
  EXPECT_EQ(ErrorOf([&] { delete new TOneInstance(&other); }), "");
}

TEST_F(GuardTest, PropertiesAndDefaults)
{
  auto* guard = new TOneInstance(&form);
  EXPECT_EQ(guard->MsgTransportTimeout(), 3000u);
  EXPECT_EQ(guard->MaxNewInstances(), 0);
  const std::u16string about = guard->About();
  // rfind with position 0 matches only at the start, so this checks that About begins with the
  // prefix; the next check requires more text after it.
  EXPECT_EQ(about.rfind(u"TOneInstance\r\n\r\n", 0), 0u);
  EXPECT_GT(about.size(), std::u16string(u"TOneInstance\r\n\r\n").size());
  guard->SetAbout(u"changed");
  // SetAbout has no effect: About still returns its earlier text.
  EXPECT_EQ(guard->About(), about);
}

// The record is named after this program file's size and holds id, limit and count.
TEST_F(GuardTest, RecordHoldsEndpointLimitAndCount)
{
  // The record name uses the program file's size cut to a signed 32-bit number.
  const auto size = static_cast<int32_t>(std::filesystem::file_size("/proc/self/exe"));
  auto* guard = new TOneInstance(&form);
  const std::string name = "TOneInstance::" + std::to_string(size);
  EXPECT_EQ(guard->RecordName(), name);
  EXPECT_EQ(ProgramFileSize(), static_cast<uint32_t>(size));
  auto record = SharedBlock::Open(name);
  // Mapping 6 bytes works and 7 fails, so the record is exactly 6 bytes: a 4-byte id, then the
  // limit byte and the count byte.
  ASSERT_TRUE(record && record->Map(6));
  EXPECT_FALSE(record->Map(7));
  ASSERT_TRUE(record->Map(6));
  uint32_t id = 0;
  std::memcpy(&id, record->Data(), 4);
  EXPECT_EQ(id, static_cast<uint32_t>(getpid()));
  EXPECT_EQ(record->Data()[4], 0);
  EXPECT_EQ(record->Data()[5], 0);
  // The limit is kept as one signed byte, so -3 reads back as 256 - 3 = 0xFD.
  guard->SetMaxNewInstances(-3);
  EXPECT_EQ(record->Data()[4], 0xFD);
  record->Data()[4] = 7;  // the record is where the limit lives
  // The getter follows a byte written straight into the record, so it reads the shared record
  // rather than a copy.
  EXPECT_EQ(guard->MaxNewInstances(), 7);
  delete guard;
  // Deleting the guard removes the record, so it can no longer be opened.
  EXPECT_FALSE(SharedBlock::Open(name));
}

TEST(CommandLineTest, QuotesWhatWouldSplitDifferently)
{
  // Arguments that contain a space, and empty ones, are quoted; the others stay bare.
  EXPECT_EQ(JoinCommandLine({"/opt/zz/player", "--x", "a b", ""}), "/opt/zz/player --x \"a b\" \"\"");
  EXPECT_EQ(JoinCommandLine({"say \"hi\"", "dir\\ x\\"}), "\"say \\\"hi\\\"\" \"dir\\ x\\\\\"");
  // Non-ASCII letters alone cause no quoting; only the space does.
  EXPECT_EQ(JoinCommandLine({"Příliš", "žluťoučký kůň"}), "Příliš \"žluťoučký kůň\"");
}

TEST(CommandLineTest, ReadsOwnArguments)
{
  const auto arguments = ProcessArguments();
  ASSERT_FALSE(arguments.empty());
  // The first argument is this test program's own path.
  EXPECT_NE(arguments.front().find("instance_test"), std::string::npos);
}

}  // namespace
