/*
 * Prints a real PDF through CUPS to a daemon that the test starts for itself, and checks the
 * answer when no daemon listens. The server class writes a configuration into a scratch folder,
 * starts cupsd on a free loopback port and tells whether it came up; the test then points libcups
 * at that address before it prints. That setting outlives a test, so the fixture resets it after
 * each one. Where cupsd cannot be started, the printing test is skipped and does not fail.
 */
#include "host/cups_printer.h"
#include "pages/worksheet_pages.h"

#include "engine/testing/fake_directories.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the daemon
// gets the test's environment.
extern char** environ;

namespace {

using wb::Printer;
using Clock = std::chrono::steady_clock;

// A port on 127.0.0.1 that nothing listens on now.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the system to choose a free one in bind;
  // getsockname then reads the choice back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  // Still 0 if either call failed.
  return port;
}

// A completed connection is the sign that something listens on the port; it is closed again with
// nothing sent.
bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

// The unnamed stream closes at the end of the statement, so the whole text is written before the
// daemon is started on it.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A print daemon of the test's own: private configuration and spool, listening on 127.0.0.1 only,
// with one queue "Test" whose device is /dev/null. It is stopped when the test ends.
class PrivatePrintServer {
public:
  PrivatePrintServer() {
    const std::filesystem::path root = m_dirs.root() / "cups";
    for (const char* dir : {"spool", "cache", "state", "log", "tmp"}) std::filesystem::create_directories(root / dir);
    // The daemon hands jobs to its unprivileged user, who must reach the spool.
    for (const std::filesystem::path& dir : {m_dirs.root(), root, root / "spool", root / "tmp"})
      ::chmod(dir.c_str(), 0755);
    m_port = FreePort();
    // Each folder and log points into the scratch folder, away from the machine's own CUPS.
    // FileDevice has to be on because the queue's device is a file: address.
    Write(root / "cups-files.conf", "FileDevice Yes\nServerRoot " + root.string() + "\nRequestRoot " +
                                        (root / "spool").string() + "\nCacheDir " + (root / "cache").string() +
                                        "\nStateDir " + (root / "state").string() + "\nTempDir " +
                                        (root / "tmp").string() + "\nErrorLog " + (root / "log/error_log").string() +
                                        "\nAccessLog " + (root / "log/access_log").string() + "\nPageLog " +
                                        (root / "log/page_log").string() + "\nSandboxing Relaxed\n");
    Write(root / "cupsd.conf", "Listen 127.0.0.1:" + std::to_string(m_port) +
                                   "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    // The queue is also the default printer; the test gives the printer class no queue name and
    // still expects "Test" back.
    Write(root / "printers.conf",
          "<DefaultPrinter Test>\nDeviceURI file:///dev/null\nState Idle\nAccepting Yes\n</DefaultPrinter>\n");
    // Named strings, because argv keeps only pointers into them until the spawn.
    const std::string conf = (root / "cupsd.conf").string(), files = (root / "cups-files.conf").string();
    // With -f the daemon stays in the foreground, so the process id from the spawn is the daemon's
    // own and the destructor can stop it and wait for it.
    const char* argv[] = {k_daemon, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    if (::access(k_daemon, X_OK) != 0 ||
        ::posix_spawn(&m_pid, k_daemon, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      // The id is not to be relied on after a failed spawn; 0 tells the destructor that there is
      // nothing to stop.
      m_pid = 0;
      return;
    }
    // Started is not yet listening, so the port is tried every 20 ms for up to ten seconds.
    for (auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until && !Accepts(m_port);)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m_running = Accepts(m_port);
  }
  // Waiting for the daemon's end matters for the order: the scratch folder is a member and goes
  // only after this body, when the daemon no longer uses it.
  ~PrivatePrintServer() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  bool running() const { return m_running; }
  std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

private:
  static constexpr const char* k_daemon = "/usr/sbin/cupsd";
  wb::FakeDirectories m_dirs;
  int m_port = 0;
  pid_t m_pid = 0;
  bool m_running = false;
};

// The state of one job of the queue, asked of the server as any client would.
ipp_jstate_t JobState(int id) {
  cups_job_t* jobs = nullptr;
  // Asks for all jobs, finished ones included, since a completed job would be missing from the
  // list of active ones. The 0 before it means jobs of every user.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Test", 0, CUPS_WHICHJOBS_ALL);
  // IPP job states begin at 3, so a job that is not found gives a value equal to none of them.
  ipp_jstate_t state = static_cast<ipp_jstate_t>(0);
  for (int i = 0; i < count; ++i)
    if (jobs[i].id == id) state = jobs[i].state;
  cupsFreeJobs(count, jobs);
  return state;
}

std::vector<std::uint8_t> FruitsSheet() {
  WorksheetRequest request{"Fruits", {{"Apple", {}}, {"Banana", {}}}, WorksheetKind::PictureAndWord, Paper::A4, 1};
  return WorksheetPages::Make(request).Pdf(PageFonts(PageFonts::InstalledFiles()));
}

class CupsPrinterTest : public ::testing::Test {
protected:
  // A null server puts libcups back on its default choice.
  void TearDown() override { cupsSetServer(nullptr); }
};

TEST_F(CupsPrinterTest, AWorksheetReachesCompletedOnAPrivateQueue) {
  PrivatePrintServer server;
  if (!server.running()) GTEST_SKIP() << "cupsd could not be started here; the print road is not tried";
  cupsSetServer(server.address().c_str());
  wb::host::CupsPrinter printer;
  const std::vector<std::uint8_t> pdf = FruitsSheet();
  ASSERT_FALSE(pdf.empty());
  const Printer::Result result = printer.print_pdf(pdf, "Fruits - Picture and word");
  ASSERT_EQ(result.outcome, Printer::Outcome::Sent) << result.message;
  EXPECT_EQ(result.printer, "Test");
  ASSERT_GT(result.job, 0);
  ipp_jstate_t state = JobState(result.job);
  // Sent means only that the job was handed over; the daemon works on it afterwards, so the state
  // is asked again until it is completed or twenty seconds have passed.
  for (auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until && state != IPP_JSTATE_COMPLETED;
       state = JobState(result.job))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(state, IPP_JSTATE_COMPLETED);
}

TEST_F(CupsPrinterTest, WithoutAPrintServerTheJobSaysThereIsNoPrinter) {
  // A port just found free has no listener, so the connection is refused whether or not the
  // machine runs a print server of its own.
  cupsSetServer(("127.0.0.1:" + std::to_string(FreePort())).c_str());
  wb::host::CupsPrinter printer;
  const Printer::Result result = printer.print_pdf(FruitsSheet(), "Fruits - Match");
  EXPECT_EQ(result.outcome, Printer::Outcome::NoPrinter);
  EXPECT_FALSE(result.message.empty());
}

} // namespace
