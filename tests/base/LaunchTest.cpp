// URL launchers: the exact argument vector per URL type, and that no text can change the
// command, reach another scheme or open a program.
#include "base/QORLaunch.h"

#include "platform/rtl/Services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace qor;

namespace {

class LaunchTest : public ::testing::Test {
protected:
  vcl::TRecordingLauncher Recorder;
  vcl::TServiceOverride<vcl::TLaunchService> Override{&Recorder, &vcl::Launcher, &vcl::SetLauncher};
};

using TLauncher = bool (*)(const String&);
const TLauncher Launchers[11] = {&ExeHTTP,   &ExeMailTo, &ExeFTP,    &ExeHTTPS,   &ExeNews,    &ExeNNTP,
                                 &ExeTelnet, &ExeGopher, &ExeWAIS,   &ExeFileURL, &ExeProspero};

// A scratch folder with files of every kind ExeFileURL must tell apart.
class TScratch {
public:
  TScratch() {
    char tmpl[] = "/tmp/qor_launch_XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    if (d) Dir = d;
  }
  ~TScratch() {
    for (const String& f : Files) ::unlink(f.c_str());
    ::rmdir(Dir.c_str());
  }
  String Make(const char* Name, const char* Content, mode_t Mode) {
    const String path = Dir + "/" + Name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fputs(Content, f);
      std::fclose(f);
    }
    ::chmod(path.c_str(), Mode);
    Files.push_back(path);
    return path;
  }
  String Dir;
  std::vector<String> Files;
};

} // namespace

