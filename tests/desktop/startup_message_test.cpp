// The message a player reads when the desktop game cannot start.
#include "backends/sdl/startup_message.h"

#include <gtest/gtest.h>

#include <string>

namespace zintra {
namespace {

// The folder handed to startup_message() as the game's own. Details that begin with it are
// shortened to its last name, so this long prefix shows as ".../zintra/" in the expected text, and
// the path after it becomes the file the player is told about.
constexpr const char* installed = "/opt/games/very/long/install/prefix/share/zintra";

// The details can outrank the problem passed in: the damaged sprite arrives as
// StartupProblem::window, yet its path lies in the installed folder, so the message names the file
// and advises reinstalling. The renderer case has the same problem but no such path, so it gets
// the window's text and its details unchanged.
TEST(StartupMessage, SaysWhatIsWrongWhatToDoAndTheDetails) {
  struct Case {
    const char* what;
    StartupProblem problem;
    std::string details;
    std::string message;
  };
  const Case cases[] = {
      {"a damaged sprite, named within the game's folder", StartupProblem::window,
       std::string(installed) + "/sprites/ball.png: Unsupported image format",
       "A file of the game is missing or damaged: sprites/ball.png\n\n"
       "Reinstalling Zintra should fix this.\n\n"
       "Details, for a bug report:\n.../zintra/sprites/ball.png: Unsupported image format"},
      {"a missing deployment file", StartupProblem::game_file,
       std::string(installed) + "/deployment.ini: cannot be read",
       "A file of the game is missing or damaged: deployment.ini\n\n"
       "Reinstalling Zintra should fix this.\n\n"
       "Details, for a bug report:\n.../zintra/deployment.ini: cannot be read"},
      {"no renderer", StartupProblem::window,
       "cannot draw in the window: Couldn't find matching render driver",
       "Zintra could not open its window.\n\n"
       "Check that your graphics drivers are installed, then start Zintra again.\n\n"
       "Details, for a bug report:\ncannot draw in the window: Couldn't find matching render "
       "driver"},
      {"no folder for saved games", StartupProblem::saved_games,
       "no folder for saved games: Permission denied",
       "Zintra has no folder to keep your best score in.\n\n"
       "Check that your home folder can be written to, then start Zintra again.\n\n"
       "Details, for a bug report:\nno folder for saved games: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(startup_message(c.problem, c.details, installed, PathStyle::posix), c.message);
  }
}

// SDL gives the folder with backslashes, and the game joins a file to it with '/'.
TEST(StartupMessage, ShowsAWindowsPathWholeWithWindowsSeparators) {
  struct Case {
    const char* what;
    std::string folder;
    std::string details;
    std::string message;
  };
  // Here the folder is not shortened. Only the path changes its separators: "assets/manifest.txt"
  // gets a backslash, while "1/2" in the reason after it stays. The colon of the drive letter must
  // not be taken for the end of the path.
  const Case cases[] = {
      {"a damaged sprite in Program Files", "C:\\Program Files\\Zintra\\assets",
       "C:\\Program Files\\Zintra\\assets/sprites/play.png: Unsupported image format",
       "A file of the game is missing or damaged: sprites\\play.png\n\n"
       "Reinstalling Zintra should fix this.\n\n"
       "Details, for a bug report:\n"
       "C:\\Program Files\\Zintra\\assets\\sprites\\play.png: Unsupported image format"},
      {"the reason keeps its own '/'", "D:\\Games\\Zintra\\assets",
       "D:\\Games\\Zintra\\assets/manifest.txt: line 3: 1/2 is no size",
       "A file of the game is missing or damaged: manifest.txt\n\n"
       "Reinstalling Zintra should fix this.\n\n"
       "Details, for a bug report:\n"
       "D:\\Games\\Zintra\\assets\\manifest.txt: line 3: 1/2 is no size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The path style is an argument, so Windows paths can be checked on whatever system runs the
    // test.
    EXPECT_EQ(startup_message(StartupProblem::game_file, c.details, c.folder, PathStyle::windows),
              c.message);
  }
}

TEST(StartupMessage, NeverShowsAFilesRawBytes) {
  struct Case {
    const char* what;
    std::string details;
    std::string shown;
  };
  // The first string needs its length of 31 (22 characters of text, then 9 of binary) because it
  // holds a zero byte, which would otherwise end it early. Its newline is kept, while the other
  // control bytes and the stray \x89 become one '?' each. A lone \xc3 announces a second byte that
  // never comes, so it is replaced too.
  const Case cases[] = {
      {"a manifest line of binary", std::string("manifest.txt: line 1: \x89PNG\r\n\x1a\0\x7f", 31),
       "manifest.txt: line 1: ?PNG?\n???"},
      {"a folder named in UTF-8 stays readable", "/home/zo\xc3\xab/zintra: no access",
       "/home/zo\xc3\xab/zintra: no access"},
      {"a cut-off UTF-8 character", "caf\xc3", "caf?"},
      {"a whole file of text", std::string(5000, 'a'), std::string(400, 'a') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(printable_details(c.details), c.shown);
  }
}

}  // namespace
}  // namespace zintra
