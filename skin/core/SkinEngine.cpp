/*
 * Keeps process-wide skin engine state in function-local statics: the command-line arguments, an
 * optional message hook and the program directory. Arguments are compared lower-cased and are
 * empty until InitSkinEngine stores them. Without a hook, ShowSkinMessage prints to stderr with a
 * prefix for the message kind. The program directory defaults to the executable's folder.
 */
#include "skin/core/SkinEngine.h"

#include "skin/files/SkinDirectory.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::vector<std::string>& Arguments()
{
  static std::vector<std::string> arguments;
  return arguments;
}

TacMessageHook& MessageHook()
{
  static TacMessageHook hook;
  return hook;
}

std::string& ProgramDirectory()
{
  // Runs once, on first use, from the /proc/self/exe link. If it cannot be read the directory is
  // empty until SetSkinProgramDirectory sets it.
  static std::string directory = [] {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : WithSeparator(exe.parent_path().string());
  }();
  return directory;
}

std::string LowerCase(const std::string& text)
{
  return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

void InitSkinEngine(const std::vector<std::string>& arguments)
{
  Arguments() = arguments;
  if (HasSkinParameter("/acver"))
    ShowSkinMessage(TacMessageKind::Information, std::string("Skin engine v") + kSkinEngineVersion);
}

bool HasSkinParameter(const std::string& parameter)
{
  const std::vector<std::string>& arguments = Arguments();
  // Only the arguments are lower-cased, so `parameter` must be given in lower case: "/ACVER" on
  // the command line matches "/acver".
  return std::any_of(arguments.begin(), arguments.end(),
                     [&](const std::string& argument) { return LowerCase(argument) == parameter; });
}

bool SkinPreviewMode()
{
  // Preview mode is recognised only in the first argument.
  return !Arguments().empty() && LowerCase(Arguments().front()) == "/acpreview";
}

void SetSkinMessageHook(TacMessageHook hook)
{
  MessageHook() = std::move(hook);
}

void ShowSkinMessage(TacMessageKind kind, const std::string& text)
{
  if (MessageHook()) {
    MessageHook()(kind, text);
    return;
  }
  static const char* const kPrefixes[] = {"", "Warning: ", "Error: "};
  // The prefix is chosen by the kind's integer value, one entry for each of the three kinds.
  std::fprintf(stderr, "%s%s\n", kPrefixes[static_cast<int>(kind)], text.c_str());
}

const std::string& SkinProgramDirectory()
{
  return ProgramDirectory();
}

void SetSkinProgramDirectory(const std::string& directory)
{
  ProgramDirectory() = WithSeparator(directory);
}
