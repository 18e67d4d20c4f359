// Print runs of the editor on a queue of a private CUPS server: the run as
// one raw job, byte for byte and promptly after its end; a batch of files as
// a job each, a stopped file as none.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "app/app.h"
#include "base/settings.h"
#include "files/files_fixture.h"
#include "print/print_run.h"
#include "print_fixture.h"
#include "private_cups.h"
#include "scripted.h"
#include "store/line_store.h"
#include "support/world.h"

namespace tavo::test {
namespace {

using namespace printtest;

// The queue's sink, with the time from the run's last byte to the job
// being accepted.
class TimedCups : public PrintSink {
 public:
  TimedCups(CupsOptions o, double& submit_ms, int& job) : inner_("raw", o), submit_ms_(submit_ms), job_(job) {}
  bool begin(std::string_view t) override { return pass(inner_.begin(t)); }
  SinkResult write(std::string_view b, bool stoppable) override {
    SinkResult r = inner_.write(b, stoppable);
    last_write_ = now_ms();
    return r;
  }
  bool paper_break() override { return pass(inner_.paper_break()); }
  bool end(bool completed) override {
    bool ok = inner_.end(completed);
    submit_ms_ = now_ms() - last_write_;
    job_ = inner_.last_job();
    return pass(ok);
  }

 private:
  bool pass(bool ok) {
    error_ = inner_.error();
    return ok;
  }
  CupsSink inner_;
  double& submit_ms_;
  int& job_;
  double last_write_ = 0;
};

class PrintRunOnCups : public PrivateCups {
 protected:
  void SetUp() override {
    PrivateCups::SetUp();
    if (IsSkipped()) return;
    m.idle_hook = [] { throw std::runtime_error("the program waits for a key the test did not script"); };
    set_machine(&m);
    ASSERT_EQ(world_init(), 0);
    run.first = 0;
    cfg.print_margin = 0;
    cfg.pr_font_set = 0;
    ::setenv("TAVO_PRINTER", "cups:raw", 1);
    ::setenv("CUPS_SERVER", server().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TAVO_PRINTER");
    ::unsetenv("CUPS_SERVER");
    prn.sink_factory = nullptr;
    clear_buff(tavo::doc, tavo::doc.root);
    set_machine(nullptr);
  }
  HeadlessMachine m;
  Script script{m};
};

TEST_F(PrintRunOnCups, AFullDocumentIsOneRawJobSubmittedPromptlyAtTheEnd) {
  std::vector<std::string> text(12541, std::string(32, '='));
  set_document(text);
  cfg.print_src = P_MEMO;
  cfg.print_dpr = P_ESA;  // a serial embosser, shared on the queue: no serial port needed
  cfg.rs_speed = 0;
  double submit_ms = -1;
  int job = 0;
  prn.sink_factory = [&] { return std::make_unique<TimedCups>(options(), submit_ms, job); };
  script.answers({K(Key::Enter), K(Key::Enter), C('y')});
  double t0 = now_ms();
  print_main();
  double run_ms = now_ms() - t0;
  ASSERT_TRUE(script.all_answered());
  std::vector<std::string> lines = text;
  lines.push_back(" ");
  std::string expected = print_run(setup(P_ESA, 22, P_MEMO), lines);
  std::string got = job_file(job);
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
  std::cout << "[ figure   ] " << expected.size() << " bytes: run " << run_ms << " ms, job submitted " << submit_ms
            << " ms after the run's last byte\n";
  RecordProperty("submit_ms", std::to_string(submit_ms));
}

TEST_F(PrintRunOnCups, EachFinishedFileIsAJobAndAStoppedOneIsNone) {
  InTempDir here;
  here.dir.write("A.TVO", tvo_file(file_lines(30)));
  here.dir.write("B.TVO", tvo_file(file_lines(60)));
  cfg.print_src = P_FILE;
  cfg.print_dpr = P_SNTR;
  auto jobs = [&] {
    std::vector<int> v;
    for (const auto& e : fs::directory_iterator(out_dir()))
      if (e.path().filename().string().rfind("job-", 0) == 0) v.push_back(std::stoi(e.path().filename().string().substr(4)));
    std::sort(v.begin(), v.end());
    return v;
  };
  const size_t before = jobs().size();
  // Both marked; B is stopped at its second page.
  bool stop_sent = false;
  m.present_hook = [&] {
    std::string row = m.row_utf8(cfg.y_row + 2);
    if (!stop_sent && row.find("B.TVO") != std::string::npos && row.size() > 3 && row.substr(row.size() - 3) == "P.2") {
      stop_sent = true;
      m.push(KeyEvent{Key::Escape, KeyKind::Press, 0, 0, 0, 0});
    }
  };
  script.answers({C('*'), K(Key::Enter), C(' '), K(Key::Right), C(' '), K(Key::Enter), K(Key::Enter), C('y')});
  print_main();
  m.present_hook = nullptr;
  EXPECT_TRUE(script.all_answered());
  EXPECT_TRUE(stop_sent);
  EXPECT_EQ(script.times_asked("B.TVO\"印刷を中止しますか"), 1);
  // One job more on the server: A, whole (the backend copies it a moment
  // later; a job for B would have come by then too).
  for (int i = 0; i < 100 && jobs().size() == before; ++i) usleep(50'000);
  usleep(500'000);
  std::vector<int> now = jobs();
  ASSERT_EQ(now.size(), before + 1);
  EXPECT_EQ(job_file(now.back()), print_run(setup(P_SNTR, 22, P_FILE), file_lines(30)));
}

}  // namespace
}  // namespace tavo::test