TEST_F(LaunchTest, EachTypeAddsItsSchemeAndHandsOneArgumentToTheOpener) {
  struct Row {
    TQORUrlType Type;
    const char* Text;
    const char* Url;
  } rows[] = {
      {utHTTP, "www.example.com/a?b=1", "http://www.example.com/a?b=1"},
      {utMailTo, "someone@example.com", "mailto:someone@example.com"},
      {utFTP, "ftp.example.com/pub", "ftp://ftp.example.com/pub"},
      {utHTTPS, "example.com:8443/x", "https://example.com:8443/x"},
      {utNews, "comp.lang.c", "news:comp.lang.c"},
      {utNNTP, "news.example.com/comp.lang.c", "nntp://news.example.com/comp.lang.c"},
      {utTelnet, "host.example.com", "telnet://host.example.com"},
      {utGopher, "gopher.example.com", "gopher://gopher.example.com"},
      {utWAIS, "wais.example.com/db", "wais://wais.example.com/db"},
      {utProspero, "prospero.example.com/x", "prospero://prospero.example.com/x"},
      {utHTTP, "  HTTP://Example.com/Path  ", "http://Example.com/Path"},
      {utMailTo, "mailto:a@b.c?subject=hello world", "mailto:a@b.c?subject=hello%20world"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    Recorder.Launched.clear();
    EXPECT_TRUE(Launchers[r.Type](r.Text));
    ASSERT_EQ(Recorder.Launched.size(), 1u);
    EXPECT_EQ(Recorder.Launched[0], (std::vector<String>{"xdg-open", r.Url}));
    EXPECT_EQ(QORLaunchArgv(r.Text, r.Type), Recorder.Launched[0]);
  }
}

TEST_F(LaunchTest, HostileTextStaysOneArgumentThatStartsWithTheScheme) {
  const char* texts[] = {
      "example.com\"; rm -rf ~; echo \"",
      "example.com'; reboot; '",
      "example.com && reboot",
      "example.com | mail evil@example.com",
      "`reboot`.example.com",
      "$(reboot).example.com",
      "--help",
      "-oProxyCommand=reboot",
      "example.com --new-window file:///etc/passwd",
  };
  for (const char* t : texts) {
    for (TQORUrlType type : {utHTTP, utMailTo, utTelnet}) {
      SCOPED_TRACE(String(t) + " type " + std::to_string(type));
      const std::vector<String> argv = QORLaunchArgv(t, type);
      ASSERT_EQ(argv.size(), 2u);
      EXPECT_EQ(argv[0], "xdg-open");
      const String& url = argv[1];
      EXPECT_NE(url[0], '-');
      EXPECT_EQ(url.find(' '), String::npos);
      EXPECT_EQ(url.rfind(type == utHTTP ? "http://" : type == utMailTo ? "mailto:" : "telnet://", 0), 0u);
    }
  }
}

TEST_F(LaunchTest, AnotherSchemeOrControlCharactersLaunchNothing) {
  struct Row {
    TQORUrlType Type;
    const char* Text;
  } rows[] = {
      {utHTTP, "javascript:alert(1)"},
      {utHTTP, "file:///etc/passwd"},
      {utHTTP, "https://example.com"},
      {utHTTPS, "http://example.com"},
      {utMailTo, "http://example.com"},
      {utTelnet, "ssh://host"},
      {utHTTP, "example.com\nreboot"},
      {utHTTP, "example.com\treboot"},
      {utHTTP, "example.com\x7f"},
      {utHTTP, "example.com\xc2\x85next"},
      {utHTTP, "bad\xff utf8"},
      {utHTTP, "   "},
      {utNews, "vbscript:x"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    EXPECT_FALSE(Launchers[r.Type](r.Text));
    EXPECT_EQ(QORMakeURL(r.Text, r.Type), "");
  }
  EXPECT_FALSE(ExeURL("example.com", static_cast<TQORUrlType>(11)));
  EXPECT_TRUE(Recorder.Launched.empty());
}

TEST_F(LaunchTest, FileURLsOpenDocumentsButNeverPrograms) {
  TScratch s;
  ASSERT_FALSE(s.Dir.empty());
  const String doc = s.Make("report one.txt", "hello", 0644);
  const String script = s.Make("setup.sh", "echo hi", 0644);
  const String entry = s.Make("app.desktop", "[Desktop Entry]", 0644);
  const String exec = s.Make("tool", "data", 0755);
  const String shebang = s.Make("notes", "#!/bin/sh\nreboot\n", 0644);
  const String elf = s.Make("picture.png", "\x7f" "ELF....", 0644);
  const String docUrl = "file://" + s.Dir + "/report%20one.txt";

  struct Row {
    const char* Name;
    String Text;
    String Url;   // '' when refused
  } rows[] = {
      {"absolute path", doc, docUrl},
      {"file URL with escapes", docUrl, docUrl},
      {"localhost", "file://localhost" + s.Dir + "/report%20one.txt", docUrl},
      {"single slash form", "file:" + s.Dir + "/report%20one.txt", docUrl},
      {"folder", s.Dir, "file://" + s.Dir},
      {"script suffix", script, ""},
      {"desktop entry", entry, ""},
      {"execute bit", exec, ""},
      {"shebang", shebang, ""},
      {"ELF header under another name", elf, ""},
      {"missing file", s.Dir + "/missing.txt", ""},
      {"relative path", "report one.txt", ""},
      {"remote host", "file://evil.example.com" + s.Dir + "/report%20one.txt", ""},
      {"escaped control character", "file://" + s.Dir + "/a%0Ab", ""},
      {"broken escape", "file://" + s.Dir + "/a%zz", ""},
      {"http is not a file", "http://example.com", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(QORMakeURL(r.Text, utFileURL), r.Url);
    Recorder.Launched.clear();
    EXPECT_EQ(ExeFileURL(r.Text), !r.Url.empty());
    if (!r.Url.empty()) {
      ASSERT_EQ(Recorder.Launched.size(), 1u);
      EXPECT_EQ(Recorder.Launched[0], (std::vector<String>{"xdg-open", r.Url}));
    } else {
      EXPECT_TRUE(Recorder.Launched.empty());
    }
  }
}
